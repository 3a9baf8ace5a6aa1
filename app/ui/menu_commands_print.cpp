#include <QAction>

#include "app/ui/frm_main.h"
#include "app/ui/menu_commands.h"
#include "printing/comment_report.h"
#include "printing/parameter_report.h"

namespace plinkqv {

// File > Print > Parameters and Comments (the toolbar's Print drop-down forwards to them).
void WirePrintCommands(frmMain& main, CommandContext& c) {
    auto run = [&c](void (*print)(PrintServices&)) {
        return [&c, print] {
            if (!c.printers || !c.printer) return;
            PrintServices services{.program = c.files.program,
                                   .texts = c.files.texts,
                                   .messages = c.files.messages,
                                   .chooser = *c.printers,
                                   .printer = *c.printer,
                                   .decimal_separator = c.files.startup.gstrDecimalSeparator};
            print(services);
        };
    };
    QObject::connect(main.mnuPrintParameters, &QAction::triggered, &main,
                     run(PrintParameterReport));
    QObject::connect(main.mnuPrintComments, &QAction::triggered, &main, run(PrintCommentReport));
}

}  // namespace plinkqv
