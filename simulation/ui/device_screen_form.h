#pragma once
// "Device Screen", the soft text message shown at run time: the PC's picture of the device's text
// screen and keypad during a session. The window owns the DeviceScreen model and shows it: the 36
// cells, the message line and, in Z-key mode, the overlay of the four Z-keys; its key buttons and
// its two timers go to the model. The session's view step calls Sync, which writes only what
// changed. The window manager's close hides it, as View > Device Screen does.
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

#include "localization/screen_layout.h"
#include "simulation/device_screen.h"

class QFrame;
class QLabel;
class QPushButton;

namespace plinkqv {

// A RestartableTimer on a single-shot QTimer.
class QtRestartableTimer final : public RestartableTimer {
public:
    QtRestartableTimer(int interval_ms, std::function<void()> tick);
    void Start() override { timer_.start(); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

struct DeviceScreenFormParts {
    const LadderProgram& program;
    const CompiledNetwork& network;
    SimulationState& state;
    const SessionFlags& session;
    LocalClock& clock;
    MessageService& messages;
    const TextService& texts;
    ScreenMetrics& metrics;
    std::function<bool()> menu_item_checked;    // View > Device Screen
    std::array<WeekdayCells, 7> weekday_cells;  // Monday .. Sunday
    std::function<int()> main_width;            // the main window's width in twips, at the load
    std::function<void()> stop;                 // Simulation > Stop, for Shift+F5
    std::function<void()> hidden;               // the window manager's close hid the window
};

inline constexpr int kDeviceScreenPcWidth = 5415;      // twips: the key panel shown
inline constexpr int kDeviceScreenDeviceWidth = 3242;  // twips: the display part only
inline constexpr int kDeviceScreenKeysShownWidth = 5340;
inline constexpr int kDeviceScreenDisplayEdge = 3240;  // DisplayEdgeLine

class DeviceScreenForm : public QWidget {
    Q_OBJECT
public:
    // The load: hidden, placed at the main window's right, Z-key mode off, the cells empty.
    DeviceScreenForm(DeviceScreenFormParts parts, QWidget* parent);
    ~DeviceScreenForm() override;

    DeviceScreen& Screen() { return screen_; }

    QWidget* CellsPicture;                           // the green frame holding the cells
    std::array<QLabel*, kScreenCells> CellLabels{};  // the cells
    QLabel* MessageLabel;                            // the message line
    QFrame* KeyPanel;                                // the key panel
    std::array<QPushButton*, kDeviceKeyCount> ZKeyButton{};
    std::array<QLabel*, kDeviceKeyCount> KeyLabels{};
    QPushButton* HideKeyWndButton;
    QFrame* DisplayEdgeLine;
    QFrame* ZKeyOverlayFrame;  // the Z-key overlay over the cells
    std::array<QLabel*, kZKeyCount> ZKeyPictures{};
    std::array<QLabel*, kZKeyCount> ZKeyLabels{};

    // Mirrors the model into the controls, writing only what changed.
    void Sync();
    // How many cells Sync has written since the load.
    int CellsWritten() const { return cells_written_; }

    // The session's layout step.
    void LayoutForPcSession();      // the key panel shown, "<<" enabled
    void LayoutForDeviceSession();  // the display part only, ">>" disabled
    void HideKeyWndButton_Click();

    // The width in twips at design size.
    int WidthTwips() const { return width_twips_; }
    // The picture key a Z-key's picture shows ("Z1 Pressed" ...).
    static QString PictureKey(const QLabel* picture);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetWidthTwips(int width);
    void ShowZKeyPicture(int key, bool pressed);

    DeviceScreenFormParts parts_;
    QtRestartableTimer zkey_timer_;
    QtRestartableTimer return_timer_;
    DeviceScreen screen_;
    std::array<DisplayCell, kScreenCells> shown_{};  // what the cells show
    bool cells_shown_ = false;                       // false until the first Sync
    int cells_written_ = 0;
    int width_twips_ = 0;
};

}  // namespace plinkqv
