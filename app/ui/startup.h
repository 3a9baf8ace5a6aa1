#pragma once
// The program's start-up: everything the program owns for its whole run, brought up in order.
#include <chrono>
#include <functional>
#include <memory>

#include <QMetaObject>

#include "app/app_link_settings.h"
#include "app/app_state.h"
#include "app/config_ini.h"
#include "app/file_commands.h"
#include "app/program_lock_file.h"
#include "app/ui/device_services.h"
#include "app/ui/menu_commands.h"
#include "app/ui/workspace.h"
#include "blocks/block_dialog_state.h"
#include "blocks/block_frame.h"
#include "checker/compiled_network.h"
#include "checker/error_list.h"
#include "checker/signal_image.h"
#include "document/ladder_program.h"
#include "editor/editor_state.h"
#include "editor/undo_redo.h"
#include "link/link_graph.h"
#include "link/link_state.h"
#include "link/ui/password_check_dialog.h"
#include "link/ui/port_settings_dialog.h"
#include "link/ui/program_link_windows.h"
#include "localization/screen_layout.h"
#include "localization/text_service.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/qt_translations.h"
#include "platform/clocks.h"
#include "platform/library_loader.h"
#include "platform/qt_link_clock.h"
#include "platform/qt_serial_transport.h"
#include "platform/ui/qt_desktop_services.h"
#include "platform/ui/qt_file_chooser.h"
#include "platform/ui/qt_message_pump.h"
#include "platform/ui/qt_message_service.h"
#include "platform/ui/qt_printer_chooser.h"
#include "platform/ui/qt_screen_pointer.h"
#include "platform/ui/qt_settings_store.h"
#include "printing/ui/print_painter.h"
#include "simulation/device_session_guards.h"
#include "simulation/io_panel.h"
#include "simulation/kavro_binding.h"
#include "simulation/simulation_session.h"
#include "simulation/ui/device_simulator_window.h"

class QDialog;
class QWidget;

namespace plinkqv {

class BlockDialogs;
class LadderEditorWindow;
class MainWindow;
struct MainWindowServices;

class Application {
public:
    // Tests replace the message boxes, the file dialogs, the running of modal dialogs, the
    // display's measures and the waits; by default they are Qt's message boxes and file dialogs,
    // exec(), the screen and the steady clock.
    struct Options {
        MessageService* messages = nullptr;
        std::function<void(QDialog&)> run_modal;
        FileChooser* files = nullptr;
        const DisplayMetricsSource* display = nullptr;  // the screen's height and DPI
        // The window thread's blocking waits (the pause after a paste).
        std::function<void(std::chrono::milliseconds)> wait = {};
        // A session's pass: the pending messages let through, the scan's and the frames' clock,
        // the time switches' clock. By default Qt's event loop, the steady clock, the local time.
        MessagePump* pump = nullptr;
        TimerClock* timer_clock = nullptr;
        LocalClock* local_clock = nullptr;
        // The device emulation library (beside the executable unless given) and the device
        // simulator window's timers (its own unless given).
        std::string kavro_library_path = {};
        SimulatorTimers* simulator_timers = nullptr;
        // The printouts' printer with the pictures of the printout in detail; the painter on the
        // chosen printer unless given.
        PicturePrinter* printer = nullptr;
    };
    Application();
    explicit Application(Options options);
    ~Application();

    // Brings the program up; false when it must end at once (the command-line file is held by
    // another instance, or start-up failed).
    bool Main(int argc, const char* const* argv);

    plinkqv::MainWindow* MainWindow() const { return main_window_.get(); }
    // The workspace: the steps the logic's views ask of the main window and its child windows.
    Workspace& Windows() { return workspace_; }
    const UndoRedoStore& UndoStore() const { return *undo_; }
    // The device link: the master on the serial port.
    ModbusMaster& LinkMaster() { return *link_.master; }
    // The device operations: the requests, the guards, the password prompt, their windows.
    DeviceServices& Device() { return device_services_; }
    // Options > Device Simulator's window.
    DevSimulationOpener& DeviceSimulator() { return device_simulator_; }

    ApplicationSettings settings;
    LadderProgram program;
    SessionFlags session;
    StartupValues startup;
    ProgramLockFile locks;
    CompiledNetwork network;
    TextService texts;
    ErrorList errors{texts};   // the Program Errors list, rebuilt by every check
    BlockDialogState dialogs;  // the block each parameter dialog shows, the loaded ones
    SimulationState simulation;
    EditorState editor;

private:
    void CreateChildWindows();
    bool ConfirmClose();
    // The line settings of Config.ini to the link (at start-up and after every rewrite).
    std::optional<std::string> ApplyCommSettings();

    Options options_;
    std::string program_folder_;
    ScreenMetrics metrics_;
    QtDisplayMetrics display_;
    WindowsKeptOnScreen windows_on_screen_;       // on the application for the whole run
    const DisplayMetricsSource& display_source_;  // display_ unless a test gives another
    QtMessageService qt_messages_;
    MessageService& messages_;
    QtFileChooser qt_files_;
    QtSettingsStore store_;
    std::unique_ptr<QtHelpService> help_;
    QtTranslations qt_translations_;  // Qt's own texts, set by the language step
    SystemLocalClock local_clock_;    // the time switch dialog's run-time cursors
    XdgMailComposer mail_;
    FileContext file_context_;
    std::unique_ptr<UndoRedoStore> undo_;
    // The I/O panel's state, alive for the whole run; its window exists during a session.
    IoPanel io_panel_{simulation};
    Workspace workspace_;
    // The device link, alive for the whole run.
    QtSerialTransport link_port_;
    QtLinkClock link_clock_;
    LinkState link_state_;
    AppLinkSettings link_settings_;
    QtScreenPointer screen_pointer_;
    PasswordCheckPrompt password_prompt_;  // the guards' device password
    // The link's service graph over the program's port, clock, settings and state. It holds the
    // link's windows and the port settings dialog before those are made (they need the probe and
    // the master's line settings); nothing shows a window while the members are being made.
    LinkGraph link_;
    ProgramLinkWindows program_link_windows_;
    PortSettingsDialogOpener port_settings_;
    SystemPcClock pc_clock_;  // the device clock window's PC time
    DeviceServices device_services_;
    // A session's pass: Qt's event loop and the steady clock unless a test gives its own.
    QtMessagePump qt_pump_;
    SteadyTimerClock steady_clock_;
    SimulationSession simulation_session_;
    // The device emulation library, opened at its first call and loaded until the program ends.
    DlLibraryLoader library_loader_;
    KavroBinding kavro_;
    DevSimulationOpener device_simulator_;
    DeviceSessionGuardParts device_session_guards_;
    // The printouts' printer (the print dialog over the main window) and their painter.
    QtPrinterChooser printer_chooser_;
    QtDocumentPrinter document_printer_{printer_chooser_};
    PicturePrinter& printer_;  // document_printer_ unless a test gives another
    CommandContext commands_;
    std::unique_ptr<MainWindowServices> services_;
    BlockDialogServices block_services_;
    std::unique_ptr<plinkqv::MainWindow> main_window_;
    std::unique_ptr<BlockDialogs> block_dialogs_;  // after the main window, their owner
    LadderEditorWindow* editor_window_ = nullptr;  // owned by the main window's child area
    QMetaObject::Connection activation_;
};

}  // namespace plinkqv
