#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include "app/main_window_logic.h"
#include "app/ui/frm_main.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"
#include "editor/clipboard_cell_text.h"
#include "editor/ui/frm_find.h"
#include "editor/undo_redo.h"
#include "platform/handler_failure.h"

namespace plinkqv {
namespace {

// Line or element: the caption the item shows says which.
bool OnWholeRung(ClipboardCommand command, const QAction* item) {
    return ActsOnWholeRung(command, item->text().toStdString());
}

void CutOrCopy(EditorContext& editor, bool cut, bool line) {
    const std::optional<std::string> text = PerformCutCopy(editor, cut, line);
    if (!text) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(*text));
}

}  // namespace

// Edit > Cut, Copy, Paste, Undo, Redo and Find; their toolbar buttons trigger these items.
void WireEditCommands(frmMain& main, CommandContext& c) {
    EditorContext& editor = c.workspace.Editor();
    QObject::connect(main.mnuEditCut, &QAction::triggered, &main, [&main, &editor] {
        IgnoreHandlerFailure(
            [&] { CutOrCopy(editor, true, OnWholeRung(ClipboardCommand::Cut, main.mnuEditCut)); });
    });
    QObject::connect(main.mnuEditCopy, &QAction::triggered, &main, [&main, &editor] {
        IgnoreHandlerFailure([&] {
            CutOrCopy(editor, false, OnWholeRung(ClipboardCommand::Copy, main.mnuEditCopy));
        });
    });
    QObject::connect(main.mnuEditPaste, &QAction::triggered, &main, [&main, &editor] {
        IgnoreHandlerFailure([&] {
            PerformPaste(editor, QGuiApplication::clipboard()->text().toStdString(),
                         OnWholeRung(ClipboardCommand::Paste, main.mnuEditPaste));
        });
    });
    QObject::connect(main.mnuEditUndo, &QAction::triggered, &main,
                     [&editor] { IgnoreHandlerFailure([&] { UndoEdit(editor); }); });
    QObject::connect(main.mnuEditRedo, &QAction::triggered, &main,
                     [&editor] { IgnoreHandlerFailure([&] { RedoEdit(editor); }); });
    QObject::connect(main.mnuEditFind, &QAction::triggered, &main, [&main, &c, &editor] {
        IgnoreHandlerFailure([&] { ShowFindWindow(editor, c.metrics, &main); });
    });
}

}  // namespace plinkqv
