/*
 * Tests the main window with its commands wired, from single menu items up to a started program.
 * MainWindowFixture builds the window by hand, with recorders in place of help, message boxes and
 * modal dialogs; the start-up tests instead create an Application, point it at a scratch folder
 * through environment variables and call Main with a command line. The variables have to be set
 * before Main runs. Results are read from the widgets, the recorders, the settings store and the
 * files left in the folder.
 */
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <set>

#include "app/program_reset.h"
#include "app/ui/language_step.h"
#include "app/ui/main_window.h"
#include "app/ui/menu_commands.h"
#include "app/ui/startup.h"
#include "app/ui/workspace.h"
#include "document/program_text_file.h"
#include "link/ui/port_settings_dialog.h"
#include "localization/ui/localize_form.h"
#include "platform/recording_message_service.h"
#include "tests/app/editor_session.h"
#include "tests/app/file_context_fixture.h"
#include "tests/support/fakes.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/test_support.h"

using namespace plinkqv;

namespace {

// Keeps the requested topic ids in order and opens nothing. The list grows through a test, so
// later checks compare it with the earlier ids included.
struct RecordingHelp : HelpService {
    std::vector<int> shown;
    void ShowHelp(int id) override { shown.push_back(id); }
};

// Everything a main window needs, owned by the test, wired as the program wires it.
struct MainWindowFixture : test::FileContextParts {
    // Members are built top to bottom, after the base with the document, session and messages.
    // What a member refers to has to stand above it; the window, built after its services, is also
    // destroyed before them.
    ApplicationSettings settings;
    MemorySettingsStore store;
    RecordingHelp help;
    test::RecordingMailComposer mail;
    // Counts how often the window asked for the process to end; the test process itself goes on.
    int ended = 0;
    CompiledNetwork network;
    ScreenMetrics metrics;
    FixedDisplayMetrics display{768, 96, 96};
    // Object names of the dialogs that were to run modally. The callback does not show them, so a
    // command continues as if the user had given no answer.
    std::vector<QString> modal_dialogs;
    EditorState editor;
    UndoRedoStore undo{folder.path(), messages, texts};
    Workspace workspace{{.files = context, .editor = editor, .undo = undo}};
    // run_modal and the two callbacks in the services below capture this, so a fixture must stay
    // where it was built and not be copied or moved.
    CommandContext commands{
        .files = context,
        .settings = settings,
        .workspace = workspace,
        .mail = mail,
        .network = network,
        .metrics = metrics,
        .display = display,
        .run_modal = [this](QDialog& dialog) { modal_dialogs.push_back(dialog.objectName()); }};
    // The workspace is handed to the close question twice, once for each of the two roles it takes
    // there.
    MainWindowServices services{
        .session = session,
        .editor = editor,
        .store = store,
        .help = help,
        .confirm_close = [this] { return ConfirmMainClose(context, workspace, workspace); },
        .end_process = [this] { ++ended; }};
    MainWindow window{services};
    QtTranslations qt_translations;
    LanguageChoiceServices language{.settings = settings,
                                    .texts = texts,
                                    .program_folder = folder.path(),
                                    .messages = messages,
                                    .apply_comm_settings = nullptr,
                                    .metrics = metrics,
                                    .qt_translations = qt_translations};

    // Marks the language question as answered, so a test that wants it must clear the mark, and
    // wires the menu commands last, once the document and workspace are ready. Child windows are
    // left out (null) and added by the tests that need them.
    MainWindowFixture() {
        settings.language_dialog_shown = 1;
        ResetToNewProgram(program);
        workspace.SetWindows(&window, nullptr, nullptr, nullptr);
        WireMenuCommands(window, commands);
    }

    // The main window's load with the program's language step.
    void LoadWindow() {
        // The window runs this step during its load: it asks for the language if that is still
        // unanswered, then replaces the ids with texts. The dialog goes through RunModal, which
        // here ends in recording its name.
        window.LoadWindow([this](QWidget* w) {
            AskLanguageThenLocalize(w, language,
                                    [this](LanguageDialog& d) { commands.RunModal(d); });
        });
    }
};

// A scratch program folder for a started program, its settings store inside, and the settings
// for its Config.ini: the defaults, with the language question answered.
struct StartupFolder {
    // Both members are constructed before this body runs, though they are declared below it. The
    // variables stay set for the whole process, so a test that starts a program has to set them to
    // its own folder.
    StartupFolder() {
        qputenv("PLINKQV_PROGRAM_FOLDER", folder.path().c_str());
        qputenv("XDG_CONFIG_HOME", folder.path().c_str());
        // The folder has no Config.ini yet, and reading a missing file raises a message box. It is
        // caught here so that the test's own recorder starts empty.
        RecordingMessageService ignored;
        ReadConfigIni(stored, folder.path(), ignored);  // the defaults
        stored.language_dialog_shown = 1;
    }
    test::ScratchFolder folder;
    ApplicationSettings stored;
};

// Collects the enabled state by object name over the whole object tree. Actions without a name
// could not be told apart in the map and are left out.
std::map<QString, bool> EnabledStates(MainWindow& window) {
    std::map<QString, bool> states;
    for (QAction* action : window.findChildren<QAction*>())
        if (!action->objectName().isEmpty()) states[action->objectName()] = action->isEnabled();
    return states;
}

}  // namespace

class FrmMainTest : public QObject {
    Q_OBJECT
private slots:
    void menuTreeShortcutsAndStartStates() {
        MainWindowFixture f;
        MainWindow& w = f.window;
        QCOMPARE(w.windowTitle(), QString("P-LINK QV"));
        const std::pair<QAction*, const char*> shortcuts[] = {
            {w.FileNewItem, "Ctrl+N"},         {w.FileOpenItem, "Ctrl+O"},
            {w.FileSaveItem, "Ctrl+S"},        {w.FileExitItem, "Ctrl+Q"},
            {w.EditCutItem, "Ctrl+X"},         {w.EditCopyItem, "Ctrl+C"},
            {w.EditPasteItem, "Ctrl+V"},       {w.EditUndoItem, "Ctrl+Z"},
            {w.EditRedoItem, "Ctrl+Y"},        {w.EditFindItem, "Ctrl+F"},
            {w.SimulateWithPcItem, "F5"},      {w.SimulateWithDeviceItem, "Ctrl+F5"},
            {w.SimulationStopItem, "Shift+F5"}};
        for (const auto& [action, keys] : shortcuts)
            QCOMPARE(action->shortcut(), QKeySequence(keys));
        // With no simulation running, the commands that need one are off;
        // enableMainCommandsSwitchesExactlyItsItems checks that they come on.
        QVERIFY(!w.SimulationStopItem->isEnabled());
        QVERIFY(!w.toolbarButtons[ToolbarButton::SimulationEnd]->isEnabled());
        QVERIFY(!w.ViewTextDisplayItem->isEnabled());
        QVERIFY(w.ViewProgramErrorsItem->isChecked());
        QVERIFY(w.ViewToolbarItem->isChecked());
        QVERIFY(w.FileNewItem->isChecked());
        QVERIFY(!w.FileSaveAsBitmapItem->isVisible());
        for (QAction* item : w.CellItems) QVERIFY(!item->isVisible());
        // Captions and tooltips hold their string ids until the window is localised.
        QCOMPARE(w.FileMenu->menuAction()->text(), QString("101"));
        QCOMPARE(w.HelpAboutItem->text(), QString("243"));
        QCOMPARE(w.toolbarButtons[ToolbarButton::ClockTransfer]->property("tag").toString(),
                 QString("2015"));
        // The print button's menu has four entries, of which index 2 carries id 4144; the captions
        // test looks at the same entry after translation.
        QCOMPARE(w.toolbarPrintMenu->actions().size(), 4);
        QCOMPARE(w.toolbarPrintMenu->actions()[2]->property("tag").toString(), QString("4144"));
    }

    void captionsComeFromTheStringTableInEachLanguage() {
        struct Case {
            int offset;
            const char* file;
            const char* about;
            const char* new_tip;
        };
        // A null text skips the literal comparison, so the Polish row is checked only against the
        // string table, read with the same offset.
        const Case cases[] = {{0, "&File", "&About  P-LINK QV", "New"},
                              {900, "&Arquivo", nullptr, nullptr},
                              {1800, nullptr, nullptr, nullptr}};
        for (const Case& c : cases) {
            MainWindowFixture f;
            f.texts.SetLanguageOffset(c.offset);
            f.LoadWindow();
            QString file = f.window.FileMenu->menuAction()->text();
            QCOMPARE(file, LoadQText(101, c.offset));
            if (c.file) QCOMPARE(file, QString::fromUtf8(c.file));
            if (c.about) QCOMPARE(f.window.HelpAboutItem->text(), QString::fromUtf8(c.about));
            if (c.new_tip)
                QCOMPARE(f.window.toolbarButtons[ToolbarButton::New]->toolTip(),
                         QString::fromUtf8(c.new_tip));
            QCOMPARE(f.window.OptionsCommPortItem->text(), LoadQText(265, c.offset));
            QCOMPARE(f.window.toolbarPrintMenu->actions()[2]->text(), LoadQText(4144, c.offset));
            // Nothing that holds an id is left showing a bare number.
            for (QAction* action : f.window.findChildren<QAction*>()) {
                // toInt reports success only if the whole text is a number, so a caption with a
                // digit in it passes and a left-over "101" fails.
                bool number = false;
                action->text().toInt(&number);
                QVERIFY2(!number, qPrintable(action->objectName()));
            }
        }
    }

    void firstRunAsksTheLanguageBeforeLocalising() {
        MainWindowFixture f;
        // Undoes the fixture's answered mark; the language dialog must then be the only one asked
        // for during the load.
        f.settings.language_dialog_shown = 0;
        f.LoadWindow();
        QCOMPARE(f.modal_dialogs, std::vector<QString>{"frmSelectLanguage"});
        // About and the model selection each open one dialog, which makes three with the language
        // question.
        f.window.HelpAboutItem->trigger();
        f.window.ConfigModelItem->trigger();
        QCOMPARE(f.modal_dialogs.size(), 3u);
    }

    void enableMainCommandsSwitchesExactlyItsItems() {
        MainWindowFixture f;
        std::map<QString, bool> before = EnabledStates(f.window);
        f.window.EnableMainCommands(false);
        std::map<QString, bool> after = EnabledStates(f.window);
        // Holds the names whose state differs in either direction: most go off, but the text
        // display and the two simulation end commands come on. Comparing whole sets catches a
        // command switched by mistake as well as one forgotten.
        std::set<QString> changed;
        for (const auto& [name, enabled] : after)
            if (before[name] != enabled) changed.insert(name);
        const std::set<QString> expected = {"mnuFileNew",
                                            "mnuFileOpen",
                                            "mnuFileSave",
                                            "mnuFileSaveAs",
                                            "mnuPrint",
                                            "mnuFilePrintShort",
                                            "mnuFilePrintDetail",
                                            "mnuPrintParameters",
                                            "mnuPrintComments",
                                            "mnuFileSend",
                                            "mnuFileUpdateFirware",
                                            "toolbarMain_New",
                                            "toolbarMain_Open",
                                            "toolbarMain_Save",
                                            "toolbarMain_Print",
                                            "mnuEditCut",
                                            "mnuEditCopy",
                                            "mnuEditPaste",
                                            "toolbarMain_Cut",
                                            "toolbarMain_Copy",
                                            "toolbarMain_Paste",
                                            "mnuEditPrintFooter",
                                            "mnuViewFuncSelector",
                                            "mnuViewErrors",
                                            "mnuViewToolbar",
                                            "mnuConfigModel",
                                            "mnuConfigDeviceUtilities",
                                            "mnuSimulateWithPC",
                                            "mnuSimulateWithPLC",
                                            "toolbarMain_SimulationWithPC",
                                            "toolbarMain_SimulationWithPLC",
                                            "mnuTransferProg",
                                            "mnuTransferDeviceClock",
                                            "toolbarMain_Transfer",
                                            "toolbarMain_ClockTransfer",
                                            "mnuOptionCommPort",
                                            "mnuOptionDevSim",
                                            "mnuOptionUSBDrv",
                                            "mnuViewTextDisplay",
                                            "mnuSimulationEnd",
                                            "toolbarMain_SimulationEnd"};
        QCOMPARE(changed, expected);
        QVERIFY(f.window.SimulationStopItem->isEnabled());
        QVERIFY(f.window.EditUndoItem->isEnabled());
        QVERIFY(f.window.HelpContentsItem->isEnabled());
        f.window.EnableMainCommands(true);
        // Switching back must restore the start state exactly, including the commands that were
        // off.
        QCOMPARE(EnabledStates(f.window), before);
    }

    void viewModeFollowsTheStore() {
        MainWindowFixture f;
        f.store.SaveSetting("Startup", "ViewMode", "7");
        f.window.LoadViewMode();
        QVERIFY(f.window.EditModeItems[0]->isChecked());
        // trigger() acts like a click: the mark moves from style 0 to style 2 and the store is
        // written at once, without waiting for the window to close.
        f.window.EditModeItems[2]->trigger();
        QCOMPARE(f.window.ViewMode(), 2);
        QVERIFY(!f.window.EditModeItems[0]->isChecked());
        QCOMPARE(f.store.values["Startup/ViewMode"], std::string("2"));
        // With no mark the editor draws the electrical style, and that is the style stored.
        for (QAction* item : f.window.EditModeItems) item->setChecked(false);
        QCOMPARE(f.window.ViewMode(), 2);
    }

    // Every button of ToolbarButton is on the started program's bar, in the enum's order and
    // named by its key, and the bar has no other.
    void everyToolbarButtonExistsAfterStartUp() {
        test::Session s;
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        QList<QAction*> on_bar;
        for (QAction* action : main.toolbarMain->actions())
            if (!action->isSeparator()) on_bar << action;
        // Separators were skipped, so a surplus button shows up here as a wrong count before the
        // loop compares position by position.
        QCOMPARE(on_bar.size(), qsizetype(kToolbarButtonCount));
        for (size_t i = 0; i < kToolbarButtonCount; ++i) {
            const auto button = static_cast<ToolbarButton>(i);
            const QString name = QString("toolbarMain_") + ToolbarButtonKey(button);
            QAction* action = main.toolbarButtons[button];
            QVERIFY2(action, qPrintable(name));
            QCOMPARE(action->objectName(), name);
            QCOMPARE(on_bar[qsizetype(i)], action);
        }
    }

    void closeWritesTheWorkingCopyAndThePlacement() {
        MainWindowFixture f;
        f.LoadWindow();
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // The document is unmodified, so no answer has to be scripted. Once confirm_close agrees,
        // def.txt and the placement must be there and end_process must have been called exactly
        // once.
        f.window.close();
        QCOMPARE(f.ended, 1);
        QVERIFY(QFile::exists(QString::fromStdString(f.folder.File("def.txt"))));
        QVERIFY(f.store.values.count("Settings/MainWidth"));
    }

    void closeCancelledKeepsRunning() {
        MainWindowFixture f;
        f.window.show();
        f.session.program_modified = true;
        // Scripted before the close, since the question about the modified program comes up inside
        // it. Cancel makes confirm_close refuse: the process is not ended, the window stays and
        // def.txt is not written.
        f.messages.Script({MsgAnswer::Cancel});
        f.window.close();
        QCOMPARE(f.ended, 0);
        QVERIFY(f.window.isVisible());
        QVERIFY(!QFile::exists(QString::fromStdString(f.folder.File("def.txt"))));
    }

    void minimisedCloseKeepsThePreviousPlacement() {
        MainWindowFixture f;
        f.window.show();
        f.window.showMinimized();
        QCloseEvent event;
        // The close event is delivered directly to the minimised window. The process is still
        // ended, but no placement is stored, so one saved earlier would stay as it was.
        QCoreApplication::sendEvent(&f.window, &event);
        QCOMPARE(f.ended, 1);
        QVERIFY(!f.store.values.count("Settings/MainWidth"));
    }

    void findNumBlocksUsedSharesTheCompilersSplit() {
        MainWindowFixture f;
        // The document is empty, so the result is false, yet x.txt is written all the same.
        QVERIFY(!FindNumBlocksUsed(f.commands));
        QVERIFY(QFile::exists(QString::fromStdString(f.folder.File("x.txt"))));
        const uint8_t line[12] = {'I', 210, 133, 133,           133, 133,
                                  133, 133, 133, CoilContactor, 'Q', 210};
        for (int rung : {3, 7})
            std::copy(std::begin(line), std::end(line), f.program.ladder_cells.begin() + rung * 12);
        QVERIFY(FindNumBlocksUsed(f.commands));
        QCOMPARE(f.network.rung_count, 2);
        QCOMPARE(f.network.rung_first_line[1], 7);
    }

    void usbDriverCommandRecordsItsRunInConfigIni() {
        MainWindowFixture f;
        f.window.OptionsUsbDriversItem->trigger();
        QCOMPARE(f.messages.messages.size(), size_t(1));
        QCOMPARE(f.settings.usb_driver_installed, int16_t(1));
        std::string text = test::ReadBytes(f.folder.File("Config.ini"));
        QVERIFY(text.find("Value:= 1\r\n") != std::string::npos);
    }

    // The window only forwards: on its own (no commands wired) its items change no setting, no
    // session flag and no file.
    void aWindowAloneWritesNeitherConfigIniNorSessionFlags() {
        test::ScratchFolder folder;
        SessionFlags session;
        // Set so that the stop command would have something to clear; the check below wants it
        // still true.
        session.simulation_running = true;
        MemorySettingsStore store;
        RecordingHelp help;
        EditorState editor;
        MainWindowServices services{.session = session,
                                    .editor = editor,
                                    .store = store,
                                    .help = help,
                                    .confirm_close = [] { return true; },
                                    .end_process = [] {}};
        MainWindow window(services);
        for (QAction* item : {window.OptionsUsbDriversItem, window.SimulationStopItem,
                              window.ConfigModelItem, window.FileNewItem, window.FileSaveItem})
            item->trigger();
        QVERIFY(session.simulation_running);
        QVERIFY(!session.abort_comm && !session.program_modified);
        QVERIFY(QDir(QString::fromStdString(folder.path())).isEmpty());
    }

    // Exit leaves the event loop; the program's objects are destroyed on the way out of main, so
    // the undo store's private folder goes with them.
    void aNormalExitRemovesTheUndoStoresFolder() {
        test::ScratchFolder folder;
        qputenv("PLINKQV_PROGRAM_FOLDER", folder.path().c_str());
        qputenv("XDG_CONFIG_HOME", folder.path().c_str());
        qputenv("XDG_RUNTIME_DIR", folder.path().c_str());
        RecordingMessageService messages;
        std::string undo_folder;
        // Starts at -1 so that the 0 checked at the end must have come from the event loop.
        int exit_code = -1;
        {
            // The block bounds the program's life: its destructor runs at the closing brace, and
            // only after that is the undo folder expected to be gone. The path is therefore copied
            // out while the program still exists.
            Application program({.messages = &messages, .run_modal = [](QDialog&) {}});
            const char* argv[] = {"plinkqv"};
            QVERIFY(program.Main(1, argv));
            undo_folder = program.UndoStore().BaseFolder();
            QVERIFY(!undo_folder.empty() && QDir(QString::fromStdString(undo_folder)).exists());
            // Main only starts the program; the test runs the loop itself. The exit is queued to
            // fire once the loop turns, because exec() blocks and a trigger before it would come
            // too early.
            QTimer::singleShot(0, program.MainWindow()->FileExitItem, &QAction::trigger);
            exit_code = QCoreApplication::exec();
            QVERIFY(!program.MainWindow()->isVisible());
        }
        QCOMPARE(exit_code, 0);
        QVERIFY(!QDir(QString::fromStdString(undo_folder)).exists());
    }

    void helpOpensAtTheWindowsOrTheHighlightedItemsContextId() {
        MainWindowFixture f;
        f.LoadWindow();
        QTest::keyClick(&f.window, Qt::Key_F1);
        QCOMPARE(f.help.shown, std::vector<int>{10});
        // A highlighted menu item wins over the window's topic 10: this item has 250.
        f.window.SimulationMenu->setActiveAction(f.window.SimulateWithPcItem);
        QTest::keyClick(f.window.SimulationMenu, Qt::Key_F1);
        QCOMPARE(f.help.shown, (std::vector<int>{10, 250}));
        QCOMPARE(MainWindow::HelpContextIdOf(f.window.PrintProgramInShortItem), 310);

        // A child window with a topic of its own that has the focus gives its topic.
        auto* child = new QLineEdit;
        MainWindow::SetHelpContextId(child, 70);
        f.window.SetChildWindows(child, nullptr, nullptr);
        f.window.show();
        // The topic is taken from the child with the focus, so the window is shown and the child
        // focused before F1 is sent.
        child->setFocus();
        QTest::keyClick(child, Qt::Key_F1);
        QCOMPARE(f.help.shown, (std::vector<int>{10, 250, 70}));
    }

    void newShowsTheErrorListAndTheToolbox() {
        MainWindowFixture f;
        auto* editor = new QWidget;
        auto* errors = new QWidget;
        auto* toolbox = new QWidget;
        editor->resize(400, 300);
        errors->resize(300, 60);
        toolbox->resize(200, 300);
        // The child area puts each widget in a frame and takes it over, so they are created with
        // new and not deleted here.
        f.window.SetChildWindows(editor, errors, toolbox);
        f.window.show();
        // Switched off first, so that the marks and the visible frames below must be the work of
        // FileNew.
        f.window.ViewProgramErrorsItem->setChecked(false);
        f.window.ViewFunctionToolboxItem->setChecked(false);
        f.workspace.SetWindows(&f.window, nullptr, errors, nullptr);
        FileNew(f.context, f.workspace, f.workspace);
        QVERIFY(f.window.ViewProgramErrorsItem->isChecked());
        QVERIFY(f.window.ViewFunctionToolboxItem->isChecked());
        // parentWidget() is the frame in the child area, and the frame is what gets shown or
        // hidden.
        QVERIFY(errors->parentWidget()->isVisible());
        QVERIFY(toolbox->parentWidget()->isVisible());
        // A new program has no path yet, hence the empty second pair of brackets.
        QCOMPARE(f.window.windowTitle(), QString("P-LINK QV      ( Untitled.q64 )  (  )"));
    }

    // A child window is placed, shown and hidden by its frame in the child area; a window outside
    // the area by itself; a hidden frame is no shown one.
    void childWindowsAreReachedThroughTheirFrames() {
        MainWindowFixture f;
        auto* editor = new QWidget;
        auto* errors = new QWidget;
        auto* toolbox = new QWidget;
        f.window.SetChildWindows(editor, errors, toolbox);
        f.window.show();
        QWidget outside;
        QVERIFY(f.window.SubWindowOf(editor) != nullptr);
        f.window.SubWindowOf(errors)->hide();
        struct Case {
            QWidget* child;
            QWidget* frame;
            QWidget* shown;
        };
        // FrameOf answers whether or not the frame is visible; ShownFrameOf gives null for the
        // hidden error list and for the outside window, which has not been shown yet.
        const Case cases[] = {
            {nullptr, nullptr, nullptr},
            {editor, f.window.SubWindowOf(editor), f.window.SubWindowOf(editor)},
            {errors, f.window.SubWindowOf(errors), nullptr},
            {&outside, &outside, nullptr},
        };
        for (const Case& c : cases) {
            QCOMPARE(f.window.FrameOf(c.child), c.frame);
            QCOMPARE(f.window.ShownFrameOf(c.child), c.shown);
        }
        // Once visible, a window outside the child area is its own shown frame.
        outside.show();
        QCOMPARE(f.window.ShownFrameOf(&outside), &outside);
    }

    void startupEndsWhenAnotherInstanceHoldsTheFile() {
        test::ScratchFolder folder;
        qputenv("PLINKQV_PROGRAM_FOLDER", folder.path().c_str());
        qputenv("XDG_CONFIG_HOME", folder.path().c_str());
        std::string held = folder.File("plant.q64");
        // A second lock object in the same process plays the other instance; it must keep the lock
        // until Main has tried the file.
        ProgramLockFile other_instance;
        QVERIFY(other_instance.LockCommandLineFile(held));
        RecordingMessageService messages;
        Application program({.messages = &messages, .run_modal = [](QDialog&) {}});
        // The path is passed in quotation marks and still has to match the locked file.
        std::string argument = "\"" + held + "\"";
        const char* argv[] = {"plinkqv", argument.c_str()};
        QVERIFY(!program.Main(2, argv));
        QVERIFY(!program.MainWindow()->isVisible());
        // The last box is the one wanted, because the folder holds no Config.ini and that is
        // reported earlier.
        QCOMPARE(messages.messages.back().text, std::string("File already Opened!"));
        QCOMPARE(messages.messages.back().icon, MsgIcon::Warning);
    }

    // The link takes the line settings of Config.ini at start-up and again after every rewrite,
    // here the one of Options > Comm Port.
    void startupAndEveryConfigIniRewriteGiveTheLinkItsLineSettings() {
        StartupFolder start;
        const test::ScratchFolder& folder = start.folder;
        ApplicationSettings& stored = start.stored;
        RecordingMessageService messages;
        stored.comm_port = kCommPortUsbCable;
        stored.baud_rate_index = 2;
        stored.baud_rate = "2400";
        stored.parity_index = 1;
        stored.parity = "EVEN";
        stored.stop_bit_index = 1;
        stored.stop_bit = "2";
        // The file must be complete before Main reads it. Having a Config.ini at all also means no
        // box about a missing one, which is checked below.
        test::WriteBytes(folder.File("Config.ini"), ConfigIniText(stored));
        int port_dialogs = 0;
        // The splash comes through this callback too, so the cast picks out the port dialog and
        // lets the rest pass unanswered. Index 3 is 1200 baud and parity index 0 is none, as the
        // checks after the click show.
        Application program({.messages = &messages, .run_modal = [&port_dialogs](QDialog& dialog) {
                                 auto* form = qobject_cast<PortSettingsDialog*>(&dialog);
                                 if (!form) return;
                                 ++port_dialogs;
                                 form->show();
                                 form->BaudList->setCurrentIndex(3);
                                 form->ParityList->setCurrentIndex(0);
                                 form->OkButton->click();
                             }});
        const char* argv[] = {"plinkqv"};
        QVERIFY(program.Main(1, argv));
        QVERIFY(messages.messages.empty());
        QVERIFY((program.LinkMaster().LineSettings() ==
                 SerialLineSettings{2400, SerialParity::Even, 8, SerialStopBits::Two}));

        program.MainWindow()->OptionsCommPortItem->trigger();
        QCOMPARE(port_dialogs, 1);
        // The stop bits were not touched in the dialog and remain two; baud rate and parity follow
        // the new choice.
        QVERIFY((program.LinkMaster().LineSettings() ==
                 SerialLineSettings{1200, SerialParity::None, 8, SerialStopBits::Two}));
        ApplicationSettings written;
        ReadConfigIni(written, folder.path(), messages);
        QCOMPARE(written.baud_rate, std::string("1200"));
        QCOMPARE(written.comm_port, kCommPortUsbCable);
        QVERIFY(messages.messages.empty());
    }

    // Start-up reads Config.ini once: a value that does not fit its key is one box, before the
    // splash, and the key keeps its default.
    void aConfigIniValueThatDoesNotFitIsOneBoxAtStartup() {
        StartupFolder start;
        std::string text = ConfigIniText(start.stored);
        const std::string port = "Port:= 1\r\n";
        // 99999 is above 32767, the most an int16_t holds. If the default text were not found,
        // replace would throw, so the test cannot go on with an unchanged file.
        text.replace(text.find(port), port.size(), "Port:= 99999\r\n");
        test::WriteBytes(start.folder.File("Config.ini"), text);
        RecordingMessageService messages;
        // Filled when the splash is run, so a single 1 means one splash, with the message box
        // already raised before it.
        std::vector<size_t> boxes_at_splash;
        Application program({.messages = &messages, .run_modal = [&](QDialog& dialog) {
                                 if (dialog.objectName() == "opening_form")
                                     boxes_at_splash.push_back(messages.messages.size());
                             }});
        const char* argv[] = {"plinkqv"};
        QVERIFY(program.Main(1, argv));
        QCOMPARE(boxes_at_splash, std::vector<size_t>{1});
        QCOMPARE(messages.messages.size(), size_t{1});
        QCOMPARE(messages.messages[0].text, std::string("Overflow"));
        QCOMPARE(messages.messages[0].icon, MsgIcon::Critical);
        QCOMPARE(messages.messages[0].title, std::string("P-LINK QV"));
        QCOMPARE(program.settings.comm_port, int16_t{1});
    }

    void startupLoadsTheCommandLineProgram() {
        test::ScratchFolder folder;
        qputenv("PLINKQV_PROGRAM_FOLDER", folder.path().c_str());
        qputenv("XDG_CONFIG_HOME", folder.path().c_str());
        RecordingMessageService messages;
        LadderProgram saved;
        ResetToNewProgram(saved);
        // A single changed cell tells the loaded program from a new one.
        saved.ladder_cells[0] = 'I';
        std::string path = folder.File("plant.q64");
        QVERIFY(WriteProgramFile(saved, path));
        {
            Application program({.messages = &messages, .run_modal = [](QDialog&) {}});
            const char* argv[] = {"plinkqv", path.c_str()};
            QVERIFY(program.Main(2, argv));
            QVERIFY(program.MainWindow()->isVisible());
            QCOMPARE(program.program.ladder_cells[0], uint8_t('I'));
            QCOMPARE(program.MainWindow()->windowTitle(),
                     QString::fromStdString("P-LINK QV      ( plant.q64 )  ( " + path + " )"));
            QVERIFY(QFile::exists(QString::fromStdString(path + ".temp")));

            // The window as a person sees it: menus, toolbar, status bar and the three child
            // windows in their places (the picture lands in the build folder).
            MainWindow* w = program.MainWindow();
            QVERIFY(w->menuBar()->isVisible() && w->toolbarMain->isVisible() &&
                    w->statusBar()->isVisible());
            QCOMPARE(w->StatusBarPanels[0]->text(), QString("12-24 V DC - M5KRV3"));
            QWidget* editor = w->editor_window->parentWidget();
            QWidget* errors = w->error_list_window->parentWidget();
            QWidget* toolbox = w->toolbox_window->parentWidget();
            for (QWidget* child : {editor, errors, toolbox}) QVERIFY(child->isVisible());
            QCOMPARE(editor->pos(), QPoint(0, 0));
            QCOMPARE(errors->pos(), QPoint(0, editor->height()));
            // Two places are right, as in ArrangeChildWindows: beside the editor in a narrow
            // window, or by the right edge of the child area in a wide one. The slack is 1 pixel
            // for the first and 41 for the second.
            QVERIFY(toolbox->x() >= editor->width() - 1 ||
                    toolbox->x() >= w->mdiArea->viewport()->width() - 41);
            QVERIFY(
                w->grab().save(QStringLiteral(QT_TESTCASE_BUILDDIR "/plinkqv-main-window.png")));
        }
        // The Config.ini the test folder lacks was reported, not fatal.
        QCOMPARE(messages.messages.front().text, std::string("File not found"));
    }
};

int main(int argc, char** argv) { return test::RunQtTests<FrmMainTest>(argc, argv); }
#include "main_window_test.moc"
