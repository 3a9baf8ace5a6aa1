/*
 * Formats and stores the rows of the error list. AddErrorRow turns the pending row into finished
 * strings, while Row looks up the header on each request and serves stored rows one place further
 * down.
 */
#include "checker/error_list.h"

#include <cstdio>

#include "checker/rule_texts.h"

namespace plinkqv {

namespace {

constexpr int kLineNoText = 4054;
constexpr int kLocationText = 4120;
constexpr int kDescriptionText = 4121;

}  // namespace

std::string ErrorLineText(int line) {
    if (line == 0) return "--";
    // Pads to three digits, 7 giving "007"; 16 bytes hold any int.
    char text[16];
    std::snprintf(text, sizeof text, "%03d", line);
    return text;
}

std::string ErrorLocationText(int kind, int position, int language_offset) {
    const RuleTexts text(language_offset);
    switch (kind) {
    case ErrLocNone: return "--";
    case ErrLocContact: return text("Contact - ", "Contato - ") + std::to_string(position);
    case ErrLocConnection: return text("Connection - ", "Conexões - ") + std::to_string(position);
    case ErrLocCoil: return text("Coil", "Bobina");
    default: return "";
    }
}

void ErrorList::AddErrorRow() {
    // The location is worded in the language set now, so a stored row does not follow a later
    // change of language.
    rows_.push_back(
        {"", "Error", ErrorLineText(error_line),
         ErrorLocationText(error_position_kind, error_position, texts_.LanguageOffset()),
         error_message});
}

ErrorRow ErrorList::Row(int row) const {
    if (row == 0)
        return {"", " ", texts_.Text(kLineNoText), texts_.Text(kLocationText),
                texts_.Text(kDescriptionText)};
    // RowCount includes the header: with two errors it is 3, rows 1 and 2 map to entries 0 and 1,
    // and row 3 is empty.
    if (row < 0 || row >= RowCount()) return {};
    return rows_[static_cast<size_t>(row - 1)];
}

}  // namespace plinkqv
