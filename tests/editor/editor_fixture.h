#pragma once
// An editor without windows: a document, the editor state, an undo store in a scratch folder and
// a view that records what the windows would have been asked to do.
#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "document/ladder_program.h"
#include "editor/editor_view.h"
#include "editor/undo_redo.h"
#include "platform/recording_message_service.h"
#include "tests/support/null_views.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {

class RecordingEditorView : public NullEditorView {
public:
    void RefreshLadderView(bool check) override { refreshes.push_back(check); }
    void CheckProgram() override { ++checks; }
    // Records the value; with `bar_context` set it also acts as the rung bar, whose change of
    // value runs VerticalScroll.
    void SetEditorScrollValue(int top) override;
    void PaintCell(int kind, int screen_index, bool selected) override;
    void SelectRung(int row) override { rung_buttons.push_back(row); }
    void RestartScrollTimer() override { ++scroll_timer_starts; }
    // Counted; with `menu_context` set they also run the menu rules, as the program does.
    void PrepareCellContextMenu() override;
    void ClearCellContextMenu() override;
    // Each pop-up records whether the menu shown has its "&Joining Link" item off.
    void ShowCellMenu() override {
        menus.push_back(!shown_menus.empty() && !shown_menus.back().items[4].enabled);
    }
    void ReleaseToolboxRow(int slot) override { released_rows.push_back(slot); }
    void PressToolboxButton(int button) override { pressed_again.push_back(button); }
    void FillToolboxCommentBoxes(std::span<const std::string> comments) override;
    void SetUndoRedoEnabled(bool undo, bool redo) override {
        undo_enabled = undo;
        redo_enabled = redo;
    }
    bool IsBlockDialogLoaded(BlockDialog dialog) const override { return loaded.count(dialog) > 0; }
    void UnloadBlockDialog(BlockDialog dialog) override;
    void ShowBlockDialog(BlockDialog dialog, int block, bool modal) override;
    void ShowElementComments() override { ++comment_refreshes; }
    void ApplyEditMenu(const EditMenu& menu) override { shown_menus.push_back(menu); }
    void RepaintErrorList() override { ++error_list_repaints; }
    void UpdateBlockUsedFlags() override { ++block_flag_updates; }

    // Highlighted cells by kind (contact 0, connection 1, coil 2) and screen index.
    std::set<std::pair<int, int>> highlighted;
    std::vector<bool> refreshes;
    int checks = 0;
    std::vector<int> scroll_values;
    EditorContext* bar_context = nullptr;
    int bar_value = 0;
    std::vector<int> rung_buttons;  // the row put down, -1 all up
    int scroll_timer_starts = 0;
    int menus_prepared = 0;
    EditorContext* menu_context = nullptr;
    int menus_cleared = 0;
    std::vector<bool> menus;
    std::vector<int> released_rows;
    std::vector<int> pressed_again;
    std::vector<std::string> filled_boxes;
    bool filled_while_flag_set = false;
    const bool* filling_flag = nullptr;
    bool undo_enabled = false, redo_enabled = false;
    std::set<BlockDialog> loaded;
    std::vector<std::string> dialog_log;  // "load Timer 2 modal", "unload Counter", ...
    int comment_refreshes = 0;
    std::vector<EditMenu> shown_menus;  // each Edit menu the window was asked to show
    int error_list_repaints = 0;
    int block_flag_updates = 0;
};

class EditorTest : public ::testing::Test {
protected:
    EditorTest();

    // A tool chosen in the toolbox.
    void ChooseTool(int category, int code, int number, int slot = 3);
    // Selects the cell of the kind at the screen index, as a click does.
    void Select(int kind, int screen_index);

    std::string RungText(int rung) const;  // "128 128 133 ..."
    void SetRung(int rung, const std::array<int, 12>& bytes);
    uint8_t& Cell(int index) { return program.ladder_cells[static_cast<size_t>(index)]; }
    std::vector<std::string> MessageTexts() const;

    ScratchFolder folder;
    RecordingMessageService messages;
    LadderProgram program;
    EditorState state;
    RecordingEditorView view;
    TextService texts;
    UndoRedoStore undo{folder.path(), messages, texts};
    bool simulation_running = false;
    bool program_modified = false;
    EditorContext ctx{.program = program,
                      .state = state,
                      .view = view,
                      .undo = undo,
                      .messages = messages,
                      .simulation_running = simulation_running,
                      .program_modified = program_modified,
                      .texts = texts};
};

}  // namespace plinkqv::test
