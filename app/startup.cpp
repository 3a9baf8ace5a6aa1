#include "app/startup.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "app/frm_main.h"
#include "app/opening_form.h"
#include "app/main_window_logic.h"
#include "platform/program_folder.h"

namespace plinkqv {
namespace {

// A child window that a later part of the program fills in.
QWidget* MakeChildWindow(const char* name, const char* title, int width_twips, int height_twips) {
    auto* window = new QFrame;
    window->setFrameShape(QFrame::Box);
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->resize(width_twips / kTwipsPerPixel, height_twips / kTwipsPerPixel);
    return window;
}

}  // namespace

Application::Application() : Application(Options{}) {}

Application::Application(Options options)
    : options_(std::move(options)),
      program_folder_(ProgramFolder()),
      messages_(options_.messages ? *options_.messages : qt_messages_),
      file_context_{program, session, startup, locks, messages_, files_, 0, program_folder_} {}

Application::~Application() = default;

bool Application::Main(int argc, const char* const* argv) {
    try {
        ResetSessionFlags(session);
        ReadConfigIni(settings, program_folder_, messages_);
        file_context_.language_offset = settings.gintLanguageOffset;
        startup.gdteProgramStart = std::chrono::system_clock::now();
        startup.gstrDecimalSeparator = QLocale().decimalPoint().toStdString();
        help_ = std::make_unique<QtHelpService>(program_folder_ + "/PLINKHLPEN.chm", messages_);

        services_ = std::make_unique<MainWindowServices>(
            MainWindowServices{file_context_, settings, store_, *help_, mail_, network, metrics_, display_,
                               [] { std::exit(0); }, options_.run_modal});
        gfrmMain = std::make_unique<frmMain>(*services_);
        qt_messages_.SetParent(gfrmMain.get());
        files_ = QtFileChooser(gfrmMain.get());

        if (!OpenCommandLineFile(file_context_, CommandLineProgram(argc, argv))) return false;
        session.gblnDockedLayout = true;

        gfrmMain->LoadWindow();
        gfrmMain->show();
        gfrmMain->LoadViewMode();

        // The splash closes itself after four seconds, or at a click or key.
        opening_form splash(settings.gintLanguageOffset, metrics_, display_, gfrmMain.get(), gfrmMain.get());
        if (options_.run_modal) options_.run_modal(splash);
        else splash.exec();

        CreateChildWindows();
        LoadStartupProgram(file_context_, *gfrmMain);
        gfrmMain->SetCaption(MainCaption(program));
        gfrmMain->ShowModelName();
        gfrmMain->ArrangeChildWindows();
        gfrmMain->ArrangeChildWindows();
        // The first contact cell selected, the toolbox open on its inputs.
        gfrmMain->SelectFirstContact();
        gfrmMain->OpenToolboxOnInputs();
        return true;
    } catch (const std::exception& error) {
        messages_.Show(error.what(), MsgIcon::Critical, MsgButtons::Ok);
        return false;
    }
}

void Application::CreateChildWindows() {
    QWidget* form1 = MakeChildWindow("Form1", "", 15045, 9225);
    QWidget* errors = MakeChildWindow("error_form", "Program Errors", 11025, 1170);
    QWidget* form2 = MakeChildWindow("Form2", "", 4200, 9225);
    form2->setProperty("categoryBarWidth", 600);
    gfrmMain->SetChildWindows(form1, errors, form2);
    for (QWidget* child : {form1, errors, form2}) child->show();
    gfrmMain->mnuViewFuncSelector->setChecked(true);
}

}  // namespace plinkqv
