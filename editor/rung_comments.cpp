#include "editor/rung_comments.h"

#include <algorithm>

namespace plinkqv {
namespace {

std::string KeptCharacters(std::string_view text) {
    std::string kept;
    // Bytes of characters outside ASCII are all above 0x7F: they go with their character.
    for (char c : text)
        if (IsRungCommentCharacter(static_cast<unsigned char>(c))) kept += c;
    return kept;
}

// `now` as `before` with one edit: the part that differs from `before` is cut so that the whole
// stays within the length, as a box with a maximum length takes typed or pasted text.
std::string FitToLength(const std::string& before, const std::string& now) {
    const size_t max = kRungCommentMaxLength;
    if (now.size() <= max) return now;
    const size_t shorter = std::min(before.size(), now.size());
    size_t prefix = 0;
    while (prefix < shorter && before[prefix] == now[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    if (prefix + suffix >= max) return now.substr(0, max);
    const size_t room = max - prefix - suffix;
    return now.substr(0, prefix) + now.substr(prefix, room) + now.substr(now.size() - suffix);
}

}  // namespace

bool RungCommentKeyAccepted(char32_t key, bool simulation_running) {
    if (simulation_running) return false;
    if (key == U'\r' || key == U'\n') return false;
    if (key < U' ' || key == 0x7F) return true;
    return IsRungCommentCharacter(key);
}

std::string RungCommentEdited(EditorContext& ctx, int row, std::string_view text) {
    if (ctx.state.gblnFillingCommentBoxes) return std::string(text);
    const int rung = row + ctx.state.gintTopRung;
    if (!IsCoilRow(row) || rung < 0 || rung >= kRungCount)
        return FitToLength({}, KeptCharacters(text));
    std::string& stored = ctx.program.gstrRungComments[static_cast<size_t>(rung)];
    if (ctx.simulation_running) return stored;
    std::string kept = FitToLength(stored, KeptCharacters(text));
    if (kept != stored) {
        stored = kept;
        ctx.program_modified = true;
    }
    return kept;
}

}  // namespace plinkqv
