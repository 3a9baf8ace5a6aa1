/*
 * Connects the Edit menu's items to the editor's operations. Cut and copy take text from the
 * editor and put it on the system clipboard, and paste goes the other way; one live flag tells all
 * three whether to work on a line or an element. Each handler does its work inside
 * IgnoreHandlerFailure.
 */
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include "app/ui/main_window.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"
#include "editor/clipboard_cell_text.h"
#include "editor/ui/find_dialog.h"
#include "editor/undo_redo.h"
#include "platform/handler_failure.h"

namespace plinkqv {
namespace {

void CutOrCopy(EditorContext& editor, bool cut, bool line) {
    const std::optional<std::string> text = PerformCutCopy(editor, cut, line);
    // No text leaves the clipboard as it was; an empty string is still a result and replaces what
    // was there.
    if (!text) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(*text));
}

}  // namespace

// Edit > Cut, Copy, Paste, Undo, Redo and Find; their toolbar buttons trigger these items.
void WireEditCommands(MainWindow& main, CommandContext& c) {
    // The handlers keep references to this context and to the flag in it, so both must outlive the
    // connections; the flag is read at each click, not when the items are wired.
    EditorContext& editor = c.workspace.Editor();
    // Line or element: the Edit menu's model says which.
    const bool& on_line = editor.state.edit_menu.clipboard_on_line;
    QObject::connect(main.EditCutItem, &QAction::triggered, &main, [&editor, &on_line] {
        IgnoreHandlerFailure([&] { CutOrCopy(editor, true, on_line); });
    });
    QObject::connect(main.EditCopyItem, &QAction::triggered, &main, [&editor, &on_line] {
        IgnoreHandlerFailure([&] { CutOrCopy(editor, false, on_line); });
    });
    QObject::connect(main.EditPasteItem, &QAction::triggered, &main, [&editor, &on_line] {
        IgnoreHandlerFailure([&] {
            PerformPaste(editor, QGuiApplication::clipboard()->text().toStdString(), on_line);
        });
    });
    QObject::connect(main.EditUndoItem, &QAction::triggered, &main,
                     [&editor] { IgnoreHandlerFailure([&] { UndoEdit(editor); }); });
    QObject::connect(main.EditRedoItem, &QAction::triggered, &main,
                     [&editor] { IgnoreHandlerFailure([&] { RedoEdit(editor); }); });
    QObject::connect(main.EditFindItem, &QAction::triggered, &main, [&main, &c, &editor] {
        IgnoreHandlerFailure([&] { ShowFindWindow(editor, c.metrics, &main); });
    });
}

}  // namespace plinkqv
