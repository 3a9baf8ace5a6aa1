#pragma once
// DeviceUtilitiesDialog, the modal device utilities window: start and stop, the backlight mode and
// the device password. It shows the state of DeviceUtilities and hands it every click and edit.
#include <QDialog>
#include <memory>

#include "device/device_utilities.h"
#include "localization/screen_layout.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plinkqv {

inline constexpr int kUtilitiesWindowHelpContext = 370;

class DeviceUtilitiesDialog : public QDialog, private UtilitiesWindowView {
    Q_OBJECT
public:
    DeviceUtilitiesDialog(DeviceUtilitiesServices services, PortSettingsView& port_settings,
                          ScreenMetrics& metrics, QWidget* parent = nullptr);
    ~DeviceUtilitiesDialog() override;

    DeviceUtilities& Logic() { return *logic_; }

    // Closing (Close, Esc or the close box) drops the panel and the fields; not while a road
    // runs.
    void done(int result) override;

    QLabel* PasswordHeadingLabel;
    QPushButton* SetPasswordButton;
    QPushButton* RemovePasswordButton;
    QLabel* NewPasswordLabel;
    QLineEdit* NewPasswordBox;
    QLabel* ConfirmPasswordLabel;
    QLineEdit* ConfirmPasswordBox;
    QLabel* OldPasswordLabel;
    QLineEdit* OldPasswordBox;
    QPushButton* OkPasswordButton;
    QPushButton* CancelPasswordButton;
    QLabel* BacklightHeadingLabel;
    QRadioButton* AutoOption;
    QRadioButton* OnOption;
    QRadioButton* OffOption;
    QPushButton* SetModeButton;
    QLabel* DeviceHeadingLabel;
    QPushButton* DeviceStartButton;
    QPushButton* DeviceStopButton;
    QPushButton* PortSettingsButton;  // Comm Port Settings
    QPushButton* CloseButton;         // Close

private:
    void ShowControls(const UtilityControls& controls) override;
    void SelectBacklight(BacklightMode mode) override;
    void EmptyPasswordBox(PasswordBox box) override;
    void FocusPasswordBox(PasswordBox box, bool select_all) override;

    QLineEdit* Box(PasswordBox box) const;

    PortSettingsView& port_settings_;
    std::unique_ptr<DeviceUtilities> logic_;
    bool busy_ = false;
};

}  // namespace plinkqv
