#include "editor/find_element.h"

#include "platform/number_text.h"
#include "localization/string_table.h"
#include "editor/cell_commands.h"

namespace plinkqv {
namespace {

constexpr uint8_t Nc(uint8_t code) { return static_cast<uint8_t>(code + NcCodeOffset); }

constexpr std::array<FindCategory, 16> kCategories = {{
    {"A", 'A', Nc('A'), 12},
    {"C", 'C', Nc('C'), 16},
    {"I", 'I', Nc('I'), 8},
    {"J", 'J', Nc('J'), 8},
    {"K", 'K', Nc('K'), 8},
    {"L", 'L', Nc('L'), 8},
    {"M", 'M', Nc('M'), 32},
    {"P", 'P', Nc('P'), 16},
    {"Q", 'Q', Nc('Q'), 4},
    {"RTC", ElementCode::TimeSwitch, ElementCode::TimeSwitchNc, 16},
    {"T", 'T', Nc('T'), 16},
    {"U", 'U', Nc('U'), 4},
    {"V", 'V', Nc('V'), 4},
    {"W", 'W', Nc('W'), 4},
    {"Z", 'Z', Nc('Z'), 4},
    {"X", 'X', Nc('X'), 16},
}};

}  // namespace

const std::array<FindCategory, 16>& FindCategories() { return kCategories; }

const FindCategory* FindCategoryOf(std::string_view letter) {
    for (const FindCategory& category : kCategories)
        if (letter == category.letter) return &category;
    return nullptr;
}

int FindElementCell(const LadderProgram& program, std::string_view letter, int numberCode,
                    bool forward, int startIndex) {
    (void)forward;
    const FindCategory* category = FindCategoryOf(letter);
    if (!category) return -1;
    const auto& cells = program.gbytLadderCells;
    for (int i = startIndex < 0 ? 0 : startIndex; i < kLadderBytes - 1; ++i) {
        uint8_t code = cells[static_cast<size_t>(i)];
        if ((code == category->no_code || code == category->nc_code) &&
            cells[static_cast<size_t>(i + 1)] == numberCode)
            return i;
    }
    return -1;
}

bool OperandOccurs(const LadderProgram& program, std::string_view letter, int element_index) {
    return FindElementCell(program, letter, OperandNumberBase + 1 + element_index, true, 0) >= 0;
}

bool FindAndSelectElement(EditorContext& ctx, std::string_view letter, int numberCode, bool forward,
                          int startIndex) {
    int hit = FindElementCell(ctx.program, letter, numberCode, forward, startIndex);
    return GoToCell(ctx, hit);
}

FindSearch::FindSearch(FindDialogView& view, const TextService& texts)
    : view_(view), texts_(texts) {
    BackToIdle();
}

bool FindSearch::ValidateFindInput(std::string_view category_text, std::string_view number,
                                   MessageService& messages) {
    const FindCategory* category = FindCategoryOf(category_text);
    if (!category) {
        messages.Show(texts_.Text(kSelectCategoryMessage), MsgIcon::Information,
                      MsgButtons::Ok);
        return false;
    }
    std::optional<int16_t> value = RoundToInt16(Val(number));
    if (!value || *value <= 0 || *value > category->highest) {
        messages.Show(texts_.Text(kInvalidNumberMessage), MsgIcon::Warning,
                      MsgButtons::Ok);
        return false;
    }
    mintNumberCode = *value + OperandNumberBase;
    mstrLetter = category->letter;
    return true;
}

bool FindSearch::Search(EditorContext& ctx) {
    if (FindAndSelectElement(ctx, mstrLetter, mintNumberCode, true, ctx.state.gintSelCellIndex + 1))
        return true;
    return FindAndSelectElement(ctx, mstrLetter, mintNumberCode, true, 0);
}

void FindSearch::BackToIdle() {
    mintFirstHitIndex = -1;
    view_.SetFindButtonCaption(texts_.Text(kFindCaption));
}

void FindSearch::btnFind_Click(EditorContext& ctx, std::string_view category,
                               std::string_view number) {
    bool found;
    if (mintFirstHitIndex == -1) {
        if (!ValidateFindInput(category, number, ctx.messages)) return;
        found = Search(ctx);
        if (found) {
            mintFirstHitIndex = ctx.state.gintSelCellIndex;
            view_.SetFindButtonCaption(texts_.Text(kFindNextCaption));
        }
    } else {
        found = Search(ctx);
        if (found && ctx.state.gintSelCellIndex == mintFirstHitIndex) {
            BackToIdle();
            ctx.messages.Show(texts_.Text(kSearchedAllMessage), MsgIcon::Information,
                              MsgButtons::Ok);
        }
    }
    if (!found) {
        ctx.messages.Show(texts_.Text(kNotFoundMessage), MsgIcon::Information,
                          MsgButtons::Ok);
        BackToIdle();
    }
}

void FindSearch::FieldChanged() { BackToIdle(); }

}  // namespace plinkqv
