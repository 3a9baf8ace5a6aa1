#include "app/ui/startup.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "app/main_window_logic.h"
#include "app/ui/frm_main.h"
#include "app/ui/language_step.h"
#include "app/ui/opening_form.h"
#include "blocks/ui/block_dialogs.h"
#include "checker/ui/error_form.h"
#include "editor/ui/form1.h"
#include "editor/ui/form2.h"
#include "platform/program_folder.h"
#include "platform/twips.h"
#include "platform/ui/qt_locale_formats.h"
#include "platform/usb_cable.h"

namespace plinkqv {
Application::Application() : Application(Options{}) {}

Application::Application(Options options)
    : options_(std::move(options)),
      program_folder_(ProgramFolder()),
      display_source_(options_.display ? *options_.display : display_),
      messages_(options_.messages ? *options_.messages : qt_messages_),
      file_context_{program, session,        startup,
                    locks,   messages_,      options_.files ? *options_.files : qt_files_,
                    texts,   program_folder_},
      undo_(ClassUndoRedo::ForThisProcess(messages_, texts)),
      workspace_(
          {program, session, locks, editor, *undo_, messages_, texts, options_.wait, &errors}),
      link_settings_(settings, program_folder_, messages_,
                     [this](const ApplicationSettings&) { return ApplyCommSettings(); }),
      master_(LinkServices{link_port_, link_clock_, link_settings_, session, link_state_, messages_,
                           program_link_windows_}),
      probe_(master_,
             LinkServices{link_port_, link_clock_, link_settings_, session, link_state_, messages_,
                          program_link_windows_},
             screen_pointer_),
      program_link_windows_(
          probe_, metrics_,
          LinkWindowHooks{
              [this]() -> std::optional<QPoint> { return device_services_.ClockWindowTopLeft(); },
              [this](int min, int max, int value) {
                  device_services_.ShowTransferProgress(min, max, value);
              }}),
      port_settings_(
          PortSettingsParts{link_settings_, link_port_, master_.LineSettings(), messages_, texts,
                            metrics_},
          [this](QDialog& dialog) { commands_.RunModal(dialog); },
          [this]() -> QWidget* { return gfrmMain.get(); }),
      port_readiness_(PortReadinessServices{link_settings_, link_port_, master_.LineSettings(),
                                            messages_, texts, port_settings_, SysfsRoot()}),
      device_services_(
          DeviceServiceParts{master_,
                             probe_,
                             port_readiness_,
                             port_settings_,
                             link_settings_,
                             link_state_,
                             link_clock_,
                             session,
                             messages_,
                             texts,
                             screen_pointer_,
                             program,
                             network,
                             errors,
                             simulation,
                             program_folder_,
                             startup.gstrDSTSettings,
                             std::make_unique<AppDeviceSessionView>(
                                 workspace_, file_context_, [this] { return gfrmMain.get(); }),
                             metrics_,
                             pc_clock_,
                             SystemLocaleFormats(),
                             [this](QDialog& dialog) { commands_.RunModal(dialog); },
                             [this]() -> QWidget* { return gfrmMain.get(); }}),
      commands_{
          file_context_,   settings,
          workspace_,      mail_,
          network,         metrics_,
          display_source_, options_.run_modal,
          &port_settings_, [this](const ApplicationSettings&) { return ApplyCommSettings(); }},
      block_services_{program,
                      session,
                      dialogs,
                      messages_,
                      texts,
                      simulation,
                      network,
                      [this] { workspace_.CheckProgram(); },
                      [] { return QLocale().decimalPoint().toStdString(); }} {}

// The child area reports a last deactivation while the main window goes: the editor must not
// act on it then.
Application::~Application() { QObject::disconnect(activation_); }

std::optional<std::string> Application::ApplyCommSettings() { return master_.ApplyCommSettings(); }

bool Application::ConfirmClose() {
    if (!ConfirmMainClose(file_context_, workspace_)) return false;
    locks.UnlockProgramFile(program.gstrProgramPath);
    return true;
}

bool Application::Main(int argc, const char* const* argv) {
    try {
        ResetSessionFlags(session);
        ReadConfigIni(settings, program_folder_, messages_);
        texts.SetLanguageOffset(settings.gintLanguageOffset);
        startup.gdteProgramStart = std::chrono::system_clock::now();
        startup.gstrDecimalSeparator = QLocale().decimalPoint().toStdString();
        help_ = std::make_unique<QtHelpService>(program_folder_ + "/PLINKHLPEN.chm", messages_);

        services_ = std::make_unique<MainWindowServices>(MainWindowServices{
            session, store_, *help_, [this] { return ConfirmClose(); },
            // The run ends by leaving the event loop, so that everything owned here is destroyed.
            [] { QCoreApplication::exit(0); }});
        gfrmMain = std::make_unique<frmMain>(*services_);
        block_dialogs_ = std::make_unique<BlockDialogs>(
            block_services_, BlockWindowServices{metrics_, help_.get(), &local_clock_},
            options_.run_modal, [this]() -> QWidget* { return gfrmMain.get(); });
        workspace_.SetBlockDialogs(block_dialogs_.get());
        workspace_.SetWindows(gfrmMain.get(), nullptr, nullptr, nullptr);
        WireMenuCommands(*gfrmMain, commands_);
        WireDeviceCommands(*gfrmMain, device_services_);
        qt_messages_.SetParent(gfrmMain.get());
        qt_files_ = QtFileChooser(gfrmMain.get());

        if (!OpenCommandLineFile(file_context_, CommandLineProgram(argc, argv))) return false;
        session.gblnDockedLayout = true;

        LanguageChoiceServices language{
            settings,
            texts,
            program_folder_,
            messages_,
            [this](const ApplicationSettings&) { return ApplyCommSettings(); },
            metrics_};
        gfrmMain->LoadWindow([this, &language](QWidget* window) {
            AskLanguageThenLocalize(window, language, [this](frmSelectLanguage& dialog) {
                commands_.RunModal(dialog);
            });
        });
        startup.gstrDSTSettings.fill("0");
        startup.glngStatusBarOffset = gfrmMain->StatusBarOffsetTwips();
        gfrmMain->show();
        gfrmMain->LoadViewMode();

        // The splash closes itself after four seconds, or at a click or key.
        opening_form splash(texts, metrics_, display_source_, gfrmMain.get(), gfrmMain.get());
        commands_.RunModal(splash);

        // The editor's load gives the link its line settings; a text the port cannot take is
        // shown, and the link keeps 9600,N,8,1.
        if (std::optional<std::string> error = ApplyCommSettings())
            messages_.Show(*error, MsgIcon::Critical, MsgButtons::Ok);
        CreateChildWindows();
        LoadStartupProgram(file_context_, workspace_);
        form1_->FinishLoad();
        workspace_.SetCaption(MainCaption(program));
        workspace_.ShowModelName();
        gfrmMain->ArrangeChildWindows();
        gfrmMain->ArrangeChildWindows();
        // The first contact cell selected, the toolbox open on its inputs.
        workspace_.SelectFirstContact();
        workspace_.OpenToolboxOnInputs();
        return true;
    } catch (const std::exception& error) {
        messages_.Show(error.what(), MsgIcon::Critical, MsgButtons::Ok);
        return false;
    }
}

void Application::CreateChildWindows() {
    frmMain& main = *gfrmMain;
    auto frame_of = [&main](QWidget* child) -> QWidget* {
        QWidget* frame = main.SubWindowOf(child);
        return frame ? frame : child;
    };
    auto* form1 = form1_ = new Form1(EditorWindowParts{
        workspace_.Editor(), metrics_, display_source_, main.mnuEdit, main.mnuEditProperties,
        main.mnuViewEditModeMode, main.mnuEditPrintFooter, [this] { workspace_.CheckProgram(); },
        [this](const std::string& caption) { workspace_.SetCaption(caption); },
        [&main, frame_of] { return main.error_form && frame_of(main.error_form)->isVisible(); },
        [&main, frame_of] { return main.error_form ? frame_of(main.error_form) : nullptr; },
        // A closed toolbox gave its width to the editor: the activation does not take it back.
        [&main, frame_of] {
            QWidget* toolbox = main.Form2 ? frame_of(main.Form2) : nullptr;
            return toolbox && toolbox->isVisible() ? toolbox->x() : INT32_MAX;
        },
        [&main] { return PixelsToTwips(main.height()); },
        [this] { return session.gblnDockedLayout; },
        EditMenuActions{main.mnuEditBar3, main.mnuEditCut, main.mnuEditCopy, main.mnuEditPaste,
                        main.mnuEditFind, main.toolbarButtons["Cut"], main.toolbarButtons["Copy"],
                        main.toolbarButtons["Paste"], main.toolbarButtons["Find"]},
        [this](const std::string& file) { LoadFile(file_context_, workspace_, file); },
        &workspace_});
    auto* error_list = new error_form(ErrorWindowParts{
        errors, texts, metrics_, main.mnuViewErrors, session.gblnDockedLayout,
        [&main, frame_of] { return main.Form1 ? frame_of(main.Form1) : nullptr; }});
    auto* form2 = new Form2(ToolboxWindowParts{
        workspace_.Editor(), texts, metrics_, main.mnuViewFuncSelector, session.gblnDockedLayout,
        [&main, frame_of] { return main.Form1 ? frame_of(main.Form1) : nullptr; },
        [&main] { return PixelsToTwips(main.mdiArea->viewport()->width()); },
        [&main] { return PixelsToTwips(main.height()); }, [form1] { form1->Form_Activate(); }});
    main.SetChildWindows(form1, error_list, form2);
    workspace_.SetWindows(&main, form1, error_list, form2);
    // The editor acts on its activation and deactivation in the child area.
    activation_ = QObject::connect(
        main.mdiArea, &QMdiArea::subWindowActivated, form1,
        [form1, &main, last = static_cast<QMdiSubWindow*>(nullptr)](QMdiSubWindow* now) mutable {
            QMdiSubWindow* frame = main.SubWindowOf(form1);
            if (last == frame && now != frame) form1->Form_Deactivate();
            if (now == frame && last != frame) form1->Form_Activate();
            last = now;
        });
    form1->Load();
    form2->Load();
    error_list->Load();
    for (QWidget* child : {static_cast<QWidget*>(form1), static_cast<QWidget*>(error_list),
                           static_cast<QWidget*>(form2)})
        child->show();
}

}  // namespace plinkqv
