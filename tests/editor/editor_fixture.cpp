/*
 * Stands in for the editor's windows in tests. The view keeps a log of what it is asked to do and,
 * where a context pointer is set, also passes the call on to the real editor rules, so that a new
 * scroll value reaches VerticalScroll and a menu request reaches the menu functions. The fixture
 * owns the program and state that these calls work on, and its helpers read and write the ladder
 * bytes directly.
 */
#include "tests/editor/editor_fixture.h"

#include "editor/cell_menus.h"
#include "editor/cell_selection.h"
#include "editor/editor_window_logic.h"

namespace plinkqv::test {

void RecordingEditorView::PaintCell(int kind, int screen_index, bool selected) {
    if (selected)
        highlighted.insert({kind, screen_index});
    else
        highlighted.erase({kind, screen_index});
}

void RecordingEditorView::SetEditorScrollValue(int top) {
    scroll_values.push_back(top);
    // bar_value is stored before VerticalScroll runs, so a nested call with the same value ends
    // here instead of looping.
    if (!bar_context || top == bar_value) return;
    bar_value = top;
    VerticalScroll(*bar_context, top);
}

void RecordingEditorView::PrepareCellContextMenu() {
    ++menus_prepared;
    if (menu_context) plinkqv::PrepareCellContextMenu(*menu_context);
}

void RecordingEditorView::ClearCellContextMenu() {
    ++menus_cleared;
    if (menu_context) plinkqv::ClearCellContextMenu(*menu_context);
}

void RecordingEditorView::FillToolboxCommentBoxes(std::span<const std::string> comments) {
    filled_boxes.assign(comments.begin(), comments.end());
    // Reads the flag at the moment of the call, since a test that looks later could find it
    // already lowered.
    filled_while_flag_set = filling_flag && *filling_flag;
}

void RecordingEditorView::UnloadBlockDialog(BlockDialog dialog) {
    loaded.erase(dialog);
    dialog_log.push_back("unload " + std::to_string(static_cast<int>(dialog)));
}

void RecordingEditorView::ShowBlockDialog(BlockDialog dialog, int block, bool modal) {
    // A modal dialog is logged but not kept in loaded, so IsBlockDialogLoaded stays false for it.
    if (!modal) loaded.insert(dialog);
    dialog_log.push_back("show " + std::to_string(static_cast<int>(dialog)) + " " +
                         std::to_string(block) + (modal ? " modal" : " modeless"));
}

EditorTest::EditorTest() {
    ResetToNewProgram(program);
    state.pressed_toolbox_button = 1;
    view.filling_flag = &state.filling_comment_boxes;
}

void EditorTest::ChooseTool(int category, int code, int number, int slot) {
    state.toolbox_category = category;
    state.tool_code = code;
    state.tool_number = number;
    state.tool_slot = slot;
}

void EditorTest::Select(int kind, int screen_index) { SelectCell(ctx, kind, screen_index); }

std::string EditorTest::RungText(int rung) const {
    std::string text;
    for (int slot = 0; slot < kRungBytes; ++slot) {
        if (slot) text += ' ';
        // With 12 bytes to a rung, slot 3 of rung 5 is byte 5 * 12 + 3 = 63.
        text += std::to_string(program.ladder_cells[static_cast<size_t>(rung * kRungBytes + slot)]);
    }
    return text;
}

void EditorTest::SetRung(int rung, const std::array<int, 12>& bytes) {
    for (int slot = 0; slot < kRungBytes; ++slot)
        program.ladder_cells[static_cast<size_t>(rung * kRungBytes + slot)] =
            static_cast<uint8_t>(bytes[static_cast<size_t>(slot)]);
}

std::vector<std::string> EditorTest::MessageTexts() const {
    std::vector<std::string> shown;
    for (const RecordedMessage& m : messages.messages) shown.push_back(m.text);
    return shown;
}

}  // namespace plinkqv::test
