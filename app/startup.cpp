/*
 * Owns the program's long-lived objects and brings them up in a fixed order. Main reads the
 * configuration, builds the main window, opens the command-line file, settles the language, shows
 * the window and the splash, and only then creates the child windows and loads the program into
 * them. The workspace is the link between commands and windows, so it is told of the windows
 * twice: first the main window alone, later with its children. A failure on the way makes Main
 * return false.
 */
#include "app/startup.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "app/frm_main.h"
#include "app/language_step.h"
#include "app/main_window_logic.h"
#include "app/opening_form.h"
#include "platform/program_folder.h"
#include "platform/twips.h"

namespace plinkqv {
namespace {

// A child window that a later part of the program fills in.
QWidget* MakeChildWindow(const char* name, const char* title, int width_twips, int height_twips) {
    // Created without a parent, so the caller has to pass the window on to an owner.
    auto* window = new QFrame;
    window->setFrameShape(QFrame::Box);
    window->setObjectName(name);
    window->setWindowTitle(title);
    // Makes Qt fill the frame with the palette's Window colour, which is set to white below.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->resize(TwipsToPixelsTruncated(width_twips), TwipsToPixelsTruncated(height_twips));
    return window;
}

}  // namespace

Application::Application() : Application(Options{}) {}

// Members are initialised in the order of their declaration, not of this list. options_,
// program_folder_ and messages_ must therefore stay declared ahead of the members that are built
// from them.
Application::Application(Options options)
    : options_(std::move(options)),
      program_folder_(ProgramFolder()),
      messages_(options_.messages ? *options_.messages : qt_messages_),
      file_context_{program, session,        startup,
                    locks,   messages_,      options_.files ? *options_.files : qt_files_,
                    texts,   program_folder_},
      undo_(ClassUndoRedo::ForThisProcess(messages_, texts)),
      workspace_({program, session, locks, editor, *undo_, messages_, texts}),
      commands_{file_context_, settings, workspace_, mail_,
                network,       metrics_, display_,   options_.run_modal} {}

// Defined here rather than in the header, where frmMain is only declared: unique_ptr needs the
// complete type to delete it.
Application::~Application() = default;

bool Application::ConfirmClose() {
    // On a refusal the program stays open, so its lock must stay held as well.
    if (!ConfirmMainClose(file_context_, workspace_)) return false;
    locks.UnlockProgramFile(program.gstrProgramPath);
    return true;
}

bool Application::Main(int argc, const char* const* argv) {
    try {
        ResetSessionFlags(session);
        ReadConfigIni(settings, program_folder_, messages_);
        // Needs the configuration read just before, since the language offset comes from it.
        texts.SetLanguageOffset(settings.gintLanguageOffset);
        startup.gdteProgramStart = std::chrono::system_clock::now();
        startup.gstrDecimalSeparator = QLocale().decimalPoint().toStdString();
        help_ = std::make_unique<QtHelpService>(program_folder_ + "/PLINKHLPEN.chm", messages_);

        services_ = std::make_unique<MainWindowServices>(MainWindowServices{
            session, store_, *help_, [this] { return ConfirmClose(); },
            // The run ends by leaving the event loop, so that everything owned here is destroyed.
            [] { QCoreApplication::exit(0); }});
        gfrmMain = std::make_unique<frmMain>(*services_);
        // The child windows do not exist yet; CreateChildWindows repeats this call with them.
        workspace_.SetWindows(gfrmMain.get(), nullptr, nullptr, nullptr);
        WireMenuCommands(*gfrmMain, commands_);
        qt_messages_.SetParent(gfrmMain.get());
        qt_files_ = QtFileChooser(gfrmMain.get());

        // A refused file ends the start before the main window has been shown.
        if (!OpenCommandLineFile(file_context_, CommandLineProgram(argc, argv))) return false;
        session.gblnDockedLayout = true;

        LanguageChoiceServices language{settings,  texts,   program_folder_,
                                        messages_, nullptr, metrics_};
        // The callback refers to the local variable language, so it must not be kept for use after
        // Main has returned.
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
        opening_form splash(texts, metrics_, display_, gfrmMain.get(), gfrmMain.get());
        commands_.RunModal(splash);

        // Has to precede the steps below, which reach the child windows through the workspace.
        CreateChildWindows();
        LoadStartupProgram(file_context_, workspace_);
        workspace_.SetCaption(MainCaption(program));
        workspace_.ShowModelName();
        gfrmMain->ArrangeChildWindows();
        gfrmMain->ArrangeChildWindows();
        // The first contact cell selected, the toolbox open on its inputs.
        workspace_.SelectFirstContact();
        workspace_.OpenToolboxOnInputs();
        return true;
    } catch (const std::exception& error) {
        // Turns an exception from any step above into a message and a false result, so that it
        // does not leave Main.
        messages_.Show(error.what(), MsgIcon::Critical, MsgButtons::Ok);
        return false;
    }
}

void Application::CreateChildWindows() {
    QWidget* form1 = MakeChildWindow("Form1", "", 15045, 9225);
    QWidget* errors = MakeChildWindow("error_form", "Program Errors", 11025, 1170);
    QWidget* form2 = MakeChildWindow("Form2", "", 4200, 9225);
    // Carried as a dynamic property, because the window is a plain QFrame without a member for it.
    form2->setProperty("categoryBarWidth", 600);
    gfrmMain->SetChildWindows(form1, errors, form2);
    workspace_.SetWindows(gfrmMain.get(), form1, errors, form2);
    for (QWidget* child : {form1, errors, form2}) child->show();
    // setChecked emits toggled but not triggered, so the tick appears without running a handler
    // connected to triggered.
    gfrmMain->mnuViewFuncSelector->setChecked(true);
}

}  // namespace plinkqv
