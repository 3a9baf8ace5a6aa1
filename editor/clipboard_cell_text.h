#pragma once
// Cut, copy and paste of one element or one whole rung. The unit travels as one line of text:
//   " ZelmoCutCopyPaste: Line: Number of Elements: 12, c1+0: 128, ..., c1+11: 128"
//   " ZelmoCutCopyPaste: Element: Number of Elements: 8, c1+0: <cell kind>, c1+1: ..., c1+7: ..."
// The logic builds and reads the text; the window moves it to and from the system clipboard.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_view.h"
#include "platform/result.h"

namespace plinkqv {

inline constexpr const char* kClipboardMarker = " ZelmoCutCopyPaste: ";
inline constexpr int kLineValueCount = 12;
inline constexpr int kElementValueCount = 8;

// Why a clipboard text of ours cannot be taken (or an element not be cut).
enum class ClipboardError {
    SubscriptOutOfRange,  // more values than the reader holds, the wrong count, a cell past the
                          // grid
    Overflow,             // a number beyond 16 bits, or a value that is no byte
    InvalidArgument,      // a comma missing after a value
};

// The description shown for a clipboard error.
std::string ClipboardErrorText(ClipboardError error);

// The texts of a line (12 bytes of a rung) and of an element (cell kind and 7 bytes).
std::string ClipboardLineText(const std::array<uint8_t, kLineValueCount>& rung);
std::string ClipboardElementText(int cell_kind,
                                 const std::array<int, kElementValueCount - 1>& bytes);

// The values a clipboard text holds; nullopt when the text is not ours or a key is missing: then
// there is nothing to paste and nothing to say. An error when the text is ours but cannot be read
// (a missing comma, a number beyond 16 bits, more than 13 values).
using ClipboardValues = std::optional<std::vector<int>>;
Result<ClipboardValues, ClipboardError> ParseClipboardCellText(std::string_view text, bool element);

// The line text of the 12 bytes from `start`; with `cut` those bytes become empty.
std::string CopyRungText(LadderProgram& program, int start, bool cut);
// The element text of the selected cell; with `cut` the element is emptied and the view refreshed.
std::string CopyElementText(EditorContext& ctx, bool cut);

// Writes a clipboard text of the given form into the grid at the selection. The whole text is
// checked before the first byte is written; a text that fails shows its error in a box.
void PasteCellText(EditorContext& ctx, std::string_view text, bool element);

// Edit > Cut / Copy (and their line forms). The text for the clipboard, or nullopt while a
// simulation runs (then the clipboard stays as it is).
std::optional<std::string> PerformCutCopy(EditorContext& ctx, bool bCut = false,
                                          bool bLine = false);

// Edit > Paste (and Paste Line) with the clipboard's text ("" when it holds none).
void PerformPaste(EditorContext& ctx, std::string_view clipboard_text, bool bLine = false);

}  // namespace plinkqv
