#include "document/cell_vocabulary.h"

#include "document/ladder_program.h"

namespace plinkqv {
namespace {

constexpr uint8_t Nc(uint8_t no) { return static_cast<uint8_t>(no + NcCodeOffset); }
constexpr char16_t Lower(char letter) { return static_cast<char16_t>(letter + 32); }

using K = OperandKind;
constexpr std::array<ElementKind, kOperandKindCount> kKinds = {{
    {K::InputsBase, 'I', 'I', Nc('I'), u'I', Lower('I'), 8, 0, 0, "073", true, false},
    {K::InputsExtA, 'J', 'J', Nc('J'), u'J', Lower('J'), 8, 0, 1, "074", true, false},
    {K::InputsExtB, 'K', 'K', Nc('K'), u'K', Lower('K'), 8, 0, 2, "075", true, false},
    {K::InputsExtC, 'L', 'L', Nc('L'), u'L', Lower('L'), 8, 0, 3, "076", true, false},
    {K::OutputsBase, 'Q', 'Q', Nc('Q'), u'Q', Lower('Q'), 4, 3, 0, "081", true, true},
    {K::OutputsExtA, 'U', 'U', Nc('U'), u'U', Lower('U'), 4, 3, 1, "085", true, true},
    {K::OutputsExtB, 'V', 'V', Nc('V'), u'V', Lower('V'), 4, 3, 2, "086", true, true},
    {K::OutputsExtC, 'W', 'W', Nc('W'), u'W', Lower('W'), 4, 3, 3, "087", true, true},
    {K::AuxRelays, 'M', 'M', Nc('M'), u'M', Lower('M'), 32, 7, kNoUnit, "077", true, true},
    {K::Timers, 'T', 'T', Nc('T'), u'T', Lower('T'), 16, 1, kNoUnit, "084", true, true},
    {K::Counters, 'C', 'C', Nc('C'), u'C', Lower('C'), 16, 2, kNoUnit, "067", true, true},
    {K::AnalogFunctions, 'A', 'A', Nc('A'), u'A', Lower('A'), 12, 4, kNoUnit, "065", true, false},
    {K::CompareCounters, 'P', 'P', Nc('P'), u'P', Lower('P'), 16, 10, kNoUnit, "080", true, false},
    {K::TimeSwitches, 0, ElementCode::TimeSwitch, ElementCode::TimeSwitchNc, u'\u00D8', u'\u00F8',
     16, 5, kNoUnit, "146", true, false},
    {K::ZKeys, 'Z', 'Z', Nc('Z'), u'Z', Lower('Z'), 4, 8, kNoUnit, "090", true, false},
    {K::TextMessages, 'X', 'X', Nc('X'), u'X', Lower('X'), 16, 9, kNoUnit, "088", true, true},
}};

static_assert(kKinds[static_cast<int>(K::TextMessages)].kind == K::TextMessages);

}  // namespace

const std::array<ElementKind, kOperandKindCount>& ElementKinds() { return kKinds; }

const ElementKind& KindInfo(OperandKind kind) { return kKinds[static_cast<size_t>(kind)]; }

std::optional<OperandKind> KindOfCode(uint8_t code) {
    for (const ElementKind& info : kKinds)
        if (info.no_code == code || info.nc_code == code) return info.kind;
    return std::nullopt;
}

std::optional<int> OperandIndex(uint8_t number_byte, OperandKind kind) {
    int index = number_byte >= 210 ? number_byte - 210 : number_byte - 49;
    if (index < 0 || index >= KindInfo(kind).count) return std::nullopt;
    return index;
}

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
