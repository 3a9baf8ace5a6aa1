/*
 * Checks the operand kind table during compilation, so that a misplaced row or a mismatched letter
 * code stops the build, and maps each kind to its comment array in the program.
 */
#include "document/cell_vocabulary.h"

#include "document/ladder_program.h"

namespace plinkqv {
namespace {

using K = OperandKind;

// Each row sits at its kind's index, and a lettered kind's codes and Find name are its letter's.
constexpr bool RowsAreConsistent() {
    for (size_t i = 0; i < kElementKinds.size(); ++i) {
        const ElementKind& k = kElementKinds[i];
        // KindInfo indexes the table by enum value, so a row out of place would describe another
        // kind.
        if (static_cast<size_t>(k.kind) != i || !k.in_contacts) return false;
        // The time switch has its own codes, 146 and 156, which follow no letter.
        if (k.letter == 0) continue;
        // For 'I', code 73, the normally closed code must be 73 + 26 = 99.
        if (k.no_code != k.letter || k.nc_code != k.letter + NcCodeOffset) return false;
        if (k.find_letter[0] != k.letter || k.find_letter[1] != 0) return false;
    }
    return true;
}
static_assert(RowsAreConsistent());

}  // namespace

std::span<std::string> CommentArray(LadderProgram& program, OperandKind kind) {
    switch (kind) {
    case K::InputsBase: return program.comments_i;
    case K::InputsExtA: return program.comments_j;
    case K::InputsExtB: return program.comments_k;
    case K::InputsExtC: return program.comments_l;
    case K::OutputsBase: return program.comments_q;
    case K::OutputsExtA: return program.comments_u;
    case K::OutputsExtB: return program.comments_v;
    case K::OutputsExtC: return program.comments_w;
    case K::AuxRelays: return program.comments_m;
    case K::Timers: return program.comments_t;
    case K::Counters: return program.comments_c;
    case K::AnalogFunctions: return program.comments_a;
    case K::CompareCounters: return program.comments_p;
    case K::TimeSwitches: return program.comments_rtc;
    case K::ZKeys: return program.comments_z;
    case K::TextMessages: return program.comments_x;
    }
    // Reached only by a value that is no enumerator; the empty span has no element to index.
    return {};
}

std::span<const std::string> CommentArray(const LadderProgram& program, OperandKind kind) {
    // The result converts to a span of const strings, so callers cannot write through it.
    return CommentArray(const_cast<LadderProgram&>(program), kind);
}

}  // namespace plinkqv
