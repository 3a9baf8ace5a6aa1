#include "document/cell_vocabulary.h"

#include "document/ladder_program.h"

namespace plinkqv {
namespace {

using K = OperandKind;

// Each row sits at its kind's index, and a lettered kind's codes and Find name are its letter's.
constexpr bool RowsAreConsistent() {
    for (size_t i = 0; i < kElementKinds.size(); ++i) {
        const ElementKind& k = kElementKinds[i];
        if (static_cast<size_t>(k.kind) != i || !k.in_contacts) return false;
        if (k.letter == 0) continue;
        if (k.no_code != k.letter || k.nc_code != k.letter + NcCodeOffset) return false;
        if (k.find_letter[0] != k.letter || k.find_letter[1] != 0) return false;
    }
    return true;
}
static_assert(RowsAreConsistent());

}  // namespace

std::span<std::string> CommentArray(LadderProgram& program, OperandKind kind) {
    switch (kind) {
    case K::InputsBase: return program.gstrCommentsI;
    case K::InputsExtA: return program.gstrCommentsJ;
    case K::InputsExtB: return program.gstrCommentsK;
    case K::InputsExtC: return program.gstrCommentsL;
    case K::OutputsBase: return program.gstrCommentsQ;
    case K::OutputsExtA: return program.gstrCommentsU;
    case K::OutputsExtB: return program.gstrCommentsV;
    case K::OutputsExtC: return program.gstrCommentsW;
    case K::AuxRelays: return program.gstrCommentsM;
    case K::Timers: return program.gstrCommentsT;
    case K::Counters: return program.gstrCommentsC;
    case K::AnalogFunctions: return program.gstrCommentsA;
    case K::CompareCounters: return program.gstrCommentsP;
    case K::TimeSwitches: return program.gstrCommentsRTC;
    case K::ZKeys: return program.gstrCommentsZ;
    case K::TextMessages: return program.gstrCommentsX;
    }
    return {};
}

std::span<const std::string> CommentArray(const LadderProgram& program, OperandKind kind) {
    return CommentArray(const_cast<LadderProgram&>(program), kind);
}

}  // namespace plinkqv
