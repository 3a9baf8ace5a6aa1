#pragma once
// The program's start-up: everything the program owns for its whole run, brought up in order.
#include <memory>

#include "app/app_state.h"
#include "app/config_ini.h"
#include "localization/form_relayout.h"
#include "localization/screen_layout.h"
#include "checker/compiled_network.h"
#include "app/file_commands.h"
#include "document/ladder_program.h"
#include "app/program_lock_file.h"
#include "platform/qt_desktop_services.h"
#include "platform/qt_file_chooser.h"
#include "platform/qt_message_service.h"
#include "platform/qt_settings_store.h"

class QDialog;
class QWidget;

namespace plinkqv {

class frmMain;

class Application {
public:
    // Tests replace the message boxes and the running of modal dialogs; by default they are
    // Qt's message boxes and exec().
    struct Options {
        MessageService* messages = nullptr;
        std::function<void(QDialog&)> run_modal;
    };
    Application();
    explicit Application(Options options);
    ~Application();

    // Brings the program up; false when it must end at once (the command-line file is held by
    // another instance, or start-up failed).
    bool Main(int argc, const char* const* argv);

    frmMain* MainWindow() const { return gfrmMain.get(); }

    ApplicationSettings settings;
    LadderProgram program;
    SessionFlags session;
    StartupValues startup;
    ProgramLockFile locks;
    CompiledNetwork network;

private:
    void CreateChildWindows();

    Options options_;
    std::string program_folder_;
    ScreenMetrics metrics_;
    QtDisplayMetrics display_;
    QtMessageService qt_messages_;
    MessageService& messages_;
    QtFileChooser files_;
    QtSettingsStore store_;
    std::unique_ptr<QtHelpService> help_;
    XdgMailComposer mail_;
    FileContext file_context_;
    std::unique_ptr<struct MainWindowServices> services_;
    std::unique_ptr<frmMain> gfrmMain;
};

}  // namespace plinkqv
