#pragma once
// The device utilities window's logic (DeviceUtilitiesDialog): it starts and stops the program on
// the device, sets the backlight mode, and sets or removes the device password. Everything it
// changes lives in the device's settings record, read, changed in one field and written back
// whole. The password is kept here only for the exchange: the entries and the record copies are
// cleared when the password panel or the window closes, and nothing of it is written anywhere
// but to the device.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "device/device_road.h"
#include "link/area_requests.h"
#include "link/modbus_id_probe.h"
#include "link/port_readiness.h"
#include "link/session_guards.h"
#include "localization/text_service.h"
#include "platform/link_clock.h"
#include "platform/message_service.h"

namespace plinkqv {

// Messages of the window (the language offset is added by the text service).
inline constexpr int kPasswordSetText = 4232;
inline constexpr int kPasswordRemovedText = 4233;
inline constexpr int kPasswordNotEnabledText = 4234;
inline constexpr int kWrongOldPasswordText = 4235;
inline constexpr int kWrongConfirmPasswordText = 4236;
inline constexpr int kCannotSetPasswordText = 4237;
inline constexpr int kCannotRemovePasswordText = 4238;
inline constexpr int kBacklightSetText = 4239;
inline constexpr int kSelectBacklightText = 4240;

// The pause between the record's read and its write with the new backlight mode.
inline constexpr std::chrono::milliseconds kBacklightWritePause{200};

// The record's flags byte: what removing the password keeps (bits 0, 2 and 3).
inline constexpr uint8_t kFlagsKeptOnRemove = 0x0D;

// A password box holds at most kPasswordDigits digits.
// What a password box keeps of a text typed or pasted into it: its digits, the first four.
std::string PasswordBoxText(std::string_view text);
// The decimal value of a box's digits: "0012" is 12.
int PasswordBoxNumber(std::string_view text);

enum class PasswordBox { New, Confirm, Old };
enum class BacklightMode : uint8_t { Auto = 0, On = 1, Off = 2 };

// The window's controls as the logic wants them.
struct UtilityControls {
    bool hourglass = false;
    // The three boxes, Set and Remove Password, OK, Cancel, Close and Comm Port Settings.
    bool password_controls_enabled = true;
    // Set Mode, the three backlight options, Start and Stop.
    bool run_controls_enabled = true;
    // The panel: OK, Cancel, the labels and boxes shown and Set and Remove Password hidden.
    bool panel_shown = false;
    bool new_rows_shown =
        false;  // NewPasswordLabel, NewPasswordBox, ConfirmPasswordLabel, ConfirmPasswordBox
    bool old_row_shown = false;  // OldPasswordLabel, OldPasswordBox

    bool operator==(const UtilityControls&) const = default;
};

class UtilitiesWindowView {
public:
    virtual ~UtilitiesWindowView() = default;
    virtual void ShowControls(const UtilityControls& controls) = 0;
    virtual void SelectBacklight(BacklightMode mode) = 0;
    virtual void EmptyPasswordBox(PasswordBox box) = 0;
    // The focus to a box, with its whole text selected when asked.
    virtual void FocusPasswordBox(PasswordBox box, bool select_all) = 0;
};

struct DeviceUtilitiesServices {
    ModbusIdProbe& probe;
    PortReadiness& port_check;
    AreaRequests& areas;    // ReadWriteDeviceSettings
    SessionGuards& guards;  // the password gate, the run-mode question, start and stop
    LinkClock& link_clock;
    MessageService& messages;
    const TextService& texts;
};

class DeviceUtilities {
public:
    DeviceUtilities(DeviceUtilitiesServices services, UtilitiesWindowView& view);
    ~DeviceUtilities();
    DeviceUtilities(const DeviceUtilities&) = delete;
    DeviceUtilities& operator=(const DeviceUtilities&) = delete;

    // Loading: AutoOption selected, the panel hidden; nothing is read from the device.
    void Load();
    // Closing (Close, Esc or the close box): the panel and the fields dropped.
    void Close();

    // The user's edits.
    void PasswordEdited(PasswordBox box, const std::string& text);
    void BacklightSelected(BacklightMode mode);

    // What the buttons do.
    void StartDevice();
    void StopDevice();
    void ChangeBacklightMode();
    void StartSettingPassword();
    void StartRemovingPassword();
    void ApplyPassword();
    void CancelPassword();

    const UtilityControls& Controls() const { return controls_; }
    bool PasswordPanelOpen() const { return password_panel_open_; }
    bool SettingPassword() const { return setting_password_; }
    std::optional<BacklightMode> Backlight() const { return backlight_; }
    // The entries and the record copies are all empty.
    bool HoldsNoPassword() const;

private:
    struct Entries {
        std::string new_pass, confirm, old_pass;
    };

    void UtilityControls_EnableDisable(bool enable);
    void ShowPasswordPanel(bool show);
    // A road between the busy and the idle state; `idle` runs after the controls are back.
    void Road(const std::function<void()>& steps, const std::function<void()>& idle = {});
    void Warn(int text_id);
    void Inform(int text_id);
    void SelectBacklightOption(BacklightMode mode);
    // The entries as the panel's change needs them, before the device leaves run mode.
    bool EntriesReady();
    // A fresh read of the settings record (its failure shows `cannot_text`) and, on a protected
    // device, the old password box compared with it.
    bool ReadRecordWithOldPassword(int cannot_text);
    bool SetDevicePassword();
    bool RemoveDevicePassword();
    void SetBacklightMode();
    // The settings record read into device_settings_, or new_settings_ written.
    bool TransferSettingsRecord(bool read);
    void ClosePanel();
    void ClearSecrets();
    void Focus(PasswordBox box, bool select_all);

    DeviceUtilitiesServices s_;
    UtilitiesWindowView& view_;
    DeviceRoad road_;
    UtilityControls controls_;
    std::optional<BacklightMode> backlight_;
    DeviceSettingsRecord device_settings_;
    DeviceSettingsRecord new_settings_;
    bool setting_password_ = false;
    bool password_panel_open_ = false;
    Entries entries_;
    struct PendingFocus {
        PasswordBox box;
        bool select_all;
    };
    std::optional<PendingFocus> pending_focus_;  // given once the controls are usable again
    bool busy_ = false;
};

}  // namespace plinkqv
