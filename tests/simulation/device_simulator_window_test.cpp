// DeviceSimulatorWindow offscreen, over the stand-in library that logs its calls and with timers
// the test fires: the memory file's path bytes, the controls by name, the keyboard (auto-repeat
// included) and the mouse on the key shapes, the lamps and LEDs, the voltage bars' look and
// clicks, the scroll bars of a small screen, the model pictures, the modules and their bus, the
// closing; then the built library: a program that comes back unchanged and the LCD drawn into the
// base unit's picture.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionSlider>
#include <QtTest>
#include <cstdlib>
#include <optional>

#include "document/program_text_file.h"
#include "platform/program_folder.h"
#include "platform/recording_message_service.h"
#include "simulation/ui/device_simulator_window.h"
#include "tests/support/kavro_call_log.h"
#include "tests/support/ladder_rungs.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/test_support.h"

using namespace plinkqv;

namespace {

using test::KavroCallLog;

// One object plays the main window, the message pump and the timers, so every call the window
// makes on them lands in one place: menu, toolbox and refresh calls join `steps` in order, and
// timer requests only set a flag. No timer really runs; a test calls the tick handlers itself.
struct Rig : MainWindowLockView, MessagePump, SimulatorTimers {
    // The bool is written as a number, so switching the menus off is recorded as "menus 0" and on
    // as "menus 1"; the expected lists below rely on that form.
    void EnableEditMenus(bool enabled) override { steps << QString("menus %1").arg(enabled); }
    void EnableToolbox(bool enabled) override { steps << QString("toolbox %1").arg(enabled); }
    void RefreshLadderView(bool check) override { steps << QString("refresh %1").arg(check); }
    void PumpMessages() override {}
    // Anything but the start-up timer counts as the cycle timer, so a further timer kind would
    // need its own flag here.
    void SetTimerRunning(SimulatorTimer timer, bool running) override {
        (timer == SimulatorTimer::Startup ? startup : cycle) = running;
    }
    QStringList steps;
    bool startup = false, cycle = false;
};

// A window over a library, a program in a scratch folder and a screen of the given width.
struct Simulator {
    // The variable must be set before the window loads, because the scratch folder has to be the
    // program folder by then. It belongs to the whole process: with two Simulators alive, the one
    // built last decides the folder.
    explicit Simulator(const char* library, int screen_width = 1280)
        : kavro(loader, library), window_width(screen_width) {
        ::setenv(kProgramFolderVariable, folder.path().c_str(), 1);
        ResetToNewProgram(program);
        program.model = 1;
        // The non-ASCII letter makes the path differ between encodings, so a wrong conversion on
        // the way to the library shows up in the logged path.
        program.program_path = folder.File("Mötor.lad");
    }
    // The window goes first, while the rig and the other members it was handed still exist. A
    // window that has already deleted itself leaves the QPointer null, and deleting null does
    // nothing.
    ~Simulator() {
        delete window.data();
        ::unsetenv(kProgramFolderVariable);
    }
    // Returns null when loading fails, yet `window` still holds the object, so a test can look at
    // it and the destructor can free it. Call it once per Simulator: a second call would overwrite
    // the only pointer to the first window.
    DeviceSimulatorWindow* Open() {
        window = new DeviceSimulatorWindow(
            DevSimulationParts{.program = program,
                               .session = session,
                               .kavro = kavro,
                               .messages = messages,
                               .texts = texts,
                               .pump = rig,
                               .sleep = [](std::chrono::milliseconds) {},
                               .main_window = rig,
                               .metrics = metrics,
                               .timers = &rig,
                               .screen_width = [this] { return window_width; }});
        if (!window->Load()) return nullptr;
        window->show();
        return window;
    }
    // Past the start-up's five ticks.
    DeviceSimulatorWindow* Started() {
        // The ticks are direct calls to the handler. After the fifth the start-up timer is off and
        // the cycle timer on, which the first test checks, so callers can go straight to
        // CycleTimer_Timer.
        DeviceSimulatorWindow* w = Open();
        if (!w) return nullptr;
        for (int tick = 0; tick < 5; ++tick) w->StartupTimer_Timer();
        return w;
    }
    // Searches by object name through all descendants of the window, and gives null for an unknown
    // name or a control of another type. Open must have run before, or `window` is null.
    template <typename Widget = QWidget>
    Widget* Control(const QString& name) const {
        return window->findChild<Widget*>(name);
    }
    // Asks whether the control would be visible if the window were, so the answer holds even for a
    // hidden window. An unknown name also gives false, so a negative check proves something only
    // for names known to exist.
    bool Shown(const QString& name) const {
        QWidget* control = Control(name);
        return control && control->isVisibleTo(window);
    }

    // Declared first and therefore destroyed last, after all the members that may still use files
    // in the folder.
    test::ScratchFolder folder;
    // Must stay above `kavro`, whose constructor receives it: members are built in the order of
    // their declaration.
    DlLibraryLoader loader;
    KavroBinding kavro;
    LadderProgram program;
    SessionFlags session;
    RecordingMessageService messages;
    TextService texts;
    ScreenMetrics metrics;
    Rig rig;
    int window_width;
    // A QPointer turns null by itself when the window is deleted, which lets the closing test see
    // that the window has gone.
    QPointer<DeviceSimulatorWindow> window;
};

// Reads the raw 32-bit word, 0xAARRGGBB, so it also sees the top byte as stored. It is valid only
// for 32-bit formats and checks no bounds.
uint32_t Pixel(const QImage& image, int x, int y) {
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x];
}

// Delivers the event at once and straight to `to`, whatever has the focus. `repeat` marks it as
// auto-repeat, the flag by which a held key's in-between releases are told from the real one.
void SendKey(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {},
             bool repeat = false) {
    QKeyEvent event(type, key, modifiers, QString(), repeat);
    QCoreApplication::sendEvent(to, &event);
}

// Where a part of a voltage bar lies in the bar, as its style lays it out for the bar's value.
struct BarParts : QScrollBar {
    // The thumb's place depends on the bar's value, so a rectangle taken before a change is stale
    // after it; ask again after each click.
    static QRect Of(const QScrollBar* bar, QStyle::SubControl part) {
        QStyleOptionSlider option;
        // initStyleOption is protected, but a derived class may name it through itself. The
        // resulting pointer has QScrollBar's own member type, so it works on a plain bar and no
        // BarParts is ever created.
        const auto init = &BarParts::initStyleOption;
        (bar->*init)(&option);
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    }
};

// The colours in `rect` of `image`.
QSet<QRgb> ColoursIn(const QImage& image, const QRect& rect) {
    QSet<QRgb> colours;
    // QRect's bottom and right are the last pixels inside it, hence `<=`. An empty rectangle gives
    // an empty set.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

// Qt Test runs each private slot as a test of its own. Each builds its own Simulator, and where a
// call log is needed it is built first, so it outlives the window that causes the calls.
class DevSimulationWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensOverTheMemoryFileAndShowsTheDevice() {
        KavroCallLog log(KAVRO_CALL_LOG_PATH);
        QVERIFY(log.Loaded());
        Simulator s(KAVRO_CALL_LOG_PATH);
        DeviceSimulatorWindow* w = s.Open();
        QVERIFY(w);
        // The expected path has the program's name with the extension in capitals, in the bytes
        // the file system uses for names.
        const QByteArray lad =
            QFile::encodeName(QString::fromStdString(s.folder.File("Mötor.LAD")));
        QVERIFY(QFile::exists(QString::fromUtf8(lad)));
        // The order counts: the library gets the path first and starts its timer second.
        QCOMPARE(QString::fromStdString(log.Lines().at(0)), "InitialiseDLL " + QString(lad));
        QCOMPARE(log.Lines().at(1), std::string("StartDLLTimer"));
        QCOMPARE(s.rig.steps, QStringList({"menus 0", "toolbox 0"}));
        QVERIFY(s.rig.startup && !s.rig.cycle);
        QCOMPARE(w->windowTitle(), QString("Device Simulator"));
        QCOMPARE(w->property("helpContextId").toInt(), 270);
        // Without a parent nothing else deletes the window, which is why the Simulator's
        // destructor has to.
        QVERIFY(!w->parentWidget());
        // These strings must match the object names letter for letter, "Ouput" included, since the
        // other tests find controls by the same names.
        for (const char* name : {"picDeviceSimulation",
                                 "picZelmo",
                                 "picExtA",
                                 "picExtC",
                                 "chkInputBase_0",
                                 "chkInput_ExtA_7",
                                 "scrVolt_Base_0",
                                 "lblVolt_ExtC_1",
                                 "picBaseOuput_3",
                                 "picOutputs_ExtB_0",
                                 "InputLED_EXTA_0",
                                 "OutputLED_EXTC_3",
                                 "lnLive_ExtB",
                                 "lnInput_Base_7",
                                 "lnLive1_ExtA_7",
                                 "lnNeutral1_ExtC_3",
                                 "lnC1Base",
                                 "lnC2_ExtC",
                                 "lnC2_5",
                                 "chkSupply",
                                 "Check1",
                                 "DelKey",
                                 "Z4Key",
                                 "hsbDeviceSimulation"})
            QVERIFY2(s.Control(name), name);
        QCOMPARE(w->BaseUnitPicture->focusPolicy(), Qt::StrongFocus);
        // Focus given to the window passes to the picture, the widget to which the keyboard tests
        // send their keys.
        QCOMPARE(w->focusProxy(), static_cast<QWidget*>(w->BaseUnitPicture));
        // Pixel and the library's drawing both depend on 32-bit pixels, and the image has to match
        // the widget's size so that drawing and mouse positions agree.
        QCOMPARE(w->BaseUnitPicture->Image().format(), QImage::Format_RGB32);
        QCOMPARE(w->BaseUnitPicture->Image().size(), w->BaseUnitPicture->size());
        QCOMPARE(w->SupplyCheck->Picture(), QString("DC_ON"));
        QCOMPARE(w->OutputSupplyCheck->Picture(), QString("AC_ON"));
        QCOMPARE(w->InputSwitches[2][5]->Picture(), QString("I_OFF"));

        // The four repaints, then the cycle draws into the picture's own image.
        for (int tick = 0; tick < 5; ++tick) w->StartupTimer_Timer();
        QVERIFY(!s.rig.startup && s.rig.cycle);
        w->CycleTimer_Timer();
        QCOMPARE(log.Count("RunInfiniteLoopFunction 243x308"), 1);
        QCOMPARE(Pixel(w->BaseUnitPicture->Image(), 0, 0), 0xFF123456u);
    }

    void theKeyboardSendsTheDevicesKeys() {
        KavroCallLog log(KAVRO_CALL_LOG_PATH);
        Simulator s(KAVRO_CALL_LOG_PATH);
        DeviceSimulatorWindow* w = s.Started();
        QVERIFY(w);
        // Return and keypad Enter share code 6, and Up keeps code 2 with Shift held, so modifiers
        // don't change a key. Shift by itself and a letter send nothing.
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
            int code;  // -1: ignored
        } keys[] = {{Qt::Key_Right, {}, 0},
                    {Qt::Key_Insert, {}, 4},
                    {Qt::Key_Return, {}, 6},
                    {Qt::Key_Enter, Qt::KeypadModifier, 6},
                    {Qt::Key_Up, Qt::ShiftModifier, 2},
                    {Qt::Key_Shift, Qt::ShiftModifier, -1},
                    {Qt::Key_A, {}, -1}};
        for (const auto& k : keys) {
            // Cleared for each key so that the comparison covers just this press and release; a -1
            // entry then expects an empty log.
            log.Clear();
            SendKey(w->BaseUnitPicture, QEvent::KeyPress, k.key, k.modifiers);
            SendKey(w->BaseUnitPicture, QEvent::KeyRelease, k.key, k.modifiers);
            const std::vector<std::string> sent =
                k.code < 0 ? std::vector<std::string>{}
                           : std::vector<std::string>{"SetNewKeyCode " + std::to_string(k.code),
                                                      "ResetNewKeyCode " + std::to_string(k.code)};
            QVERIFY2(log.Lines() == sent, qPrintable(QString::number(k.key)));
        }
        // Held down: every repeat presses again; only the last release counts.
        log.Clear();
        // Key 7 traced: the press sends Set, the auto-repeat release sends nothing, the
        // auto-repeat press sends Set again and the true release sends Reset, three calls for four
        // events.
        SendKey(w->BaseUnitPicture, QEvent::KeyPress, Qt::Key_Down);
        SendKey(w->BaseUnitPicture, QEvent::KeyRelease, Qt::Key_Down, {}, true);
        SendKey(w->BaseUnitPicture, QEvent::KeyPress, Qt::Key_Down, {}, true);
        SendKey(w->BaseUnitPicture, QEvent::KeyRelease, Qt::Key_Down);
        QVERIFY(log.Lines() == (std::vector<std::string>{"SetNewKeyCode 7", "SetNewKeyCode 7",
                                                         "ResetNewKeyCode 7"}));
        QVERIFY(s.messages.messages.empty());
    }

    void theMouseHoldsAKeyUntilItsRelease() {
        KavroCallLog log(KAVRO_CALL_LOG_PATH);
        Simulator s(KAVRO_CALL_LOG_PATH);
        DeviceSimulatorWindow* w = s.Started();
        QVERIFY(w);
        QWidget* del = s.Control("DelKey");
        QVERIFY(del && del->isVisible());
        log.Clear();
        // The event goes to the picture, not to the shape, so the shape's geometry must be in the
        // picture's coordinates. The hidden shape is the sign of a pressed key.
        QTest::mousePress(w->BaseUnitPicture, Qt::LeftButton, {}, del->geometry().center());
        QVERIFY(!del->isVisible());
        // Released away from the key on purpose: the release must reset the key that was pressed,
        // code 3, and show its shape again, wherever the pointer is by then.
        QTest::mouseRelease(w->BaseUnitPicture, Qt::LeftButton, {}, QPoint(5, 5));
        for (CircleShape* shape : w->KeyShapes) QVERIFY(shape->isVisible());
        QVERIFY(log.Lines() == (std::vector<std::string>{"SetNewKeyCode 3", "ResetNewKeyCode 3"}));
        // The right button presses a key too.
        log.Clear();
        // The corner of the shape's rectangle lies outside the circle drawn in it, yet it counts
        // as the key: the hit area is the rectangle.
        QTest::mousePress(w->BaseUnitPicture, Qt::RightButton, {},
                          s.Control("OkKey")->geometry().topLeft());
        QVERIFY(log.Lines() == std::vector<std::string>{"SetNewKeyCode 6"});
    }

    void theLampsAndLedsShowTheOutputs() {
        KavroCallLog log(KAVRO_CALL_LOG_PATH);
        Simulator s(KAVRO_CALL_LOG_PATH);
        // Module A alone is present, so its lamps and LEDs are there to be checked beside the base
        // unit's.
        s.program.ext_modules = {1, 0, 0};
        DeviceSimulatorWindow* w = s.Started();
        QVERIFY(w);
        // 0x03 has bits 0 and 1 set, so lamps 0 and 1 are on and lamp 2 is off, in the base unit
        // and module A alike.
        log.SetOutputs(0x03, 0x03);
        w->CycleTimer_Timer();
        QCOMPARE(s.Control("picBaseOuput_0")->property("picture").toString(), QString("Q_ON"));
        QCOMPARE(s.Control("picBaseOuput_1")->property("picture").toString(), QString("Q_ON"));
        QCOMPARE(s.Control("picBaseOuput_2")->property("picture").toString(), QString("Q_OFF"));
        QCOMPARE(s.Control("picOutputs_ExtA_1")->property("picture").toString(), QString("Q_ON"));
        QVERIFY(s.Shown("OutputLED_EXTA_0") && s.Shown("OutputLED_EXTA_1"));
        QVERIFY(!s.Shown("OutputLED_EXTA_2"));
        // 0xF1 has bits 0 and 4 to 7 set. Lamp 0 stays on, lamp 1 has to go off again, and lamp 3
        // stays off, so the high bits must not spill into the four lamps.
        log.SetOutputs(0xF1, 0x01);
        w->CycleTimer_Timer();
        QCOMPARE(s.Control("picBaseOuput_0")->property("picture").toString(), QString("Q_ON"));
        QCOMPARE(s.Control("picBaseOuput_1")->property("picture").toString(), QString("Q_OFF"));
        QCOMPARE(s.Control("picBaseOuput_3")->property("picture").toString(), QString("Q_OFF"));
        QVERIFY(s.Shown("OutputLED_EXTA_0") && !s.Shown("OutputLED_EXTA_1"));
    }

    void theSwitchesAndBarsSendTheInputs() {
        KavroCallLog log(KAVRO_CALL_LOG_PATH);
        Simulator s(KAVRO_CALL_LOG_PATH);
        s.program.ext_modules = {0, 1, 0};
        DeviceSimulatorWindow* w = s.Started();
        QVERIFY(w);
        log.Clear();
        // The bar runs upside down: voltage is kVoltageBarMax minus the value, so this sets 300,
        // shown padded to four digits.
        w->VoltageBars[0][0]->setValue(kVoltageBarMax - 300);
        QCOMPARE(w->VoltageLabels[0][0]->text(), QString("0300"));
        // The switch sends the unit's whole input byte: bit 2 for this switch gives 0x04, and bit
        // 6 for the bar standing at 300 gives 0x40, together 0x44.
        QTest::mouseClick(w->InputSwitches[0][2], Qt::LeftButton);
        QCOMPARE(w->InputSwitches[0][2]->Picture(), QString("I_ON"));
        QVERIFY(log.Lines() ==
                (std::vector<std::string>{"UpdateVoltage_Base 300 0", "UpdateInputs_Base 0x44"}));
        QVERIFY(s.rig.cycle);
        w->VoltageBars[2][1]->setValue(0);  // module B's input 8 at the top: 1023
        QCOMPARE(w->VoltageLabels[2][1]->text(), QString("1023"));
        QVERIFY(s.Shown("InputLED_EXTB_7"));
        // The bottom of the bar is voltage 0, so the LED that came on at 1023 must go out again.
        w->VoltageBars[2][1]->setValue(kVoltageBarMax);
        QCOMPARE(w->VoltageLabels[2][1]->text(), QString("0000"));
        QVERIFY(!s.Shown("InputLED_EXTB_7"));
    }

    // Every bar over its switch shows a track, a thumb and two arrows apart from the white
    // drawing and from each other; a click on the track above or below the thumb moves it by
    // 100, an arrow by 10, and a drag sends the voltage where it is let go.
    void theVoltageBarsShowTheirPartsAndTakeClicksOnTheirTrack() {
        KavroCallLog log(KAVRO_CALL_LOG_PATH);
        Simulator s(KAVRO_CALL_LOG_PATH);
        // All three modules are present so that the bars of every unit are visible and can be
        // grabbed.
        s.program.ext_modules = {1, 1, 1};
        DeviceSimulatorWindow* w = s.Started();
        QVERIFY(w);
        const QRgb white = qRgb(255, 255, 255);
        for (size_t u = 0; u < kSimulatorUnits; ++u) {
            for (size_t j = 0; j < kUnitVoltageBars; ++j) {
                QScrollBar* bar = w->VoltageBars[u][j];
                const QString name = bar->objectName();
                QVERIFY2(bar->isVisible(), qPrintable(name));
                // Bar j covers switch 6 + j exactly, so bars 0 and 1 belong to inputs 7 and 8.
                QCOMPARE(bar->geometry(), w->InputSwitches[u][6 + j]->geometry());
                QCOMPARE(bar->value(), kVoltageBarMax);
                const QImage image = bar->grab().toImage();
                const QRect thumb = BarParts::Of(bar, QStyle::SC_ScrollBarSlider);
                const QRect groove = BarParts::Of(bar, QStyle::SC_ScrollBarGroove);
                const QRect up = BarParts::Of(bar, QStyle::SC_ScrollBarSubLine);
                // At voltage 0 the thumb sits at the bottom. The 8 pixels demanded above it
                // guarantee that the sample taken 2 pixels below the groove's top hits track and
                // not thumb.
                QVERIFY2(thumb.top() - groove.top() >= 8, qPrintable(name));  // track above
                const QRgb track = image.pixel(groove.center().x(), groove.top() + 2);
                const QRgb thumb_colour = image.pixel(thumb.center());
                QVERIFY2(track != white && thumb_colour != white && track != thumb_colour,
                         qPrintable(name));
                // The inset of 2 pixels leaves out the button's border, so more than one colour
                // inside means that an arrow really is drawn on its face.
                const QSet<QRgb> arrow = ColoursIn(image, up.adjusted(2, 2, -2, -2));
                QVERIFY2(arrow.size() > 1 && !arrow.contains(white), qPrintable(name));
            }
        }

        QScrollBar* bar = w->VoltageBars[1][0];  // module A's input 7
        const auto voltage = [&] { return w->VoltageLabels[1][0]->text(); };
        // Halfway between the groove's top and the thumb's, worked out anew on each call because
        // every click moves the thumb up.
        const auto track_above = [&] {
            const QRect thumb = BarParts::Of(bar, QStyle::SC_ScrollBarSlider);
            const QRect groove = BarParts::Of(bar, QStyle::SC_ScrollBarGroove);
            return QPoint(thumb.center().x(), (groove.top() + thumb.top()) / 2);
        };
        log.Clear();
        // One page step up lowers the value by 100, so the voltage goes from 0 to 100; the two
        // clicks that follow bring it to 300.
        QTest::mouseClick(bar, Qt::LeftButton, {}, track_above());
        QCOMPARE(bar->value(), kVoltageBarMax - kVoltageBarLargeChange);
        QCOMPARE(voltage(), QString("0100"));
        QVERIFY(log.Lines() == std::vector<std::string>{"UpdateVoltage_ExtA 100 0"});
        QTest::mouseClick(bar, Qt::LeftButton, {}, track_above());
        QTest::mouseClick(bar, Qt::LeftButton, {}, track_above());
        QCOMPARE(voltage(), QString("0300"));
        QVERIFY(s.Shown("InputLED_EXTA_6"));
        const QRect thumb = BarParts::Of(bar, QStyle::SC_ScrollBarSlider);
        const QRect groove = BarParts::Of(bar, QStyle::SC_ScrollBarGroove);
        // After three steps up there must be track below the thumb, or the next click would hit
        // the thumb or the arrow and not page down.
        QVERIFY(groove.bottom() - thumb.bottom() >= 2);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          QPoint(thumb.center().x(), (thumb.bottom() + groove.bottom() + 1) / 2));
        QCOMPARE(voltage(), QString("0200"));
        // The upper arrow lowers the value by 10, which raises the voltage from 200 to 210; the
        // lower arrow takes it back.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          BarParts::Of(bar, QStyle::SC_ScrollBarSubLine).center());
        QCOMPARE(voltage(), QString("0210"));
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          BarParts::Of(bar, QStyle::SC_ScrollBarAddLine).center());
        QCOMPARE(voltage(), QString("0200"));

        // The thumb dragged to the top: one change, where it is let go.
        log.Clear();
        const QPoint grip = BarParts::Of(bar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        // The groove doesn't move with the value, so the rectangle taken earlier still gives the
        // top. While the button is down the label must keep 0200.
        QTest::mouseMove(bar, QPoint(grip.x(), groove.top()));
        QCOMPARE(voltage(), QString("0200"));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(grip.x(), groove.top()));
        QCOMPARE(bar->value(), 0);
        QCOMPARE(voltage(), QString("1023"));
        // Exactly one call, with the final voltage: the positions passed during the drag must not
        // reach the library.
        QVERIFY(log.Lines() == std::vector<std::string>{"UpdateVoltage_ExtA 1023 0"});
    }

    void aSmallScreenScrollsTheDrawing() {
        Simulator s(KAVRO_CALL_LOG_PATH, 800);
        DeviceSimulatorWindow* w = s.Open();
        QVERIFY(w);
        QVERIFY(w->HorizontalScrollBar->isVisible() && w->VerticalScrollBar->isVisible());
        // The offset isn't proportional to the value. Going from 2 down to 1 leaves the drawing at
        // -216, and only 0 brings it back to 0.
        w->HorizontalScrollBar->setValue(2);
        QCOMPARE(w->UnitsArea->x(), -216);
        w->HorizontalScrollBar->setValue(1);
        QCOMPARE(w->UnitsArea->x(), -216);
        w->HorizontalScrollBar->setValue(0);
        QCOMPARE(w->UnitsArea->x(), 0);
        w->VerticalScrollBar->setValue(2);
        // The horizontal bar was put back to 0 just before, so x stays 0 and the vertical bar
        // alone moves the drawing.
        QCOMPARE(w->UnitsArea->pos(), QPoint(0, -216));

        // A second window beside the first, each with its own screen width: 800 needs the scroll
        // bars, 1024 doesn't.
        Simulator wide(KAVRO_CALL_LOG_PATH, 1024);
        QVERIFY(wide.Open());
        QVERIFY(!wide.window->HorizontalScrollBar->isVisible());
        QVERIFY(!wide.window->VerticalScrollBar->isVisible());
    }

    void modelZeroIsTheOnlyAcModel() {
        for (int model : {0, 1, 2, 3}) {
            // Built anew for each model, because the model has to be in the program before the
            // window loads.
            Simulator s(KAVRO_CALL_LOG_PATH);
            s.program.model = static_cast<int16_t>(model);
            s.program.ext_modules = {1, 1, 1};
            DeviceSimulatorWindow* w = s.Open();
            QVERIFY(w);
            const bool ac = model == 0;
            QCOMPARE(w->BaseUnitPicture->Picture(), QString(ac ? "ACModelBase1" : "DCModelBase1"));
            QCOMPARE(w->ModulePictures[2]->property("picture").toString(),
                     QString(ac ? "ACModelExt1" : "DCModelExt1"));
            QCOMPARE(w->SupplyCheck->Picture(), QString(ac ? "AC_ON" : "DC_ON"));
            // The AC model has neither voltage bars nor their labels; the other three models show
            // both.
            QCOMPARE(s.Shown("scrVolt_ExtC_1"), !ac);
            QCOMPARE(s.Shown("lblVolt_Base_0"), !ac);
            QVERIFY(s.Shown("chkInputBase_6"));  // the bars lie over the switches
        }
    }

    void absentModulesAndTheirBusGo() {
        Simulator s(KAVRO_CALL_LOG_PATH);
        // Module B without A: the bus still has to run past the empty place of A to reach B, but
        // not on to C.
        s.program.ext_modules = {0, 1, 0};
        QVERIFY(s.Open());
        for (const char* name : {"picExtA", "chkInput_ExtA_0", "lnInput_ExtA_3", "lnLive_ExtA",
                                 "lnC1_ExtA", "picOutputs_ExtA_2", "lnLive1_ExtA_7",
                                 "scrVolt_ExtA_0", "picExtC", "lnC2_4", "lnC1_5"})
            QVERIFY2(!s.Shown(name), name);
        // Pieces 0 to 3 of the wires lead as far as B and stay, while pieces 4 and 5, checked
        // above, go with C.
        for (const char* name : {"picExtB", "lnC1Base", "lnC1_0", "lnC1_1", "lnC2_2", "lnC2_3",
                                 "lnC1_ExtB", "chkInput_ExtB_7"})
            QVERIFY2(s.Shown(name), name);

        // Set to no modules by ResetToNewProgram, so the bus has nothing to feed and even the base
        // unit's own pieces of both wires are hidden.
        Simulator none(KAVRO_CALL_LOG_PATH);
        QVERIFY(none.Open());
        for (const char* wire : {"lnC1", "lnC2"}) {
            QVERIFY(!none.Shown(QString(wire) + "Base"));
            for (int piece = 0; piece < 6; ++piece)
                QVERIFY(!none.Shown(QString("%1_%2").arg(wire).arg(piece)));
        }
    }

    void closingRunsOnceAndTheWindowGoes() {
        KavroCallLog log(KAVRO_CALL_LOG_PATH);
        Simulator s(KAVRO_CALL_LOG_PATH);
        DeviceSimulatorWindow* w = s.Started();
        QVERIFY(w);
        log.Clear();
        // Drops the steps recorded on opening, so the list below holds what closing does: menus,
        // toolbox, then a refresh with its check on.
        s.rig.steps.clear();
        w->close();
        QCOMPARE(log.Count("EndDLLTimer"), 1);
        QCOMPARE(s.rig.steps, QStringList({"menus 1", "toolbox 1", "refresh 1"}));
        QVERIFY(!s.rig.startup && !s.rig.cycle);
        // The window's deletion is only posted by closing. No event loop is running that would
        // carry it out, so the test delivers that event itself before it looks at the QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!s.window);
        QVERIFY(!QFile::exists(QString::fromStdString(s.folder.File("Mötor.LAD"))));
    }

    void theMissingLibraryOpensNothing() {
        Simulator s("/nonexistent/libKavrodll.so");
        QVERIFY(!s.Open());
        // No "menus 0" comes first: a failed load leaves the main window usable and hasn't locked
        // it in between.
        QCOMPARE(s.rig.steps, QStringList({"menus 1", "toolbox 1"}));
        QCOMPARE(s.messages.messages.size(), size_t{1});
        // The object outlives the failure, hidden, and is freed by the Simulator's destructor.
        QVERIFY(s.window && !s.window->isVisible());
    }

    // The built library: ten cycles without input give the program back as it was.
    void theBuiltLibraryGivesTheProgramBackUnchanged() {
        Simulator s(KAVRO_LIBRARY_PATH);
        test::PutI1ToQ1(s.program);
        s.program.ext_modules = {0, 1, 0};
        // Taken after the rung and the module are set and before the window opens, so any later
        // difference comes from the simulation.
        const std::string text = ProgramFileText(s.program);
        DeviceSimulatorWindow* w = s.Started();
        QVERIFY(w);
        for (int cycle = 0; cycle < 10; ++cycle) w->CycleTimer_Timer();
        w->close();
        QVERIFY(s.messages.messages.empty());
        QVERIFY(ProgramFileText(s.program) == text);
        // A simulation that changed nothing must not mark the program as modified either.
        QVERIFY(!s.session.program_modified);
    }

    // The second picture draws the LCD's first row into the base unit's picture.
    void theBuiltLibraryDrawsTheLcdIntoThePicture() {
        Simulator s(KAVRO_LIBRARY_PATH);
        DeviceSimulatorWindow* w = s.Started();
        QVERIFY(w);
        // Checked before any cycle, so that finding the colour afterwards proves that the library
        // drew it.
        QVERIFY(Pixel(w->BaseUnitPicture->Image(), 110, 137) != 0xFF00FF80u);
        // A single cycle isn't taken as enough: the pixel belongs to the second picture, which has
        // been drawn by the end of these 24.
        for (int cycle = 0; cycle < 24; ++cycle) w->CycleTimer_Timer();
        QCOMPARE(Pixel(w->BaseUnitPicture->Image(), 110, 137), 0xFF00FF80u);
        // The window as the user sees it, kept beside the test for review.
        QVERIFY(w->grab().save(
            QDir(QCoreApplication::applicationDirPath()).filePath("device_simulator.png")));
        w->close();
    }
};

}  // namespace

// The test class has Q_OBJECT inside a .cpp file, so its moc output has to be included here, after
// the class, for the program to link.
int main(int argc, char** argv) { return test::RunQtTests<DevSimulationWindowTest>(argc, argv); }

#include "device_simulator_window_test.moc"
