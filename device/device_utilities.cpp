/*
 * Runs the buttons of a device window as guarded sequences that end at the first step that fails
 * or is refused. Road wraps them, switching the controls off before the steps and on after them.
 * Setting or removing a password takes two presses: the first reads the settings record and opens
 * the panel, and ApplyPassword then checks the entries, stops the device and writes the changed
 * record. In between, setting_password_ remembers which of the two was asked for, and the entries
 * stay in members until ClearSecrets empties them.
 */
#include "device/device_utilities.h"

#include "localization/localization.h"

namespace plinkqv {
namespace {

bool PasswordEnabled(const DeviceSettingsRecord& record) {
    return (record.flags & kPasswordEnabledFlag) != 0;
}

// Overwrites the characters before clearing, because clear() alone sets the length to 0 and may
// leave them in the buffer. Assigning the same length lets the string reuse that buffer.
void Wipe(std::string& text) {
    text.assign(text.size(), '\0');
    text.clear();
}

}  // namespace

// Characters that are no digits are skipped and do not end the scan: "12-345" gives "1234".
std::string PasswordBoxText(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (digits.size() == kPasswordDigits) break;
        // Going through unsigned char keeps bytes above 127 from becoming negative key codes.
        const auto code = static_cast<int16_t>(static_cast<unsigned char>(c));
        // 8 is the backspace code, which is ruled out here whatever the key filter answers for it.
        if (FilterDigitKey(code) != 0 && code != 8) digits += c;
    }
    return digits;
}

// Filtering first means that c - '0' sees digits only and that the value cannot exceed four
// digits. "0407" runs 0, 4, 40, 407; an empty text gives 0.
int PasswordBoxNumber(std::string_view text) {
    int value = 0;
    for (char c : PasswordBoxText(text)) value = value * 10 + (c - '0');
    return value;
}

// road_ is built from s_.probe, so s_ has to stay declared before road_ in the class. The view and
// the services are references and must outlive this object.
DeviceUtilities::DeviceUtilities(DeviceUtilitiesServices services, UtilitiesWindowView& view)
    : s_(services), view_(view), road_(s_.probe) {}

DeviceUtilities::~DeviceUtilities() { ClearSecrets(); }

void DeviceUtilities::Load() {
    SelectBacklightOption(BacklightMode::Auto);
    ShowPasswordPanel(false);
    UtilityControls_EnableDisable(true);
}

// Drops only what is kept here; ClosePanel is the one that also empties the boxes on the screen.
void DeviceUtilities::Close() {
    password_panel_open_ = false;
    ClearSecrets();
}

// Stores the filtered text, so an entry holds at most kPasswordDigits digits and nothing else. The
// length checks in EntriesReady rely on that.
void DeviceUtilities::PasswordEdited(PasswordBox box, const std::string& text) {
    std::string& entry = box == PasswordBox::New       ? entries_.new_pass
                         : box == PasswordBox::Confirm ? entries_.confirm
                                                       : entries_.old_pass;
    Wipe(entry);
    entry = PasswordBoxText(text);
}

void DeviceUtilities::BacklightSelected(BacklightMode mode) { backlight_ = mode; }

// For selections made by the code: unlike BacklightSelected, it also has to move the option in the
// view.
void DeviceUtilities::SelectBacklightOption(BacklightMode mode) {
    backlight_ = mode;
    view_.SelectBacklight(mode);
}

bool DeviceUtilities::HoldsNoPassword() const {
    return entries_.new_pass.empty() && entries_.confirm.empty() && entries_.old_pass.empty() &&
           device_settings_ == DeviceSettingsRecord{} && new_settings_ == DeviceSettingsRecord{};
}

// Enabling gives the run controls back only while no password panel is open. With
// password_panel_open_ set, enable = true yields password controls on and run controls off.
void DeviceUtilities::UtilityControls_EnableDisable(bool enable) {
    controls_.password_controls_enabled = enable;
    controls_.run_controls_enabled = enable && !password_panel_open_;
    view_.ShowControls(controls_);
}

// Switches both row groups together; a caller that needs only one hides the other afterwards. It
// leaves password_panel_open_ alone, so the caller must set that too, or the idle pass of Road
// will recompute run_controls_enabled from the old value.
void DeviceUtilities::ShowPasswordPanel(bool show) {
    controls_.panel_shown = show;
    controls_.new_rows_shown = show;
    controls_.old_row_shown = show;
    controls_.run_controls_enabled = !show;
    view_.ShowControls(controls_);
}

// The idle pass clears busy_, enables the controls, runs `idle` and last gives the postponed
// focus, so that the focus meets an enabled box. It runs inside the destructor of IdleOnExit,
// where an escaping exception would terminate the program, so nothing in it may throw.
void DeviceUtilities::Road(const std::function<void()>& steps, const std::function<void()>& idle) {
    DeviceRoad::Run(
        [this, &idle](bool busy) {
            busy_ = busy;
            controls_.hourglass = busy;
            UtilityControls_EnableDisable(!busy);
            if (busy) return;
            if (idle) idle();
            if (pending_focus_) {
                view_.FocusPasswordBox(pending_focus_->box, pending_focus_->select_all);
                // Cleared once given, so that after Try Again the outer run's idle pass does not
                // repeat the focus of the inner one.
                pending_focus_.reset();
            }
        },
        steps);
}

void DeviceUtilities::Warn(int text_id) {
    s_.messages.Show(s_.texts.Text(text_id), MsgIcon::Warning);
}

void DeviceUtilities::Inform(int text_id) {
    s_.messages.Show(s_.texts.Text(text_id), MsgIcon::Information);
}

// During a road the controls are disabled, so the request is kept for the idle pass; a later
// request replaces an earlier one.
void DeviceUtilities::Focus(PasswordBox box, bool select_all) {
    if (busy_)
        pending_focus_ = PendingFocus{box, select_all};
    else
        view_.FocusPasswordBox(box, select_all);
}

// A failed read leaves device_settings_ as it was. Failures are reported only through the result,
// and the callers decide whether to show a message.
bool DeviceUtilities::TransferSettingsRecord(bool read) {
    if (!read) return s_.areas.WriteDeviceSettings(new_settings_).ok();
    const Result<DeviceSettingsRecord, LinkResult> record = s_.areas.ReadDeviceSettings();
    if (!record) return false;
    device_settings_ = *record;
    return true;
}

void DeviceUtilities::StartDevice() {
    Road([this] {
        if (!s_.port_check.CheckCommPort()) return;
        if (!road_.ProbeDeviceModbusId([this] { StartDevice(); })) return;
        s_.guards.StartDeviceRun();
    });
}

void DeviceUtilities::StopDevice() {
    Road([this] {
        if (!s_.port_check.CheckCommPort()) return;
        if (!road_.ProbeDeviceModbusId([this] { StopDevice(); })) return;
        s_.guards.StopDeviceRun();
    });
}

void DeviceUtilities::ChangeBacklightMode() {
    // A protected device leaves run mode only once its password has been given.
    Road([this] {
        if (!s_.port_check.CheckCommPort()) return;
        if (!s_.guards.ConfirmLeaveRunMode()) return;
        if (!road_.ProbeDeviceModbusId([this] { ChangeBacklightMode(); })) return;
        if (!s_.guards.CheckDevicePassword()) return;
        if (!s_.guards.StopDeviceRun()) return;
        SetBacklightMode();
        // Cleared before the road ends, so that the idle pass enables the run controls again.
        password_panel_open_ = false;
    });
}

void DeviceUtilities::SetBacklightMode() {
    // Empty only until Load or a first selection; nothing here resets it afterwards.
    if (!backlight_) {
        Inform(kSelectBacklightText);
        return;
    }
    if (!TransferSettingsRecord(true)) return;
    new_settings_ = device_settings_;
    new_settings_.backlight = static_cast<uint8_t>(*backlight_);
    s_.link_clock.Sleep(kBacklightWritePause);
    const bool written = TransferSettingsRecord(false);
    // The record carries the password, so both copies are emptied before the message box is shown.
    // The result of the write is kept in `written` for that reason.
    device_settings_ = new_settings_ = DeviceSettingsRecord{};
    if (written) Inform(kBacklightSetText);
}

void DeviceUtilities::StartSettingPassword() {
    Road(
        [this] {
            if (!s_.port_check.CheckCommPort()) return;
            SelectBacklightOption(BacklightMode::Auto);
            if (!road_.ProbeDeviceModbusId([this] { StartSettingPassword(); })) return;
            if (!TransferSettingsRecord(true)) {
                ShowPasswordPanel(false);
                return;
            }
            ShowPasswordPanel(true);
            for (PasswordBox box : {PasswordBox::New, PasswordBox::Confirm, PasswordBox::Old}) {
                // The stored entry and the text on the screen are separate, so both are emptied.
                PasswordEdited(box, "");
                view_.EmptyPasswordBox(box);
            }
            Focus(PasswordBox::New, false);
            setting_password_ = true;
            if (!PasswordEnabled(device_settings_)) {
                // An unprotected device has no old password to ask for. Hiding the row also takes
                // the old entry out of the length check in EntriesReady.
                controls_.old_row_shown = false;
                view_.ShowControls(controls_);
            }
            password_panel_open_ = true;
        },
        [this] { SelectBacklightOption(BacklightMode::Auto); });
}

void DeviceUtilities::StartRemovingPassword() {
    Road([this] {
        if (!s_.port_check.CheckCommPort()) return;
        if (!road_.ProbeDeviceModbusId([this] { StartRemovingPassword(); })) return;
        if (!TransferSettingsRecord(true)) {
            ShowPasswordPanel(false);
            return;
        }
        if (PasswordEnabled(device_settings_)) {
            ShowPasswordPanel(true);
            // Removing needs only the current password, so the rows for a new one are hidden
            // again.
            controls_.new_rows_shown = false;
            view_.ShowControls(controls_);
            PasswordEdited(PasswordBox::Old, "");
            view_.EmptyPasswordBox(PasswordBox::Old);
            Focus(PasswordBox::Old, false);
            setting_password_ = false;
            password_panel_open_ = true;
        } else {
            ShowPasswordPanel(false);
            password_panel_open_ = false;
            // No panel stays open whose closing would clear the record just read, so it is dropped
            // here.
            ClearSecrets();
            Inform(kPasswordNotEnabledText);
        }
    });
}

bool DeviceUtilities::EntriesReady() {
    if (!setting_password_) {
        if (entries_.old_pass.size() < kPasswordDigits) {
            Warn(kEnterFourDigitsText);
            return false;
        }
        return true;
    }
    if ((controls_.old_row_shown && entries_.old_pass.size() < kPasswordDigits) ||
        entries_.new_pass.size() < kPasswordDigits || entries_.confirm.size() < kPasswordDigits) {
        Warn(kEnterFourDigitsText);
        return false;
    }
    // "0000" passes the length check but is refused, since 0 is the value RemoveDevicePassword
    // writes.
    if (PasswordBoxNumber(entries_.new_pass) == 0 || PasswordBoxNumber(entries_.confirm) == 0) {
        Warn(kInvalidPasswordText);
        return false;
    }
    // Both entries have four digits by now, so equal numbers mean equal texts.
    if (PasswordBoxNumber(entries_.new_pass) != PasswordBoxNumber(entries_.confirm)) {
        Inform(kWrongConfirmPasswordText);
        Focus(PasswordBox::Confirm, true);
        return false;
    }
    return true;
}

void DeviceUtilities::ApplyPassword() {
    Road([this] {
        // Everything that can be refused is checked while the device still runs: the entries,
        // then the old password against the record.
        if (!EntriesReady()) return;
        if (!TransferSettingsRecord(true)) {
            Warn(setting_password_ ? kCannotSetPasswordText : kCannotRemovePasswordText);
            return;
        }
        // Compared as numbers, so the entry "0042" matches a stored 42.
        if (PasswordEnabled(device_settings_) &&
            PasswordBoxNumber(entries_.old_pass) != device_settings_.password) {
            Inform(kWrongOldPasswordText);
            // If the panel was opened on an unprotected record, there is no old password box to
            // focus, even if this newer read finds protection.
            if (controls_.old_row_shown) Focus(PasswordBox::Old, true);
            return;
        }
        if (!s_.guards.ConfirmLeaveRunMode() || !s_.guards.StopDeviceRun()) return;
        if (setting_password_) {
            if (!SetDevicePassword()) return;
            Inform(kPasswordSetText);
        } else {
            if (!RemoveDevicePassword()) return;
            Inform(kPasswordRemovedText);
        }
        // Reached only after a successful write; an earlier return leaves the panel and its
        // entries in place for another try.
        ClosePanel();
    });
}

// Repeats the old password check on a record read after the device has stopped. On success
// device_settings_ is the fresh base for the record to be written.
bool DeviceUtilities::ReadRecordWithOldPassword(int cannot_text) {
    if (!TransferSettingsRecord(true)) {
        Warn(cannot_text);
        return false;
    }
    if (PasswordEnabled(device_settings_) &&
        PasswordBoxNumber(entries_.old_pass) != device_settings_.password) {
        Inform(kWrongOldPasswordText);
        if (controls_.old_row_shown) Focus(PasswordBox::Old, true);
        return false;
    }
    return true;
}

bool DeviceUtilities::SetDevicePassword() {
    if (!ReadRecordWithOldPassword(kCannotSetPasswordText)) return false;
    if (PasswordBoxNumber(entries_.new_pass) != PasswordBoxNumber(entries_.confirm)) {
        Inform(kWrongConfirmPasswordText);
        Focus(PasswordBox::Confirm, true);
        return false;
    }
    new_settings_ = device_settings_;
    new_settings_.password = static_cast<uint16_t>(PasswordBoxNumber(entries_.new_pass));
    new_settings_.flags |= kPasswordEnabledFlag;
    return TransferSettingsRecord(false);
}

bool DeviceUtilities::RemoveDevicePassword() {
    if (!ReadRecordWithOldPassword(kCannotRemovePasswordText)) return false;
    new_settings_ = device_settings_;
    new_settings_.password = 0;
    // The mask 0x0D is binary 00001101, so flags of 0x0F become 0x0D: bit 1 and bits 4 to 7 are
    // cleared.
    new_settings_.flags &= kFlagsKeptOnRemove;
    return TransferSettingsRecord(false);
}

void DeviceUtilities::CancelPassword() { ClosePanel(); }

// CancelPassword comes here outside a road, where ShowPasswordPanel itself enables the run
// controls. From ApplyPassword the idle pass does it, which needs the flag cleared first.
void DeviceUtilities::ClosePanel() {
    password_panel_open_ = false;
    ShowPasswordPanel(false);
    for (PasswordBox box : {PasswordBox::New, PasswordBox::Confirm, PasswordBox::Old})
        view_.EmptyPasswordBox(box);
    ClearSecrets();
}

void DeviceUtilities::ClearSecrets() {
    Wipe(entries_.new_pass);
    Wipe(entries_.confirm);
    Wipe(entries_.old_pass);
    device_settings_ = DeviceSettingsRecord{};
    new_settings_ = DeviceSettingsRecord{};
}

}  // namespace plinkqv
