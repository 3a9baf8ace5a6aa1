/*
 * Turns one cell or a whole rung into a text of plain numbers for the clipboard, and such a text
 * back into ladder bytes. PerformCutCopy and PerformPaste are the entry points: they remember the
 * highlighted cell, take an undo point where bytes may change, do the work and finish in
 * ReleaseRungAndRestoreCell. A paste parses the text and checks values and targets before it
 * writes. Text of another form is passed over silently, while a broken one ends as a
 * ClipboardError in a message box.
 */
#include "editor/clipboard_cell_text.h"

#include "editor/cell_commands.h"
#include "editor/cell_selection.h"
#include "editor/undo_redo.h"
#include "platform/message_service.h"
#include "platform/number_text.h"
#include "platform/run_time_error.h"

namespace plinkqv {
namespace {

constexpr std::string_view kCountKey = "Number of Elements: ";
constexpr int kParseSlots = 13;  // the reader has room for 13 values, no more

// The word after the common marker keeps the two forms apart, so a line paste ignores an element
// text and the reverse.
std::string Marker(bool element) {
    return std::string(kClipboardMarker) + (element ? "Element: " : "Line: ");
}

// The values 0 and 7 give, after the marker, "Number of Elements: 2, c1+0: 0, c1+1: 7".
// ParseClipboardCellText searches for these exact keys and commas, so the two must change
// together.
std::string BuildText(bool element, const std::vector<int>& values) {
    std::string text = Marker(element);
    text += kCountKey;
    text += std::to_string(values.size());
    for (size_t k = 0; k < values.size(); ++k)
        text += ", c1+" + std::to_string(k) + ": " + std::to_string(values[k]);
    return text;
}

// Strips blanks only; tabs and line ends stay. A text of nothing but blanks gives an empty view.
std::string_view TrimSpaces(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

void ShowError(EditorContext& ctx, ClipboardError error) {
    ctx.messages.Show(ClipboardErrorText(error), MsgIcon::None, MsgButtons::Ok);
}

}  // namespace

std::string ClipboardErrorText(ClipboardError error) {
    switch (error) {
    case ClipboardError::SubscriptOutOfRange: return kSubscriptOutOfRange;
    case ClipboardError::Overflow: return RunTimeErrorText(RunTimeError::Overflow);
    case ClipboardError::InvalidArgument: return RunTimeErrorText(RunTimeError::InvalidCall);
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

std::string ClipboardLineText(const std::array<uint8_t, kLineValueCount>& rung) {
    return BuildText(false, std::vector<int>(rung.begin(), rung.end()));
}

// The cell kind goes in front of the bytes, so that a paste can compare it with its target first.
std::string ClipboardElementText(int cell_kind,
                                 const std::array<int, kElementValueCount - 1>& bytes) {
    std::vector<int> values{cell_kind};
    values.insert(values.end(), bytes.begin(), bytes.end());
    return BuildText(true, values);
}

// There are three outcomes: the values, an empty optional when the marker or a key is not found,
// and an error when a comma is missing, a number does not fit 16 bits or there are too many
// values.
Result<ClipboardValues, ClipboardError> ParseClipboardCellText(std::string_view text,
                                                               bool element) {
    std::string marker = Marker(element);
    if (text.find(marker) == std::string_view::npos) return std::nullopt;
    // The text from the marker's last character on, counted from the start of the text (not
    // from where the marker was found), without its outer blanks: for a text that begins with
    // the marker, exactly what follows it.
    std::string_view rest = TrimSpaces(text.substr(marker.size() - 1));

    size_t count_at = rest.find(kCountKey);
    if (count_at == std::string_view::npos) return std::nullopt;
    // The count must be followed by a comma, so a text that ends right after a count of 0 gives
    // InvalidArgument.
    size_t count_end = rest.find(',', count_at);
    if (count_end == std::string_view::npos) return Err(ClipboardError::InvalidArgument);
    size_t count_start = count_at + kCountKey.size();
    std::optional<int16_t> count =
        RoundToInt16(Val(rest.substr(count_start, count_end - count_start)));
    if (!count) return Err(ClipboardError::Overflow);

    std::vector<int> values;
    // A count of zero or less runs no round and returns an empty list, which PasteValues has to
    // cope with.
    for (int k = 0; k < *count; ++k) {
        // The colon belongs to the key: without it, a search for c1+1 could stop at c1+10.
        std::string key = "c1+" + std::to_string(k) + ": ";
        size_t key_at = rest.find(key);
        if (key_at == std::string_view::npos) return std::nullopt;
        size_t value_start = key_at + key.size();
        std::string_view value_text;
        // BuildText puts no comma after the last value, so it takes the rest of the text.
        if (k == *count - 1) {
            value_text = rest.substr(value_start);
        } else {
            size_t value_end = rest.find(',', key_at);
            if (value_end == std::string_view::npos) return Err(ClipboardError::InvalidArgument);
            value_text = rest.substr(value_start, value_end - value_start);
        }
        std::optional<int16_t> value = RoundToInt16(Val(value_text));
        if (!value) return Err(ClipboardError::Overflow);
        // Tested only after the value has been found and converted, so a missing fourteenth value
        // gives the empty result and an oversized one gives Overflow instead of this error.
        if (k >= kParseSlots) return Err(ClipboardError::SubscriptOutOfRange);
        values.push_back(*value);
    }
    return ClipboardValues(std::move(values));
}

std::string CopyRungText(LadderProgram& program, int start, bool cut) {
    if (start < 0 || start + kRungBytes > kLadderBytes) return {};
    std::array<uint8_t, kLineValueCount> rung{};
    for (int k = 0; k < kRungBytes; ++k)
        rung[static_cast<size_t>(k)] = program.ladder_cells[static_cast<size_t>(start + k)];
    // The bytes are already held in rung, so emptying the cells does not change the text.
    if (cut)
        for (int k = 0; k < kRungBytes; ++k)
            program.ladder_cells[static_cast<size_t>(start + k)] = CellEmpty;
    return ClipboardLineText(rung);
}

std::string CopyElementText(EditorContext& ctx, bool cut) {
    int i = ctx.state.selected_cell_index;
    auto b = [&](int j) { return IsCellIndex(j) ? static_cast<int>(ctx.Cell(j)) : 0; };
    std::array<int, kElementValueCount - 1> bytes{};
    // The window starts three bytes before the selected one. Behind the kind in value 0, value 3
    // is the byte at i - 1, value 4 the one at i and value 5 the one at i + 1. Positions outside
    // the ladder read as 0, as the first three do when i is 0.
    for (int k = 0; k < kElementValueCount - 1; ++k) bytes[static_cast<size_t>(k)] = b(i - 3 + k);
    std::string text = ClipboardElementText(ctx.state.selected_cell_kind, bytes);
    if (cut) {
        bool coil = ctx.state.selected_cell_kind == kCellCoil;
        // A coil is cleared from its function byte at i - 1 up to i + 1, a contact from i. If an
        // end lies outside the ladder nothing is cleared, and the bare marker returned matches
        // neither form, so pasting it changes nothing.
        if (!IsCellIndex(coil ? i - 1 : i) || !IsCellIndex(i + 1)) {
            ShowError(ctx, ClipboardError::SubscriptOutOfRange);
            return kClipboardMarker;
        }
        if (coil) ctx.Cell(i - 1) = CellEmpty;
        ctx.Cell(i) = CellEmpty;
        ctx.Cell(i + 1) = CellEmpty;
        ctx.view.RefreshLadderView(true);
    }
    return text;
}

namespace {

// PasteCellText without its box.
Result<void, ClipboardError> PasteValues(EditorContext& ctx, std::string_view text, bool element) {
    Result<ClipboardValues, ClipboardError> parsed = ParseClipboardCellText(text, element);
    if (!parsed) return Err(parsed.error());
    if (!*parsed) return Ok();  // not ours: nothing to paste
    const std::vector<int>& v = **parsed;
    int i = ctx.state.selected_cell_index;

    // An element goes only onto a cell of its own kind; any other target is left alone.
    if (element && (v.empty() ? 0 : v[0]) != ctx.state.selected_cell_kind) return Ok();

    // Check everything before the first byte changes.
    size_t expected = element ? kElementValueCount : kLineValueCount;
    // Has to come before the fixed positions v[1], v[4] and v[5] are read, since the list may be
    // empty or short.
    if (v.size() != expected) return Err(ClipboardError::SubscriptOutOfRange);
    for (int value : v)
        if (value < 0 || value > 255) return Err(ClipboardError::Overflow);
    // The function byte is written only to a coil, and only if value 1, the byte copied from i -
    // 3, is not zero. A code or number of zero is skipped as well, which leaves the target's old
    // byte in place.
    bool write_function = element && ctx.state.selected_cell_kind == kCellCoil && v[1] != 0;
    bool write_code = element && v[4] > 0;
    bool write_number = element && v[5] > 0;
    // For an element only the bytes that will be written need a valid index; for a line its first
    // and last byte must both lie in the ladder.
    bool targets_ok = element ? (!write_function || IsCellIndex(i - 1)) &&
                                    (!write_code || IsCellIndex(i)) &&
                                    (!write_number || IsCellIndex(i + 1))
                              : IsCellIndex(i) && IsCellIndex(i + kLineValueCount - 1);
    if (!targets_ok) return Err(ClipboardError::SubscriptOutOfRange);

    if (element) {
        if (write_function) ctx.Cell(i - 1) = static_cast<uint8_t>(v[3]);
        if (write_code) ctx.Cell(i) = static_cast<uint8_t>(v[4]);
        if (write_number) ctx.Cell(i + 1) = static_cast<uint8_t>(v[5]);
    } else {
        for (int k = 0; k < kLineValueCount; ++k)
            ctx.Cell(i + k) = static_cast<uint8_t>(v[static_cast<size_t>(k)]);
    }
    ctx.view.RefreshLadderView(true);
    ctx.view.PauseAfterPaste();
    return Ok();
}

// The end of every cut, copy and paste: the rung buttons go up, a whole-rung selection ends with
// its cells back in their normal colours, and the cell highlighted before is selected again, so
// that it alone shows the selection colour.
void ReleaseRungAndRestoreCell(EditorContext& ctx) {
    ctx.view.DeselectNumberBar();
    // The rung goes back to normal before the cell is restored. The other way round, a restored
    // cell on that rung would lose its colour and its highlight again.
    SelectRung(ctx, -1);
    RestoreSelectedCell(ctx);
}

}  // namespace

void PasteCellText(EditorContext& ctx, std::string_view text, bool element) {
    Result<void, ClipboardError> pasted = PasteValues(ctx, text, element);
    if (!pasted) ShowError(ctx, pasted.error());
}

// A running simulation gives no value at all, whereas a line command without a selected rung gives
// an empty text.
std::optional<std::string> PerformCutCopy(EditorContext& ctx, bool bCut, bool bLine) {
    if (ctx.simulation_running) return std::nullopt;
    // Taken first, because ending the rung selection later repaints its cells and can empty
    // highlighted.
    RememberSelectedCell(ctx);
    std::string text;
    bool rung_selected = ctx.state.selected_rung != -1;
    if (!bLine) {
        // Only a cut changes ladder bytes, so a copy takes no undo point.
        if (bCut) AddUndoPoint(ctx);
        text = CopyElementText(ctx, bCut);
    } else if (rung_selected) {
        if (bCut) AddUndoPoint(ctx);
        // The copy starts at selected_cell_index, which must therefore be the rung's first byte,
        // while the removal below goes by selected_rung_start.
        text = CopyRungText(ctx.program, ctx.state.selected_cell_index, bCut);
    }
    // The rung may go only now that its bytes are in the text.
    if (bLine && bCut && rung_selected) {
        RemoveSelectedRung(ctx.program, ctx.state.selected_rung_start);
        ctx.view.RefreshLadderView(true);
    }
    ReleaseRungAndRestoreCell(ctx);
    return text;
}

void PerformPaste(EditorContext& ctx, std::string_view clipboard_text, bool bLine) {
    if (ctx.simulation_running) return;
    RememberSelectedCell(ctx);
    if (!bLine) {
        // Comes before the text is even parsed, so a paste that ends up writing nothing is
        // preceded by an undo point too.
        AddUndoPoint(ctx);
        PasteCellText(ctx, clipboard_text, true);
    } else if (ctx.state.selected_rung != -1) {
        AddUndoPoint(ctx);
        PasteCellText(ctx, clipboard_text, false);
    }
    ReleaseRungAndRestoreCell(ctx);
}

}  // namespace plinkqv
