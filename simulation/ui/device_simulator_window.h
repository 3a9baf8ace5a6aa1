#pragma once
// DeviceSimulatorWindow, "Device Simulator": the device as a wiring picture running the program on
// the device emulation library (see simulation/device_simulator.h). A top-level window without
// owner, shown maximised; Esc is the device's ESC key, so it is no dialog. It owns its
// DeviceSimulator and shows what that decides; its closing, whatever starts it, reads the
// program back and the window deletes itself.
#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "localization/screen_layout.h"
#include "simulation/device_simulator.h"

class QLabel;
class QScrollBar;

namespace plinkqv {

// A filled circle: the key shapes and the modules' LEDs.
class CircleShape : public QWidget {
public:
    CircleShape(QWidget* parent, const QColor& border, const QColor& fill);
    QColor FillColor() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor border_, fill_;
};

// A picture-style check box: it shows the picture it was given, ticked or not. The picture's key
// is its "picture" property.
class PictureCheck : public QAbstractButton {
public:
    explicit PictureCheck(QWidget* parent);
    void SetPicture(const char* key);
    QString Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
};

// BaseUnitPicture: the base unit's picture in an RGB32 image of the control's size, into which the
// library draws the LCD; it takes the keyboard and the mouse for the device's keys.
class DevicePicture : public QWidget {
    Q_OBJECT
public:
    explicit DevicePicture(QWidget* parent);
    void SetPicture(const char* key);
    QString Picture() const;
    // The image repainted from the picture, erasing what was drawn over it.
    void RepaintFromPicture();
    QImage& Image() { return image_; }

signals:
    void keyDown(QKeyEvent* event);
    void keyUp(QKeyEvent* event);
    void mouseDown(QPoint at);
    void mouseUp(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    std::string picture_;
};

struct DevSimulationParts {
    LadderProgram& program;
    SessionFlags& session;
    KavroBinding& kavro;
    MessageService& messages;
    const TextService& texts;
    MessagePump& pump;
    std::function<void(std::chrono::milliseconds)> sleep;
    MainWindowLockView& main_window;
    ScreenMetrics& metrics;
    // The window's timers; its own QTimers when none are given.
    SimulatorTimers* timers = nullptr;
    // The screen's width in pixels; the window's screen when none is given.
    std::function<int()> screen_width = {};
};

class DeviceSimulatorWindow : public QWidget, private DeviceSimulatorView, private SimulatorTimers {
    Q_OBJECT
public:
    explicit DeviceSimulatorWindow(DevSimulationParts parts);
    ~DeviceSimulatorWindow() override;

    // The load; false when it failed (the box is shown, the main window is back): the window is
    // then deleted unshown.
    bool Load();

    // The timers' work, for the timers and for tests that fire them.
    void StartupTimer_Timer();
    void CycleTimer_Timer();

    // Controls by their names; units 0 base, 1-3 A-C.
    QWidget* UnitsArea;
    DevicePicture* BaseUnitPicture;
    std::array<QLabel*, 3> ModulePictures{};  // picExtA, picExtB, picExtC
    std::array<std::array<PictureCheck*, kUnitInputs>, kSimulatorUnits> InputSwitches{};
    std::array<std::array<QScrollBar*, kUnitVoltageBars>, kSimulatorUnits> VoltageBars{};
    std::array<std::array<QLabel*, kUnitVoltageBars>, kSimulatorUnits> VoltageLabels{};
    std::array<std::array<QLabel*, kUnitOutputs>, kSimulatorUnits> OutputLamps{};
    std::array<std::array<CircleShape*, kUnitInputs>, 3> InputLED{};
    std::array<std::array<CircleShape*, kUnitOutputs>, 3> OutputLED{};
    std::array<CircleShape*, kKeyShapes.size()> KeyShapes{};  // in the order of kKeyShapes
    PictureCheck* SupplyCheck;
    PictureCheck* OutputSupplyCheck;
    QScrollBar* HorizontalScrollBar;
    QScrollBar* VerticalScrollBar;
    QTimer StartupTimer, CycleTimer;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The view.
    void SetWindowIcon() override;
    void LocalizeWindow() override;
    void ScaleWindowToDpi() override;
    void ShowScrollBars(bool shown) override;
    void ShowModelPictures(const ModelPictures& pictures) override;
    void HideExtensionModule(int unit) override;
    void ShowBusLines(const BusLines& lines) override;
    void ShowInputSwitch(int unit, int input, bool on) override;
    void ShowInputLed(int unit, int input, bool lit) override;
    void ShowOutputLamp(int unit, int output, bool lit) override;
    void ShowOutputLed(int unit, int output, bool lit) override;
    void ShowVoltageLabel(int unit, int bar, const std::string& text) override;
    void ShowSupplyPicture(const char* picture) override;
    void ShowKeyShape(size_t shape, bool shown) override;
    void MoveDrawingArea(bool horizontal, int edge_twips) override;
    void FocusDevicePicture() override;
    void RepaintDevicePicture() override;
    KavroSurface DeviceSurface() override;
    void CloseWithoutClosing() override;
    // The window's own timers.
    void SetTimerRunning(SimulatorTimer timer, bool running) override;

    void BuildWiring();
    void BuildUnits();
    QWidget* Line(const QString& name, int x1, int y1, int x2, int y2, const QColor& colour);
    void KeyDown(QKeyEvent* event);
    void KeyUp(QKeyEvent* event);
    int PictureTwips(int pixels, bool horizontal) const;

    DevSimulationParts parts_;
    SimulatorTimers& timers_;
    DeviceSimulator simulator_;
    bool closed_ = false;  // the closing ran, or the opening failed
};

// Options > Device Simulator's window: one at a time, made at each opening and gone at its
// closing.
class DevSimulationOpener {
public:
    explicit DevSimulationOpener(DevSimulationParts parts) : parts_(std::move(parts)) {}
    ~DevSimulationOpener();
    // Opens the window modeless, maximised and without owner (raises it when it is open).
    void Show();
    // Closes an open window with its closing.
    void Close();
    DeviceSimulatorWindow* Window() const { return window_; }

private:
    DevSimulationParts parts_;
    QPointer<DeviceSimulatorWindow> window_;
};

}  // namespace plinkqv
