/*
 * Hands the main window and one shared command context to the wiring function of each menu area,
 * and adds two helpers that work on that context.
 */
#include "app/ui/menu_commands.h"

#include <QDialog>

#include "checker/rung_compiler.h"

namespace plinkqv {

void CommandContext::RunModal(QDialog& dialog) const {
    // Calling an empty std::function throws, so exec() takes over when run_modal is unset.
    if (run_modal)
        run_modal(dialog);
    else
        dialog.exec();
}

void WireMenuCommands(MainWindow& main, CommandContext& context) {
    WireFileCommands(main, context);
    WireEditCommands(main, context);
    WireViewCommands(main, context);
    WireConfigCommands(main, context);
    WireSimulationCommands(main, context);
    WireOptionCommands(main, context);
    WireHelpCommands(main, context);
    WireCellItemCommands(main, context);
    WirePrintCommands(main, context);
}

bool FindNumBlocksUsed(CommandContext& context) {
    // Resolves to the three-argument overload, so this is no recursion.
    return plinkqv::FindNumBlocksUsed(context.files.program, context.network,
                                      context.files.program_folder);
}

}  // namespace plinkqv
