// The device services as the program wires them, over a socat pseudo-terminal pair against
// fake_zelmo: Transfer > Device Clock (and the toolbar's "ClockTransfer") and Configuration >
// Device Utilities open their windows modally, the main roads run on the real serial port, and
// the device password reaches no file the program writes.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QtTest>
#include <filesystem>

#include "app/ui/device_services.h"
#include "app/ui/main_window.h"
#include "device/ui/device_utilities_dialog.h"
#include "link/ui/password_check_dialog.h"
#include "platform/ui/qt_locale_formats.h"
#include "platform/ui/qt_settings_store.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/fakes.h"
#include "tests/support/link_doubles.h"
#include "tests/support/link_graph_doubles.h"
#include "tests/support/port_doubles.h"
#include "tests/support/pty_link.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/session_guard_doubles.h"
#include "tests/support/test_support.h"

using namespace plinkqv;
using namespace std::chrono_literals;

namespace {

struct NoHelp : HelpService {
    void ShowHelp(int) override {}
};

class SetPcClock : public PcClock {
public:
    // A default time_point is the clock's epoch, so the PC time offered to the clock window is the
    // same on every run and does not depend on the host.
    std::chrono::system_clock::time_point Now() override { return {}; }
};

// Whether any file under `folder` holds the text or one of the byte pairs.
QStringList FilesHolding(const std::string& folder, const std::vector<std::string>& needles) {
    // A file is listed once for each needle it holds, so it can appear twice. That does no harm to
    // a caller who expects an empty list. The search works on std::string, so zero bytes in a file
    // do not end it early.
    QStringList found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = test::ReadBytes(entry.path().string());
        for (const std::string& needle : needles)
            if (bytes.find(needle) != std::string::npos)
                found << QString::fromStdString(entry.path().string());
    }
    return found;
}

// The program's pieces on the serial port, the device on the far end of the pair: the pair, the
// device's files and its output under root/device, the program folder root/program.
struct SerialRig : test::PtyLink {
    // Folder creates each directory while the initialisers run, so the device folder exists before
    // the PtyLink base is built on it. Directories that exist already are accepted, which lets
    // several rigs be built one after the other on the same root.
    explicit SerialRig(const std::string& root)
        : PtyLink(Folder(root + "/device")), program_folder(Folder(root + "/program")) {}

    bool Start() { return Ready() && StartDevice({"--settings", DeviceSettingsFile()}); }
    std::string DeviceSettingsFile() const { return folder + "/settings.bin"; }
    static std::string Folder(const std::string& path) {
        std::filesystem::create_directories(path);
        return path;
    }
    // Only the settle time is set to zero, to spare the tests that wait; the other timings keep
    // their defaults.
    static LinkTiming Quick() {
        LinkTiming timing;
        timing.PortSettleMs = 0ms;
        return timing;
    }

    // Members are built in the order they are declared, and link, prompt and services are put
    // together from members above them. Keep these three behind what they are given, and services
    // behind the other two. The names used here but not declared here, such as messages, settings
    // and session, come from the base.
    std::string program_folder;
    test::RecordingScreenPointer pointer;
    TextService texts;
    test::ScriptedPortSettings port_settings;
    LadderProgram program;
    CompiledNetwork network;
    ErrorList errors{texts};
    KeptDstSettings kept_dst;
    ScreenMetrics metrics;
    SetPcClock pc_clock;
    std::function<void(QDialog&)> on_dialog;
    std::vector<QString> dialogs;
    // Takes the place of a modal loop: it notes the dialog's name, hands the dialog to the test's
    // handler and returns when the handler does. The handler is looked up on each call, so a test
    // can replace it between two commands. The lambda holds this, so a rig must stay where it was
    // built.
    std::function<void(QDialog&)> run_modal = [this](QDialog& dialog) {
        dialogs.push_back(dialog.objectName());
        if (on_dialog) on_dialog(dialog);
    };
    test::RecordingSessionView session_view;
    test::ScriptedFileChooser files;
    // The prompt gets the same run_modal as the services, so password prompts show up in dialogs
    // and reach on_dialog like the other windows.
    PasswordCheckPrompt prompt{
        PasswordCheckParts{.texts = texts, .messages = messages, .metrics = metrics}, run_modal,
        nullptr};
    LinkGraph link = BuildLinkGraph(test::RigGraphParts(*this, *this,
                                                        {.view = session_view,
                                                         .dump_folder = program_folder,
                                                         .locale = SystemLocaleFormats(),
                                                         .timing = Quick()}));
    DeviceServices services{DeviceServiceParts{.link = link,
                                               .prompt = prompt,
                                               .port_settings = port_settings,
                                               .settings = settings,
                                               .state = state,
                                               .link_clock = clock,
                                               .session = session,
                                               .messages = messages,
                                               .texts = texts,
                                               .pointer = pointer,
                                               .files = files,
                                               .program = program,
                                               .program_folder = program_folder,
                                               .kept_dst = kept_dst,
                                               .session_view = session_view,
                                               .metrics = metrics,
                                               .pc_clock = pc_clock,
                                               .locale = SystemLocaleFormats(),
                                               .run_modal = run_modal,
                                               .parent = nullptr}};
};

// The main window over the rig's session, its device commands wired.
struct MainWindowRig {
    // The services are filled from editor, store and help, which are declared before them, and
    // main is built last from the services. The commands are wired in the body because they need
    // the finished window. The window's actions lead to the rig's services, so the rig has to
    // outlive this object.
    explicit MainWindowRig(SerialRig& rig)
        : services{.session = rig.session,
                   .editor = editor,
                   .store = store,
                   .help = help,
                   .confirm_close = [] { return true; },
                   .end_process = [] {}},
          main(services) {
        WireDeviceCommands(main, rig.services);
    }
    QtSettingsStore store;
    NoHelp help;
    EditorState editor;
    MainWindowServices services;
    MainWindow main;
};

}  // namespace

class DeviceServicesTest : public QObject {
    Q_OBJECT
private slots:
    // The variables have to be set before a test builds a MainWindowRig, because its
    // QtSettingsStore is made there. A store that went to the user's own configuration would also
    // escape the password search, which covers only this root.
    void initTestCase() {
        // Everything the program might write lands under one folder: its settings store too.
        root_ = std::make_unique<test::ScratchFolder>();
        ::setenv("XDG_CONFIG_HOME", (root_->path() + "/config").c_str(), 1);
        ::setenv("HOME", (root_->path() + "/home").c_str(), 1);
    }
    void cleanupTestCase() { root_.reset(); }

    void theMenusOpenTheWindowsAndTheMainRoadsRunOnTheSerialLine() {
        SerialRig rig(root_->path());
        QVERIFY2(rig.Start(), "socat or fake_zelmo did not start");
        // With "0" in all entries, the "4" expected in entry 1 after the window has closed can
        // only have come from the window's work.
        rig.kept_dst.fill("0");
        MainWindowRig window(rig);
        MainWindow& main = window.main;

        // The clock window: its corner for the communication error dialog, a clock written and
        // read back, a DST rule written and read back.
        std::optional<QPoint> corner_while_open;
        rig.on_dialog = [&](QDialog& dialog) {
            auto& w = static_cast<ClockSettingsDialog&>(dialog);
            w.move(40, 30);
            corner_while_open = rig.services.ClockWindowTopLeft();
            w.DateEdit->setDate(QDate(2024, 12, 31));
            w.TimeEdit->setTime(QTime(23, 59, 59));
            w.SetClockButton->click();
            // The date is changed between writing and reading, so the comparison with 31 December
            // 2024 holds only if the read button really fills the box from the device.
            w.DateEdit->setDate(QDate(2001, 1, 1));
            w.ReadClockButton->click();
            QCOMPARE(w.DateEdit->date(), QDate(2024, 12, 31));
            QCOMPARE(w.TimeEdit->time(), QTime(23, 59, 59));
            w.DstCheck->click();
            w.DstDayLists[0]->setCurrentIndex(4);
            w.DstDayLists[2]->setCurrentIndex(2);
            w.DstDayLists[3]->setCurrentIndex(4);
            w.DstDayLists[5]->setCurrentIndex(9);
            w.DstTimeEdits[0]->setTime(QTime(2, 0));
            w.DstTimeEdits[1]->setTime(QTime(3, 0));
            w.OffsetHourList->setCurrentIndex(1);
            w.SetDstButton->click();
            // The second click flips the check box back and the first list returns to entry 0. The
            // read must therefore restore both: the box ticked and the list at 4. List 5 was left
            // at index 9, which counts from zero and so names the tenth month; the blank after
            // "October" belongs to the item's text.
            w.DstCheck->click();
            w.DstDayLists[0]->setCurrentIndex(0);
            w.ReadDstButton->click();
            QVERIFY(w.DstCheck->isChecked());
            QCOMPARE(w.DstDayLists[0]->currentIndex(), 4);
            QCOMPARE(w.DstDayLists[5]->currentText(), QString("October "));
            w.CloseButton->click();
        };
        // The handler above runs to its end inside trigger(), so all it did can be checked on the
        // lines that follow. The corner is empty again by then, since the window is gone.
        main.toolbarButtons[ToolbarButton::ClockTransfer]->trigger();
        QCOMPARE(rig.dialogs, std::vector<QString>{"frmClockSettings"});
        QCOMPARE(corner_while_open, std::optional<QPoint>(QPoint(40, 30)));
        QCOMPARE(rig.services.ClockWindowTopLeft(), std::nullopt);
        QCOMPARE(QString::fromStdString(rig.kept_dst[1]), QString("4"));
        QVERIFY(rig.messages.messages.empty());

        // The utilities window: Set Password 4711, Set Mode On behind the prompt, Remove.
        rig.dialogs.clear();
        std::string record_with_password;
        rig.on_dialog = [&](QDialog& dialog) {
            // This handler is entered a second time while its first call is still running: the Set
            // Mode button brings up the prompt through the same run_modal. The name must be tested
            // before the cast below, which is right for the utilities window only.
            if (dialog.objectName() == "frmPasswordCheck") {
                QTest::keyClicks(dialog.findChild<QLineEdit*>("Text1"), "4711");
                dialog.findChild<QPushButton*>("OKButton")->click();
                return;
            }
            auto& w = static_cast<DeviceUtilitiesDialog&>(dialog);
            w.SetPasswordButton->click();
            QTest::keyClicks(w.NewPasswordBox, "4711");
            QTest::keyClicks(w.ConfirmPasswordBox, "4711");
            w.OkPasswordButton->click();
            // The record is copied here, between setting and removing the password, because the
            // removal further down overwrites it.
            record_with_password = test::ReadBytes(rig.DeviceSettingsFile());
            w.OnOption->click();
            w.SetModeButton->click();
            w.RemovePasswordButton->click();
            QTest::keyClicks(w.OldPasswordBox, "4711");
            w.OkPasswordButton->click();
            w.CloseButton->click();
        };
        main.ConfigDeviceUtilitiesItem->trigger();
        QCOMPARE(rig.dialogs, (std::vector<QString>{"frmDeviceUtilities", "frmPasswordCheck"}));
        // The password is stored as a number, low byte first: 4711 is 0x1267, so the record starts
        // with 67 12. Once it is removed, both bytes are zero. The explicit length 4 is needed
        // because a std::string made from the bare literal would stop at the first zero byte.
        QCOMPARE(record_with_password.substr(0, 4), std::string("\x67\x12\x02\x00", 4));
        const std::string record = test::ReadBytes(rig.DeviceSettingsFile());
        QCOMPARE(record.substr(0, 4), std::string("\x00\x00\x00\x01", 4));
        QStringList shown;
        for (const auto& m : rig.messages.messages) shown << QString::fromStdString(m.text);
        // Three operations give three pairs: the run mode question, then the report of success.
        // The password prompt is missing from this list because it is a dialog, not a message.
        QCOMPARE(shown, (QStringList{"The requested operation will move the device out from the "
                                     "run mode.\r\nDo you want to continue?",
                                     "Password has been set successfully.",
                                     "The requested operation will move the device out from the "
                                     "run mode.\r\nDo you want to continue?",
                                     "Backlight mode has been set successfully. ",
                                     "The requested operation will move the device out from the "
                                     "run mode.\r\nDo you want to continue?",
                                     "Password has been removed successfully."}));

        // Transfer > Device Clock opens the same window.
        rig.dialogs.clear();
        rig.on_dialog = [](QDialog& dialog) { dialog.reject(); };
        main.TransferDeviceClockItem->trigger();
        QCOMPARE(rig.dialogs, std::vector<QString>{"frmClockSettings"});

        // Nothing the program wrote holds the password, as text or as its two bytes.
        rig.device.reset();
        std::filesystem::remove_all(rig.folder);
        QCOMPARE(FilesHolding(root_->path(), {"4711", "\x12\x67", "\x67\x12"}), QStringList{});
    }

    void fileUpdateFirmwareAsksFirst() {
        SerialRig rig(root_->path());
        MainWindowRig window(rig);
        MainWindow& main = window.main;
        rig.on_dialog = [](QDialog& dialog) { dialog.reject(); };
        // The answers are used up in order. The No must open nothing, which is checked before the
        // second trigger; the Yes then opens the window, which the handler rejects at once. Start
        // is not called, as the question and the opening need no device.
        rig.messages.Script({MsgAnswer::No, MsgAnswer::Yes});
        main.FileUpdateFirmwareItem->trigger();
        QVERIFY(rig.dialogs.empty());
        main.FileUpdateFirmwareItem->trigger();
        QCOMPARE(rig.dialogs, std::vector<QString>{"frmUpdateFirmware"});
        QCOMPARE(rig.messages.messages.size(), size_t{2});
        for (const auto& m : rig.messages.messages) {
            QCOMPARE(QString::fromStdString(m.text),
                     QString("Do you want to update the firmware of your  ZELMO-QV"));
            QCOMPARE(m.icon, MsgIcon::None);
            QCOMPARE(m.buttons, MsgButtons::YesNo);
        }
    }

private:
    // Held by pointer so that it can be made in initTestCase and released in cleanupTestCase. Both
    // tests work under this one root, so the second finds what the first left there.
    std::unique_ptr<test::ScratchFolder> root_;
};

int main(int argc, char** argv) { return test::RunQtTests<DeviceServicesTest>(argc, argv); }

#include "device_services_test.moc"
