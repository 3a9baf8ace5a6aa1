#pragma once
// The Program Errors list: one row per broken rule of the program, behind a header row. Every rule
// fills the pending row and calls AddErrorRow; a check starts from the header alone.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "localization/text_service.h"

namespace plinkqv {

// What column 3 of a row names.
enum ErrorLocationKind : int16_t {
    ErrLocNone = 0,
    ErrLocContact = 1,
    ErrLocConnection = 2,
    ErrLocCoil = 3,
};

// Column 0 is hidden and always empty; then "Error", the line, the location and the message.
inline constexpr int kErrorColumns = 5;
using ErrorRow = std::array<std::string, kErrorColumns>;

class ErrorList {
public:
    // The header and the location words follow the language of `texts` at the time of each call.
    explicit ErrorList(const TextService& texts) : texts_(texts) {}

    // The pending row: a rule sets what its kind uses and calls AddErrorRow. The fields keep their
    // values between rows.
    int16_t error_line = 0;                    // line 1..250; 0 = no particular line
    int16_t error_position_kind = ErrLocNone;  // an ErrorLocationKind
    int16_t error_position = 0;                // contact or connection column, kinds 1 and 2
    std::string error_message;

    // Back to the header alone.
    void Reset() { rows_.clear(); }

    // Appends the row built from the pending row.
    void AddErrorRow();
    // Sets the pending row and appends it.
    void AddErrorRow(int line, ErrorLocationKind kind, int position, std::string message) {
        error_line = static_cast<int16_t>(line);
        error_position_kind = kind;
        error_position = static_cast<int16_t>(position);
        error_message = std::move(message);
        AddErrorRow();
    }

    // Rows of the grid, the header included: 1 when the program breaks no rule.
    int RowCount() const { return static_cast<int>(rows_.size()) + 1; }

    // Row 0 is the header, rows 1..RowCount()-1 the errors in the order they were added; a row
    // outside the grid is empty.
    ErrorRow Row(int row) const;

    // The error rows alone, in order.
    const std::vector<ErrorRow>& ErrorRows() const { return rows_; }

private:
    const TextService& texts_;
    std::vector<ErrorRow> rows_;
};

// Column 2: the line as three digits, "--" for no line.
std::string ErrorLineText(int line);

// Column 3 in the language of `language_offset`: Portuguese words at 900 only, English otherwise;
// "--" for no location, "" for an unknown kind.
std::string ErrorLocationText(int kind, int position, int language_offset);

}  // namespace plinkqv
