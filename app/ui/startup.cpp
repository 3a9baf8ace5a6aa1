/*
 * Owns the program's long-lived objects and takes them through start-up and closing. The
 * constructor ties the services together. Main then reads the settings, makes the main window,
 * takes the command line's file, settles the language, runs the splash, and only afterwards makes
 * the child windows and loads the program into them. Settings, texts, session and metrics are
 * shared, so what an early step writes is what later steps work with. On closing, ConfirmClose
 * shuts the simulator, asks, and releases the file lock.
 */
#include "app/ui/startup.h"

#include <thread>

#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "app/main_window_logic.h"
#include "app/ui/language_step.h"
#include "app/ui/main_window.h"
#include "app/ui/splash_window.h"
#include "blocks/ui/block_dialogs.h"
#include "checker/ui/error_list_window.h"
#include "editor/editor_window_logic.h"
#include "editor/ui/ladder_editor_window.h"
#include "editor/ui/toolbox_window.h"
#include "localization/ui/form_relayout.h"
#include "platform/handler_failure.h"
#include "platform/program_folder.h"
#include "platform/twips.h"
#include "platform/ui/qt_locale_formats.h"
#include "platform/usb_cable.h"

namespace plinkqv {
Application::Application() : Application(Options{}) {}

// Members are built in the order the class declares them, whatever the order here. link_ is given
// program_link_windows_ and port_settings_, and these in turn take link_.probe and the master's
// line settings, so link_ must be declared before both and must not call through them while it is
// being built. The lambdas that capture this look up commands_, main_window_ and device_services_
// only when called; main_window_ is empty until Main makes it. The initialisers read options_, not
// the parameter, which has been moved from.
Application::Application(Options options)
    : options_(std::move(options)),
      program_folder_(ProgramFolder()),
      display_source_(options_.display ? *options_.display : display_),
      messages_(options_.messages ? *options_.messages : qt_messages_),
      file_context_{.program = program,
                    .session = session,
                    .startup = startup,
                    .locks = locks,
                    .messages = messages_,
                    .files = options_.files ? *options_.files : qt_files_,
                    .texts = texts,
                    .program_folder = program_folder_},
      undo_(UndoRedoStore::ForThisProcess(messages_, texts)),
      workspace_({.files = file_context_,
                  .editor = editor,
                  .undo = *undo_,
                  .wait = options_.wait,
                  .errors = &errors,
                  .network = &network,
                  .simulation = &simulation,
                  .panel = &io_panel_,
                  .metrics = &metrics_,
                  .local_clock = options_.local_clock ? options_.local_clock : &local_clock_}),
      link_settings_(settings, program_folder_, messages_,
                     [this](const ApplicationSettings&) { return ApplyCommSettings(); }),
      password_prompt_(
          PasswordCheckParts{.texts = texts, .messages = messages_, .metrics = metrics_},
          [this](QDialog& dialog) { commands_.RunModal(dialog); },
          [this]() -> QWidget* { return main_window_.get(); }),
      link_(BuildLinkGraph({.link = {.port = link_port_,
                                     .clock = link_clock_,
                                     .settings = link_settings_,
                                     .session = session,
                                     .state = link_state_,
                                     .messages = messages_,
                                     .windows = program_link_windows_},
                            .texts = texts,
                            .pointer = screen_pointer_,
                            .port_settings = port_settings_,
                            .sys_root = SysfsRoot(),
                            .locale = SystemLocaleFormats(),
                            .program = program,
                            .network = network,
                            .errors = errors,
                            .dump_folder = program_folder_,
                            .view = workspace_,
                            .password_prompt = password_prompt_})),
      program_link_windows_(
          *link_.probe, metrics_,
          LinkWindowHooks{.clock_window_top_left = [this]() -> std::optional<QPoint> {
              return device_services_.ClockWindowTopLeft();
          }}),
      port_settings_(
          PortSettingsParts{.settings = link_settings_,
                            .port = link_port_,
                            .line = link_.master->LineSettings(),
                            .messages = messages_,
                            .texts = texts,
                            .metrics = metrics_},
          [this](QDialog& dialog) { commands_.RunModal(dialog); },
          [this]() -> QWidget* { return main_window_.get(); }),
      device_services_(DeviceServiceParts{
          .link = link_,
          .prompt = password_prompt_,
          .port_settings = port_settings_,
          .settings = link_settings_,
          .state = link_state_,
          .link_clock = link_clock_,
          .session = session,
          .messages = messages_,
          .texts = texts,
          .pointer = screen_pointer_,
          .files = file_context_.files,
          .program = program,
          .program_folder = program_folder_,
          .kept_dst = startup.dst_settings,
          .session_view = workspace_,
          .metrics = metrics_,
          .pc_clock = pc_clock_,
          .locale = SystemLocaleFormats(),
          .run_modal = [this](QDialog& dialog) { commands_.RunModal(dialog); },
          .parent = [this]() -> QWidget* { return main_window_.get(); },
          .refresh_run_parameters = [this] { workspace_.RefreshRunParameters(); }}),
      simulation_session_(
          {.program = program,
           .network = network,
           .state = simulation,
           .session = session,
           .guards = *link_.guards,
           .master = *link_.master,
           .requests = *link_.requests,
           .messages = messages_,
           .texts = texts,
           .view = workspace_,
           .pump = options_.pump ? *options_.pump : qt_pump_,
           .timer_clock = options_.timer_clock ? *options_.timer_clock : steady_clock_,
           .local_clock = options_.local_clock ? *options_.local_clock : local_clock_,
           .panel_inputs = io_panel_,
           .lamps = io_panel_,
           .io_panel_poll = io_panel_,
           .device_screen = workspace_,
           .dump_folder = program_folder_,
           .update_text_display = [this] { return workspace_.UpdateTextDisplay(); }}),
      kavro_(library_loader_, options_.kavro_library_path.empty() ? KavroLibraryPath()
                                                                  : options_.kavro_library_path),
      device_simulator_(DevSimulationParts{
          .program = program,
          .session = session,
          .kavro = kavro_,
          .messages = messages_,
          .texts = texts,
          .pump = options_.pump ? *options_.pump : qt_pump_,
          .sleep = options_.wait
                       ? options_.wait
                       : [](std::chrono::milliseconds span) { std::this_thread::sleep_for(span); },
          .main_window = workspace_,
          .metrics = metrics_,
          .timers = options_.simulator_timers}),
      device_session_guards_{.guards = *link_.guards,
                             .port_check = *link_.port_check,
                             .master = *link_.master,
                             .probe = *link_.probe,
                             .state = link_state_,
                             .pointer = screen_pointer_,
                             .model_check = {.master = *link_.master,
                                             .settings = link_settings_,
                                             .state = link_state_,
                                             .messages = messages_,
                                             .texts = texts,
                                             .model_name = workspace_},
                             .program = program},
      printer_chooser_([this]() -> QWidget* { return main_window_.get(); }),
      printer_(options_.printer ? *options_.printer : document_printer_),
      commands_{
          .files = file_context_,
          .settings = settings,
          .workspace = workspace_,
          .mail = mail_,
          .network = network,
          .metrics = metrics_,
          .display = display_source_,
          .run_modal = options_.run_modal,
          .port_settings = &port_settings_,
          .apply_comm_settings = [this](const ApplicationSettings&) { return ApplyCommSettings(); },
          .simulation = &simulation_session_,
          .device_guards = &device_session_guards_,
          .device_simulator = &device_simulator_,
          .printers = &printer_chooser_,
          .printer = &printer_,
          .print_pictures = &printer_.pictures,
          .local_clock = options_.local_clock ? options_.local_clock : &local_clock_,
          .pump = options_.pump ? options_.pump : &qt_pump_},
      block_services_{.program = program,
                      .session = session,
                      .dialogs = dialogs,
                      .messages = messages_,
                      .texts = texts,
                      .simulation = simulation,
                      .network = network,
                      .check_program = [this] { workspace_.CheckProgram(); },
                      .decimal_separator = [] { return QLocale().decimalPoint().toStdString(); }} {}

// The child area reports a last deactivation while the main window goes: the editor must not
// act on it then.
Application::~Application() { QObject::disconnect(activation_); }

// Gives back nothing on success and the error's text otherwise, leaving it to the caller to show
// it. The lambdas that wrap this drop the settings handed to them, since the link was built on
// link_settings_, itself made from the shared settings.
std::optional<std::string> Application::ApplyCommSettings() {
    if (LinkDone applied = link_.master->ApplyCommSettings(); !applied)
        return std::string(LinkResultText(applied.error()));
    return std::nullopt;
}

bool Application::ConfirmClose() {
    // An open device simulator closes first: its program comes back before the questions.
    device_simulator_.Close();
    // A refusal leaves before the unlock, so the file that stays open keeps its lock; the
    // simulator has been closed all the same.
    if (!ConfirmMainClose(file_context_, workspace_, workspace_)) return false;
    locks.UnlockProgramFile(program.program_path);
    return true;
}

// Returns true if the start-up got to its end, and false if the command-line step answered false
// or a failure cut it short. Entering the application's main event loop is left to the caller.
bool Application::Main(int argc, const char* const* argv) {
    // A filter on the application object sees the events of the objects in its thread before they
    // do, so it is set before the main window is made; without an application object the step is
    // skipped.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(&windows_on_screen_);
    const auto start_up = [&] {
        ResetSessionFlags(session);
        // Read before the steps that depend on the settings: the language offset on the next line,
        // and later the line settings that ApplyCommSettings gives the link.
        ReadConfigIni(settings, program_folder_, messages_);
        texts.SetLanguageOffset(settings.language_offset);
        startup.program_start = std::chrono::system_clock::now();
        startup.decimal_separator = QLocale().decimalPoint().toStdString();
        help_ = std::make_unique<QtHelpService>(program_folder_ + "/PLINKHLPEN.chm", messages_);

        // Each step here needs the one before: the services take *help_, the main window is built
        // on the services, and the wiring below needs the main window. ConfirmClose is handed over
        // as a callback, so a request to close the window can lead back to this object.
        services_ = std::make_unique<MainWindowServices>(MainWindowServices{
            .session = session,
            .editor = editor,
            .store = store_,
            .help = *help_,
            .confirm_close = [this] { return ConfirmClose(); },
            // The run ends by leaving the event loop, so that everything owned here is destroyed.
            .end_process = [] { QCoreApplication::exit(0); }});
        main_window_ = std::make_unique<plinkqv::MainWindow>(*services_);
        block_dialogs_ = std::make_unique<BlockDialogs>(
            block_services_,
            BlockWindowServices{
                .metrics = metrics_, .help = help_.get(), .local_clock = &local_clock_},
            options_.run_modal, [this]() -> QWidget* { return main_window_.get(); });
        workspace_.SetBlockDialogs(block_dialogs_.get());
        // The child windows do not exist yet, so their places are null; CreateChildWindows calls
        // this again with all four. Until then the workspace has to do without them.
        workspace_.SetWindows(main_window_.get(), nullptr, nullptr, nullptr);
        WireMenuCommands(*main_window_, commands_);
        WireDeviceCommands(*main_window_, device_services_);
        qt_messages_.SetParent(main_window_.get());
        // Assigned into the existing object, as file_context_ was tied to it in the constructor
        // unless the options named another chooser; it now has the main window as parent.
        qt_files_ = QtFileChooser(main_window_.get());

        // Comes before the main window is shown, so a false answer ends the start-up without the
        // language question or the splash.
        if (!OpenCommandLineFile(file_context_, CommandLineProgram(argc, argv))) return false;
        session.docked_layout = true;

        LanguageChoiceServices language{
            .settings = settings,
            .texts = texts,
            .program_folder = program_folder_,
            .messages = messages_,
            .apply_comm_settings =
                [this](const ApplicationSettings&) { return ApplyCommSettings(); },
            .metrics = metrics_,
            .qt_translations = qt_translations_};
        // The display's DPI before the first window: the language dialog of a first run, which
        // comes before the splash, keeps its design size in device pixels too.
        MeasureDpi(metrics_, display_source_);
        // The callback refers to the local language services, so LoadWindow must call it during
        // the start-up and not keep it for later.
        main_window_->LoadWindow([this, &language](QWidget* window) {
            AskLanguageThenLocalize(window, language,
                                    [this](LanguageDialog& dialog) { commands_.RunModal(dialog); });
        });
        startup.dst_settings.fill("0");
        startup.status_bar_offset = main_window_->StatusBarOffsetTwips(metrics_);
        main_window_->show();
        main_window_->LoadViewMode();

        // The splash closes itself after four seconds, or at a click or key.
        SplashWindow splash(texts, metrics_, display_source_, main_window_.get(),
                            main_window_.get());
        commands_.RunModal(splash);

        // The editor's load gives the link its line settings; a text the port cannot take is
        // shown, and the link keeps 9600,N,8,1.
        if (std::optional<std::string> error = ApplyCommSettings())
            messages_.Show(*error, MsgIcon::Critical, MsgButtons::Ok);
        // The order matters: workspace_ gets the child windows in CreateChildWindows, the program
        // is loaded through workspace_, and the editor's FinishLoad comes after that. The caption
        // follows, because it is made from the loaded program.
        CreateChildWindows();
        LoadStartupProgram(file_context_, workspace_);
        editor_window_->FinishLoad();
        workspace_.SetCaption(MainCaption(program));
        workspace_.ShowModelName();
        main_window_->ArrangeChildWindows(metrics_);
        main_window_->ArrangeChildWindows(metrics_);
        // The first contact cell selected, the toolbox open on its inputs.
        workspace_.SelectFirstContact();
        workspace_.OpenToolboxOnInputs();
        return true;
    };
    // Set only when start_up returns; a failure part-way leaves it false, so a failure and a false
    // answer from the command-line step look the same to the caller.
    bool started = false;
    ReportHandlerFailure([&] { started = start_up(); },
                         [this](const char* description) {
                             messages_.Show(description, MsgIcon::Critical, MsgButtons::Ok);
                         });
    return started;
}

// Makes the editor, the error list and the toolbox, then registers them, connects the activation
// signal, loads all three and shows them. The windows reach each other's frames through callbacks
// that look them up in main when called, so the editor can be built before the other two exist.
// Here main stands for *main_window_, not for a local object, so lambdas that capture it by
// reference remain valid after this function, as long as the main window lives.
void Application::CreateChildWindows() {
    plinkqv::MainWindow& main = *main_window_;
    auto* editor_window = editor_window_ = new LadderEditorWindow(EditorWindowParts{
        .editor = workspace_.Editor(),
        .metrics = metrics_,
        .display = display_source_,
        .EditMenu = main.EditMenu,
        .CellItems = main.CellItems,
        .error_list_visible =
            [&main] { return main.ShownFrameOf(main.error_list_window) != nullptr; },
        .error_list_frame = [&main] { return main.FrameOf(main.error_list_window); },
        .open_toolbox_left = [&main]() -> std::optional<int> {
            // A hidden or absent toolbox gives nullopt, which is not the same as 0, a toolbox at
            // the left edge. The position is in pixels, while main_height and client_width are
            // converted to twips.
            if (QWidget* toolbox = main.ShownFrameOf(main.toolbox_window)) return toolbox->x();
            return std::nullopt;
        },
        .main_height =
            [this, &main] { return PixelsToDesignTwips(main.height(), DesignRatioOf(metrics_).y); },
        .docked_layout = [this] { return session.docked_layout; },
        .edit_actions = {.CellItemsSeparator = main.CellItemsSeparator,
                         .EditCutItem = main.EditCutItem,
                         .EditCopyItem = main.EditCopyItem,
                         .EditPasteItem = main.EditPasteItem,
                         .EditFindItem = main.EditFindItem,
                         .toolbarCut = main.toolbarButtons[ToolbarButton::Cut],
                         .toolbarCopy = main.toolbarButtons[ToolbarButton::Copy],
                         .toolbarPaste = main.toolbarButtons[ToolbarButton::Paste],
                         .toolbarFind = main.toolbarButtons[ToolbarButton::Find]},
        .load_file = [this](const std::string& file) { LoadFile(file_context_, workspace_, file); },
        .print_footer = &workspace_});
    auto* error_list = new ErrorListWindow(
        ErrorWindowParts{.list = errors,
                         .texts = texts,
                         .metrics = metrics_,
                         .ViewProgramErrorsItem = main.ViewProgramErrorsItem,
                         .docked_layout = session.docked_layout,
                         .editor_frame = [&main] { return main.FrameOf(main.editor_window); }});
    auto* toolbox_window = new ToolboxWindow(ToolboxWindowParts{
        .editor = workspace_.Editor(),
        .texts = texts,
        .metrics = metrics_,
        .ViewFunctionToolboxItem = main.ViewFunctionToolboxItem,
        .docked_layout = session.docked_layout,
        .editor_frame = [&main] { return main.FrameOf(main.editor_window); },
        .client_width =
            [this, &main] {
                // The viewport is the part of the child area inside its frame and scroll bars.
                // Width goes with the x ratio and height with the y ratio, both worked out from
                // the metrics at each call.
                return PixelsToDesignTwips(main.mdiArea->viewport()->width(),
                                           DesignRatioOf(metrics_).x);
            },
        .main_height =
            [this, &main] { return PixelsToDesignTwips(main.height(), DesignRatioOf(metrics_).y); },
        .activate_editor = [editor_window] { editor_window->Form_Activate(); }});
    // Both registrations come before the Load calls below, since the callbacks given to the
    // windows find their frames through main.
    main.SetChildWindows(editor_window, error_list, toolbox_window);
    workspace_.SetWindows(&main, editor_window, error_list, toolbox_window);
    // The editor acts on its activation and deactivation in the child area.
    activation_ =
        QObject::connect(main.mdiArea, &QMdiArea::subWindowActivated, editor_window,
                         [editor_window, &main,
                          last = static_cast<QMdiSubWindow*>(nullptr)](QMdiSubWindow* now) mutable {
                             QMdiSubWindow* frame = main.SubWindowOf(editor_window);
                             // The two flags say whether the editor was active before the signal
                             // and whether it is now: going from the toolbox to the editor gives
                             // false and true, from the editor to the error list true and false.
                             // Qt sends null when no child window is active, which counts as
                             // leaving the editor.
                             switch (EditorActivationChange(last == frame, now == frame)) {
                             case EditorActivationStep::Activate:
                                 editor_window->Form_Activate();
                                 break;
                             case EditorActivationStep::Deactivate:
                                 editor_window->Form_Deactivate();
                                 break;
                             case EditorActivationStep::None: break;
                             }
                             // Kept inside the mutable lambda from one signal to the next. It is
                             // compared but not dereferenced, so the frame it names need not exist
                             // any more.
                             last = now;
                         });
    // All three are loaded before the first is shown, and the signal is already connected, so an
    // activation caused by showing reaches the editor after its load.
    editor_window->Load();
    toolbox_window->Load();
    error_list->Load();
    // The casts give the braced list one element type, which the loop needs.
    for (QWidget* child : {static_cast<QWidget*>(editor_window), static_cast<QWidget*>(error_list),
                           static_cast<QWidget*>(toolbox_window)})
        child->show();
}

}  // namespace plinkqv
