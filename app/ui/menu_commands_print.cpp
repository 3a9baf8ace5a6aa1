/*
 * Runs the four Print commands. The short program, the parameters and the comments are plain
 * functions over one set of services, so a single handler maker serves them; the detailed printout
 * also needs the editor window, captured pictures, a clock and an event pump, and has its own
 * function. The services are put together again at each click.
 */
#include <QAction>

#include "app/ui/detail_print_windows.h"
#include "app/ui/main_window.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"
#include "editor/ui/ladder_editor_window.h"
#include "printing/comment_report.h"
#include "printing/detail_printout.h"
#include "printing/parameter_report.h"
#include "printing/short_program.h"

namespace plinkqv {
namespace {

// Dereferences both printer pointers, which may be null in the context, so callers test them
// first.
PrintServices ServicesOf(CommandContext& c) {
    return {.program = c.files.program,
            .texts = c.files.texts,
            .messages = c.files.messages,
            .chooser = *c.printers,
            .printer = *c.printer,
            .decimal_separator = c.files.startup.decimal_separator};
}

// Program In Detail over the main window and the editor; the captures of the last printout are
// let go first.
void RunDetailPrintout(MainWindow& main, CommandContext& c) {
    // The cast gives null when there is no editor window or it is of another class, and the
    // printout is then dropped before any capture is cleared.
    auto* editor = qobject_cast<LadderEditorWindow*>(main.editor_window);
    if (!editor || !c.print_pictures || !c.local_clock || !c.pump) return;
    c.print_pictures->clear();
    PrintServices services = ServicesOf(c);
    DetailPrintWindows windows({.main = main,
                                .editor = *editor,
                                .texts = c.files.texts,
                                .metrics = c.metrics,
                                .pump = *c.pump,
                                .run_modal = [&c](QDialog& dialog) { c.RunModal(dialog); },
                                .pictures = *c.print_pictures});
    DetailPrintState state;
    DetailPrintContext ctx{.services = services,
                           .editor = c.workspace.Editor().state,
                           .windows = c.workspace,
                           .view = windows,
                           .state = state,
                           .clock = *c.local_clock};
    PrintProgramInDetail(ctx);
    c.print_pictures->clear();
}

}  // namespace

// File > Print > Program In Short, Program In Detail, Parameters and Comments (the toolbar's
// Print drop-down forwards to them).
void WirePrintCommands(MainWindow& main, CommandContext& c) {
    // Turns a print function into a click handler. The handler holds its own copy of the function
    // pointer and a reference to the context, so it can outlive this local.
    auto run = [&c](void (*print)(PrintServices&)) {
        return [&c, print] {
            if (!c.printers || !c.printer) return;
            PrintServices services = ServicesOf(c);
            print(services);
        };
    };
    QObject::connect(main.PrintProgramInShortItem, &QAction::triggered, &main,
                     run(PrintProgramInShort));
    QObject::connect(main.PrintProgramInDetailItem, &QAction::triggered, &main, [&main, &c] {
        if (c.printers && c.printer) RunDetailPrintout(main, c);
    });
    QObject::connect(main.PrintParametersItem, &QAction::triggered, &main,
                     run(PrintParameterReport));
    QObject::connect(main.PrintCommentsItem, &QAction::triggered, &main, run(PrintCommentReport));
}

}  // namespace plinkqv
