#pragma once
// Find: the ladder cells that use an operand, such as timer T3 or input I5, one after the other.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_view.h"
#include "localization/text_service.h"

namespace plinkqv {

inline constexpr int kSelectCategoryMessage = 4228;
inline constexpr int kInvalidNumberMessage = 4229;
inline constexpr int kNotFoundMessage = 4230;
inline constexpr int kSearchedAllMessage = 4231;
inline constexpr int kFindCaption = 4128;
inline constexpr int kFindNextCaption = 4129;

// A category of the Find dialog: its letter, the codes searched for (normally open and closed)
// and the highest element number it has.
struct FindCategory {
    const char* letter;
    uint8_t no_code;
    uint8_t nc_code;
    int highest;
};

// The sixteen categories in the order of the dialog's list.
const std::array<FindCategory, 16>& FindCategories();
const FindCategory* FindCategoryOf(std::string_view letter);

// The index of the first cell at or after `startIndex` holding the operand (either code of the
// letter followed by exactly `numberCode`), or -1. Every caller searches forward.
int FindElementCell(const LadderProgram& program, std::string_view letter, int numberCode,
                    bool forward, int startIndex);

// Whether element `element_index` (0-based) of the letter's kind occurs anywhere in the program.
bool OperandOccurs(const LadderProgram& program, std::string_view letter, int element_index);

// FindElementCell, then GoToCell on the hit; true when a cell was found and selected.
bool FindAndSelectElement(EditorContext& ctx, std::string_view letter, int numberCode, bool forward,
                          int startIndex);

// The Find dialog's button caption, as the dialog window shows it.
class FindDialogView {
public:
    virtual ~FindDialogView() = default;
    virtual void SetFindButtonCaption(const std::string& caption) = 0;
};

// The search state of the Find dialog: idle ("&Find") or searching from a first hit
// ("&Find Next").
class FindSearch {
public:
    FindSearch(FindDialogView& view, const TextService& texts);

    // Checks the category and number fields; on success they become the search.
    bool ValidateFindInput(std::string_view category, std::string_view number,
                           MessageService& messages);

    // What the Find button does.
    void Find(EditorContext& ctx, std::string_view category, std::string_view number);

    // A change of the category or the number: the next press starts a new search.
    void FieldChanged();

    int first_hit_index = -1;
    int number_code = 0;
    std::string letter;

private:
    bool Search(EditorContext& ctx);
    void BackToIdle();

    FindDialogView& view_;
    const TextService& texts_;
};

}  // namespace plinkqv
