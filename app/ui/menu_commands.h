#pragma once
// The menu commands of every subsystem, wired to the main window's items. Each area has a small
// file of its own: menu_commands_<area>.cpp.
#include <functional>
#include <map>

#include "app/config_ini.h"
#include "app/file_commands.h"
#include "checker/compiled_network.h"
#include "link/port_readiness.h"
#include "localization/screen_layout.h"
#include "platform/desktop_services.h"

class QDialog;
class QImage;

namespace plinkqv {

class DevSimulationOpener;
class LocalClock;
class MessagePump;
class DocumentPrinter;
class PrinterChooser;
class SimulationSession;
struct DeviceSessionGuardParts;

class MainWindow;
class Workspace;

// Everything the commands work on; owned by the start-up.
struct CommandContext {
    FileContext& files;
    ApplicationSettings& settings;
    Workspace& workspace;
    MailComposer& mail;
    CompiledNetwork& network;  // the rung tables the checker and the simulator use
    ScreenMetrics& metrics;
    const DisplayMetricsSource& display;
    // Runs a modal dialog: exec() in the program, a scripted run in tests.
    std::function<void(QDialog&)> run_modal;
    // The port settings dialog (Options > Comm Port); the command does nothing without one.
    PortSettingsView* port_settings = nullptr;
    // What every rewrite of Config.ini applies to the link afterwards.
    ApplyCommSettingsHook apply_comm_settings = {};
    // Simulation > With PC and With Device run it (the latter after these guards); without them
    // the commands do nothing.
    SimulationSession* simulation = nullptr;
    DeviceSessionGuardParts* device_guards = nullptr;
    // Options > Device Simulator opens it; without it the command does nothing.
    DevSimulationOpener* device_simulator = nullptr;
    // The printouts' printer choice and painter; without them the Print items do nothing.
    PrinterChooser* printers = nullptr;
    DocumentPrinter* printer = nullptr;
    // Where the printout in detail puts its captures for the painter, the clock of its header
    // line and the pump of its print waits; without them Program In Detail does nothing.
    std::map<int, QImage>* print_pictures = nullptr;
    LocalClock* local_clock = nullptr;
    MessagePump* pump = nullptr;

    void RunModal(QDialog& dialog) const;
};

void WireFileCommands(MainWindow& main, CommandContext& context);        // File menu
void WireEditCommands(MainWindow& main, CommandContext& context);        // Edit menu
void WireViewCommands(MainWindow& main, CommandContext& context);        // View > Edit Mode
void WireConfigCommands(MainWindow& main, CommandContext& context);      // Configuration menu
void WireSimulationCommands(MainWindow& main, CommandContext& context);  // Simulation menu
void WireOptionCommands(MainWindow& main, CommandContext& context);      // Options menu
void WireHelpCommands(MainWindow& main, CommandContext& context);        // Help > About
void WireCellItemCommands(MainWindow& main, CommandContext& context);    // Edit menu cell items
void WirePrintCommands(MainWindow& main, CommandContext& context);       // File > Print

// All of the above.
void WireMenuCommands(MainWindow& main, CommandContext& context);

// True when the 250 lines hold at least one rung; fills the rung tables (with none, the compile
// dump is written to the program folder).
bool FindNumBlocksUsed(CommandContext& context);

}  // namespace plinkqv
