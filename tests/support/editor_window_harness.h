#pragma once
// A ladder editor window over its own document, on a 768-pixel screen of 96 DPI, with the editor's
// view steps carried out on the window as the program's workspace does: for window tests and the
// drawing benchmark.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include "document/ladder_program.h"
#include "editor/cell_menus.h"
#include "editor/ui/ladder_editor_window.h"
#include "editor/undo_redo.h"
#include "platform/recording_message_service.h"
#include "tests/support/null_views.h"

namespace plinkqv::test {

// The editor's view steps, carried out on the window as the program's workspace does.
class WindowView : public NullEditorView {
public:
    LadderEditorWindow* form = nullptr;
    void RefreshLadderView(bool check) override { form->RefreshLadderView(check); }
    void SetEditorScrollValue(int top) override { form->SetEditorScrollValue(top); }
    void PaintCell(int kind, int index, bool selected) override {
        form->PaintCell(kind, index, selected);
    }
    void FocusCell(int kind, int index) override { form->FocusCell(kind, index); }
    void SetCellHelpContext() override { form->SetCellHelpContext(); }
    void SelectRung(int row) override { form->SelectRung(row); }
    void DeselectNumberBar() override { form->DeselectNumberBar(); }
    void RestartScrollTimer() override { form->RestartScrollTimer(); }
    void ShowCellMenu() override {
        ++menus;
        form->ShowCellMenu();
    }
    void ShowElementComments() override { form->ShowElementComments(); }
    void PrepareCellContextMenu() override { plinkqv::PrepareCellContextMenu(*ctx); }
    void ClearCellContextMenu() override { plinkqv::ClearCellContextMenu(*ctx); }
    void ApplyEditMenu(const EditMenu& menu) override { form->ApplyEditMenu(menu); }
    void RepaintErrorList() override { ++error_list_repaints; }
    void CheckProgram() override { ++checks; }
    int menus = 0;
    int checks = 0;
    int error_list_repaints = 0;
    EditorContext* ctx = nullptr;
};

// Checkable menu items standing for the main window's.
template <size_t n>
std::array<QAction*, n> Actions(QMenu& menu) {
    std::array<QAction*, n> actions{};
    for (QAction*& action : actions) {
        action = menu.addAction("item");
        action->setCheckable(true);
    }
    return actions;
}

// The window with its document; `shown` false keeps it hidden, so that only code paints it.
// `dpi` is the display's.
struct Editor {
    explicit Editor(int style = 0, bool shown = true, int dpi = 96) : display(768, dpi, dpi) {
        ResetToNewProgram(program);
        SetStyle(style);
        form.Load();
        view.form = &form;
        view.ctx = &ctx;
        if (shown) form.show();
        form.FinishLoad();
    }
    void SetStyle(int style) { state.symbol_style = static_cast<SymbolStyle>(style); }
    void SetRung(int rung, const std::array<int, 12>& bytes) {
        for (int i = 0; i < 12; ++i)
            program.ladder_cells[static_cast<size_t>(rung * 12 + i)] =
                static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
    }
    // The drawing area as one picture, painted synchronously.
    QImage Picture() const {
        QImage image(form.Grid()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        form.Grid()->Compose(painter);
        return image;
    }
    QPoint CellPoint(int kind, int index, double fx, double fy) const {
        const QRect r = form.Grid()->CellRect(kind, index);
        return {r.left() + 1 + int(fx * (r.width() - 2)), r.top() + 1 + int(fy * (r.height() - 2))};
    }

    RecordingMessageService messages;
    LadderProgram program;
    EditorState state;
    WindowView view;
    TextService texts;
    std::unique_ptr<UndoRedoStore> undo_store = UndoRedoStore::ForThisProcess(messages, texts);
    UndoRedoStore& undo = *undo_store;
    bool simulation = false, modified = false;
    EditorContext ctx{.program = program,
                      .state = state,
                      .view = view,
                      .undo = undo,
                      .messages = messages,
                      .simulation_running = simulation,
                      .program_modified = modified,
                      .texts = texts};
    ScreenMetrics metrics;
    FixedDisplayMetrics display;
    QMenu edit;
    std::array<QAction*, 10> properties = Actions<10>(edit);
    // The Edit menu's separator and clipboard commands, with toolbar buttons of their own.
    QAction* bar3 = edit.addSeparator();
    std::array<QAction*, 4> clipboard = Actions<4>(edit);  // Cut, Copy, Paste, Find
    QMenu toolbar;
    std::array<QAction*, 4> buttons = Actions<4>(toolbar);
    EditMenuActions edit_actions{.CellItemsSeparator = bar3,
                                 .EditCutItem = clipboard[0],
                                 .EditCopyItem = clipboard[1],
                                 .EditPasteItem = clipboard[2],
                                 .EditFindItem = clipboard[3],
                                 .toolbarCut = buttons[0],
                                 .toolbarCopy = buttons[1],
                                 .toolbarPaste = buttons[2],
                                 .toolbarFind = buttons[3]};
    std::vector<std::string> loaded;  // the program files a drop asked to open
    LadderEditorWindow form{EditorWindowParts{
        .editor = ctx,
        .metrics = metrics,
        .display = display,
        .EditMenu = &edit,
        .CellItems = properties,
        .error_list_visible = [] { return true; },
        .error_list_frame = {},
        .open_toolbox_left = {},
        .main_height = [] { return 12000; },
        .docked_layout = [] { return false; },
        .edit_actions = edit_actions,
        .load_file = [this](const std::string& file) { loaded.push_back(file); }}};
};

}  // namespace plinkqv::test
