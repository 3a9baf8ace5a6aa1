/*
 * Shows the about dialog modally from the Help menu; it is built anew for each click and gone
 * afterwards.
 */
#include <QAction>

#include "app/ui/about_dialog.h"
#include "app/ui/main_window.h"
#include "app/ui/menu_commands.h"

namespace plinkqv {

void WireHelpCommands(MainWindow& main, CommandContext& c) {
    QObject::connect(main.HelpAboutItem, &QAction::triggered, &main, [&main, &c] {
        AboutDialog about(c.files.texts, c.metrics, c.display, {}, &main);
        c.RunModal(about);
    });
}

}  // namespace plinkqv
