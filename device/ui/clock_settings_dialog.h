#pragma once
// ClockSettingsDialog, the modal device clock window: the device's date and time and its daylight
// saving rule. It shows the state of DeviceClock and hands it every click and edit.
#include <QDialog>
#include <array>
#include <memory>

#include "device/device_clock.h"
#include "localization/screen_layout.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace plinkqv {

inline constexpr int kClockWindowHelpContext = 280;

class ClockSettingsDialog : public QDialog, private ClockWindowView {
    Q_OBJECT
public:
    ClockSettingsDialog(DeviceClockServices services, PortSettingsView& port_settings,
                        ScreenMetrics& metrics, QWidget* parent = nullptr);

    DeviceClock& Logic() { return *logic_; }

    // Unloading (Close or the close box): the DST fields kept, a running exchange ended.
    void done(int result) override;

    QGroupBox* ClockFrame;  // "ClockSettingsDialog", the frame named like the window
    QLabel* DateLabel;
    QDateEdit* DateEdit;
    QLabel* TimeLabel;
    QTimeEdit* TimeEdit;
    QPushButton* SetClockButton;
    QPushButton* ReadClockButton;
    QPushButton* ReadSystemClockButton;
    QPushButton* TransferSystemClockButton;
    QCheckBox* DstCheck;
    QGroupBox* DstFrame;
    std::array<QLabel*, 6> DstDayLabels;
    std::array<QComboBox*, 6> DstDayLists;
    std::array<QLabel*, 2> DstTimeLabels;
    std::array<QTimeEdit*, 2> DstTimeEdits;
    QLabel* OffsetLabel;
    QComboBox* OffsetHourList;
    QLabel* OffsetHourLabel;
    QComboBox* OffsetMinuteList;
    QLabel* OffsetMinuteLabel;
    QPushButton* SetDstButton;
    QPushButton* ReadDstButton;
    QPushButton* PortSettingsButton;  // Comm Port Settings
    QPushButton* StopButton;
    QPushButton* CloseButton;

private:
    void ShowClockValue(const ClockValue& value) override;
    void ShowNoClockValue() override;
    void ShowDstFields(const DstFields& fields) override;
    void ClockControls_EnableDisable(bool enable) override;
    void ClockPickers_EnableDisable(bool enable) override;
    void DstControl_EnableDisable(bool enable) override;
    void FocusTimePicker(int picker) override;

    void ClockChanged();
    void DstChanged();
    DstFields ShownDstFields() const;

    PortSettingsView& port_settings_;
    std::unique_ptr<DeviceClock> logic_;
    bool showing_ = false;  // the logic's state going into the controls
    bool unloaded_ = false;
};

}  // namespace plinkqv
