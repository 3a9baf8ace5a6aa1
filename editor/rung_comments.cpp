/*
 * Judges single keys first, then runs the box's whole changed text through KeepEdit and writes the
 * result to the program's rung comments.
 */
#include "editor/rung_comments.h"

namespace plinkqv {

bool RungCommentKeyAccepted(char32_t key, bool simulation_running) {
    if (simulation_running) return false;
    if (key == U'\r' || key == U'\n') return false;
    if (key < U' ' || key == 0x7F) return true;
    return IsRungCommentCharacter(key);
}

KeptEdit RungCommentEdited(EditorContext& ctx, int row, std::string_view text) {
    if (ctx.state.filling_comment_boxes) return {std::string(text), text.size()};
    const auto keep = [&text](std::string_view before) {
        return KeepEdit(before, text, IsRungCommentCharacter, kRungCommentMaxLength);
    };
    const int rung = row + ctx.state.top_rung;
    // A box with no rung behind it still gets its text filtered, as if the box had been empty, but
    // nothing is stored and the program is not marked modified.
    if (!IsCoilRow(row) || rung < 0 || rung >= kRungCount) return keep({});
    std::string& stored = ctx.program.rung_comments[static_cast<size_t>(rung)];
    // The stored comment comes back, the cursor where the refused edit began.
    if (ctx.simulation_running) return {stored, KeepEdit(stored, text, nullptr, 0).cursor};
    KeptEdit kept = keep(stored);
    if (kept.text != stored) {
        stored = kept.text;
        ctx.program_modified = true;
    }
    return kept;
}

}  // namespace plinkqv
