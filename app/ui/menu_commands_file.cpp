#include <QAction>

#include "app/ui/main_window.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"
#include "editor/ui/find_dialog.h"
#include "editor/ui/ladder_editor_window.h"

namespace plinkqv {

void WireFileCommands(MainWindow& main, CommandContext& c) {
    FileContext& files = c.files;
    Workspace& view = c.workspace;
    QObject::connect(main.FileNewItem, &QAction::triggered, &main, [&main, &files, &view] {
        main.FileNewItem->setChecked(true);  // the item keeps its mark
        FileNew(files, view, view);
    });
    QObject::connect(main.FileOpenItem, &QAction::triggered, &main,
                     [&files, &view] { FileOpen(files, view, view); });
    QObject::connect(main.FileSaveItem, &QAction::triggered, &main,
                     [&files, &view] { SaveProgramAs(files, view, false); });
    QObject::connect(main.FileSaveAsItem, &QAction::triggered, &main,
                     [&files, &view] { SaveProgramAs(files, view, true); });
    QObject::connect(main.FileSendItem, &QAction::triggered, &main, [&c] {
        SaveBeforeSend(c.files, c.workspace);
        SendProgramByMail(c.files, c.mail);
    });
    // File > Edit Print Footer: the check mark shows the mode, which the switch sets; the flip of
    // the click goes.
    QObject::connect(main.EditPrintFooterItem, &QAction::triggered, &main, [&main, &view] {
        const bool footer_mode = view.Editor().state.footer_mode;
        main.EditPrintFooterItem->setChecked(footer_mode);
        // A Find window open at entry would select cells behind the footer panel: it goes.
        if (!footer_mode) UnloadFindWindow(&main);
        if (auto* editor = qobject_cast<LadderEditorWindow*>(main.editor_window))
            editor->ShowFooter();
    });
}

}  // namespace plinkqv
