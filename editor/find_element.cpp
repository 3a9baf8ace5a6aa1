/*
 * Searches the grid for an element by its letter and number and runs the find dialog's search over
 * it. A compile-time table gives each letter its two element codes and highest number;
 * FindElementCell scans the cell bytes with them, and FindAndSelectElement moves the editor to the
 * hit. FindSearch builds "find next" on this by starting behind the selected cell, so the
 * selection is the search position. It remembers the first hit to notice when the search has come
 * round.
 */
#include "editor/find_element.h"

#include "editor/cell_commands.h"
#include "localization/string_table.h"
#include "platform/number_text.h"

namespace plinkqv {
namespace {

using K = OperandKind;

// The kinds in the order of the dialog's list.
constexpr std::array<OperandKind, 16> kDialogOrder = {
    K::AnalogFunctions, K::Counters,     K::InputsBase, K::InputsExtA,
    K::InputsExtB,      K::InputsExtC,   K::AuxRelays,  K::CompareCounters,
    K::OutputsBase,     K::TimeSwitches, K::Timers,     K::OutputsExtA,
    K::OutputsExtB,     K::OutputsExtC,  K::ZKeys,      K::TextMessages,
};

// Codes and limits come from KindInfo, so the dialog accepts the same numbers as the element
// table; only the order is set here.
constexpr std::array<FindCategory, 16> kCategories = [] {
    std::array<FindCategory, 16> categories{};
    for (size_t i = 0; i < kDialogOrder.size(); ++i) {
        const ElementKind& k = KindInfo(kDialogOrder[i]);
        categories[i] = {k.find_letter, k.no_code, k.nc_code, k.count};
    }
    return categories;
}();

constexpr bool ListIs(std::array<std::string_view, 16> letters, std::array<int, 16> highest) {
    for (size_t i = 0; i < kCategories.size(); ++i)
        if (kCategories[i].letter != letters[i] || kCategories[i].highest != highest[i])
            return false;
    return true;
}
// Pins letters and limits, so a change in the element table that would alter the dialog's list
// stops the build.
static_assert(ListIs({"A", "C", "I", "J", "K", "L", "M", "P", "Q", "RTC", "T", "U", "V", "W", "Z",
                      "X"},
                     {12, 16, 8, 8, 8, 8, 32, 16, 4, 16, 16, 4, 4, 4, 4, 16}));

// Every kind is in the list once.
constexpr bool ListsEveryKind() {
    std::array<int, kOperandKindCount> seen{};
    for (OperandKind kind : kDialogOrder) ++seen[static_cast<size_t>(kind)];
    for (int times : seen)
        if (times != 1) return false;
    return true;
}
// A kind left out or listed twice fails to compile.
static_assert(ListsEveryKind());

}  // namespace

const std::array<FindCategory, 16>& FindCategories() { return kCategories; }

// The whole letter text must match, case included. The pointer leads into the static table and
// stays valid; an unknown letter gives nullptr.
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
    const auto& cells = program.ladder_cells;
    // The loop stops one byte early because a match needs the number byte at i + 1. A negative
    // start counts as 0, and a start past the end finds nothing.
    for (int i = startIndex < 0 ? 0 : startIndex; i < kLadderBytes - 1; ++i) {
        uint8_t code = cells[static_cast<size_t>(i)];
        if ((code == category->no_code || code == category->nc_code) &&
            cells[static_cast<size_t>(i + 1)] == numberCode)
            return i;
    }
    return -1;
}

bool OperandOccurs(const LadderProgram& program, std::string_view letter, int element_index) {
    // element_index counts from 0 while operand numbers count from 1, hence the extra 1: index 0
    // looks for the same byte as number 1 typed in the dialog.
    return FindElementCell(program, letter, OperandNumberBase + 1 + element_index, true, 0) >= 0;
}

bool FindAndSelectElement(EditorContext& ctx, std::string_view letter, int numberCode, bool forward,
                          int startIndex) {
    int hit = FindElementCell(ctx.program, letter, numberCode, forward, startIndex);
    // A miss passes -1 on to GoToCell, whose answer is the result.
    return GoToCell(ctx, hit);
}

FindSearch::FindSearch(FindDialogView& view, const TextService& texts)
    : view_(view), texts_(texts) {
    // Sets the button's caption at once, so the view must be ready for it during construction.
    BackToIdle();
}

bool FindSearch::ValidateFindInput(std::string_view category_text, std::string_view number,
                                   MessageService& messages) {
    const FindCategory* category = FindCategoryOf(category_text);
    if (!category) {
        messages.Show(texts_.Text(kSelectCategoryMessage), MsgIcon::Information, MsgButtons::Ok);
        return false;
    }
    std::optional<int16_t> value = RoundToInt16(Val(number));
    // The limit depends on the category: M takes 1 to 32, RTC 1 to 16. Refused input leaves letter
    // and number_code as they were.
    if (!value || *value <= 0 || *value > category->highest) {
        messages.Show(texts_.Text(kInvalidNumberMessage), MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    number_code = *value + OperandNumberBase;
    letter = category->letter;
    return true;
}

bool FindSearch::Search(EditorContext& ctx) {
    // Starting one past the selection keeps the present hit from being found again. The second
    // scan, from 0, wraps round and can return that same cell when it is the only one.
    if (FindAndSelectElement(ctx, letter, number_code, true, ctx.state.selected_cell_index + 1))
        return true;
    return FindAndSelectElement(ctx, letter, number_code, true, 0);
}

void FindSearch::BackToIdle() {
    first_hit_index = -1;
    view_.SetFindButtonCaption(texts_.Text(kFindCaption));
}

void FindSearch::Find(EditorContext& ctx, std::string_view category, std::string_view number) {
    bool found;
    // -1 means no search is under way. Only then is the input read; later calls go on with the
    // stored letter and number_code.
    if (first_hit_index == -1) {
        if (!ValidateFindInput(category, number, ctx.messages)) return;
        found = Search(ctx);
        if (found) {
            first_hit_index = ctx.state.selected_cell_index;
            view_.SetFindButtonCaption(texts_.Text(kFindNextCaption));
        }
    } else {
        found = Search(ctx);
        // Back at the first hit, every match has been visited. With a single match this already
        // happens on the second call.
        if (found && ctx.state.selected_cell_index == first_hit_index) {
            BackToIdle();
            ctx.messages.Show(texts_.Text(kSearchedAllMessage), MsgIcon::Information,
                              MsgButtons::Ok);
        }
    }
    if (!found) {
        ctx.messages.Show(texts_.Text(kNotFoundMessage), MsgIcon::Information, MsgButtons::Ok);
        BackToIdle();
    }
}

// Edited fields must end the running search, since Find would otherwise go on with the old values.
void FindSearch::FieldChanged() { BackToIdle(); }

}  // namespace plinkqv
