#pragma once
// The rung comment boxes beside the grid: the characters they take and what a change of a box's
// text does to the program's rung comments.
#include <string>
#include <string_view>

#include "editor/editor_view.h"
#include "editor/text_box_edit.h"

namespace plinkqv {

inline constexpr int kRungCommentMaxLength = 600;

// The characters a rung comment keeps, as the program file stores them: letters, digits, space
// and ".".
constexpr bool IsRungCommentCharacter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ||
           c == U' ' || c == U'.';
}

// A character typed into a rung comment box: the comment characters go in; Enter and every other
// printable character are refused. Other control characters (Backspace, Ctrl+V, ...) are editing
// keys; what they change passes RungCommentEdited. While a simulation runs nothing goes in.
bool RungCommentKeyAccepted(char32_t key, bool simulation_running);

// Box `row` has a new text: returns what the box must show and where its cursor goes. While code
// fills the boxes the text stays and nothing is written. Otherwise the edit keeps the comment
// characters it brings in, up to 600 characters in the box (KeepEdit), and that becomes the
// comment of rung row + top_rung; a comment that changes marks the program modified. During a
// simulation the box shows the stored comment again.
KeptEdit RungCommentEdited(EditorContext& ctx, int row, std::string_view text);

}  // namespace plinkqv
