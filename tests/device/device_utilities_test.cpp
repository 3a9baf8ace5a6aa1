// The device utilities window's logic over a fake device on the virtual clock: setting and
// removing the password, the backlight mode, start and stop, and what a protected device needs
// before it leaves run mode.
#include "device/device_utilities.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/device_service_rig.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// Bytes 0 and 1 are the password word, zero while there is no password. Byte 2 holds flags:
// setting a password turns 0x01 into 0x03, so bit 1 goes with the password. Byte 3 is the
// backlight mode. The last four bytes have to come back exactly as they were read.
const std::array<uint8_t, 8> kRecord{0x00, 0x00, 0x01, 0x02, 0x05, 0x01, 0xA5, 0x5A};

// The window is declared before the logic that is handed it, so it is built first and outlives it.
// The services come from the base, which is complete before either of them.
struct UtilitiesRig : test::DeviceServiceRig {
    UtilitiesRig() {
        // Load sends no settings read of its own. The tests that expect an empty list of settings
        // reads depend on that, because the list also covers this constructor.
        link.device.settings = kRecord;
        utilities.Load();
    }
    test::RecordingUtilitiesWindow window;
    DeviceUtilities utilities{UtilityServices(), window};

    // Fills the boxes through the same call an edit makes, so the logic takes its entries from
    // these events. A box left out is still reported, as empty text, which replaces an earlier
    // entry.
    void Type(const std::string& new_pass, const std::string& confirm,
              const std::string& old_pass = "") {
        utilities.PasswordEdited(PasswordBox::New, new_pass);
        utilities.PasswordEdited(PasswordBox::Confirm, confirm);
        utilities.PasswordEdited(PasswordBox::Old, old_pass);
    }
    // Counts stop and start commands alike, so 0 means that the device was not asked to change its
    // mode at all.
    size_t RunModeFrames() const { return Frames(FcWriteArea, AreaRunMode).size(); }
    // Asking for more texts than were shown gives the whole list, because the count is capped
    // before stepping back from the end. The local copy makes both iterators belong to one vector.
    std::vector<std::string> Last(size_t n) const {
        const auto shown = Shown();
        return {shown.end() - static_cast<std::ptrdiff_t>(std::min(n, shown.size())), shown.end()};
    }
};

TEST(DeviceUtilities, SettingAPasswordWritesItInTheDevicesOrderWithTheOtherBytesAsRead) {
    // The password word follows the link's byte order, so both orders run, with a new rig for each
    // because the first pass leaves a password in the device.
    for (bool big_endian : {false, true}) {
        UtilitiesRig rig;
        rig.link.settings.big_endian = big_endian;
        rig.utilities.StartSettingPassword();
        // No password yet: the Old Password row stays hidden.
        const UtilityControls& shown = rig.window.controls;
        EXPECT_TRUE(shown.panel_shown && shown.new_rows_shown && !shown.old_row_shown);
        EXPECT_FALSE(shown.run_controls_enabled);
        EXPECT_TRUE(shown.password_controls_enabled);
        EXPECT_EQ(rig.window.focus, PasswordBox::New);
        EXPECT_TRUE(rig.utilities.PasswordPanelOpen());

        rig.Type("1234", "1234");
        rig.utilities.ApplyPassword();
        // 1234 is 0x04D2: D2 04 with the low byte first, 04 D2 in big-endian order. The flags go
        // from 0x01 to 0x03, which adds bit 1 and keeps bit 0, and the other five bytes match
        // kRecord.
        const std::array<uint8_t, 8> expected{big_endian ? uint8_t{0x04} : uint8_t{0xD2},
                                              big_endian ? uint8_t{0xD2} : uint8_t{0x04},
                                              0x03,
                                              0x02,
                                              0x05,
                                              0x01,
                                              0xA5,
                                              0x5A};
        EXPECT_EQ(rig.link.device.settings, expected) << big_endian;
        // The device is left stopped; setting a password does not start it again.
        EXPECT_EQ(rig.link.device.run_mode, RunModeStop);
        ASSERT_FALSE(rig.Shown().empty());
        EXPECT_EQ(rig.link.messages.messages.back().text, rig.Text(kPasswordSetText));
        EXPECT_EQ(rig.link.messages.messages.back().icon, MsgIcon::Information);
        EXPECT_FALSE(rig.utilities.PasswordPanelOpen());
        EXPECT_FALSE(rig.window.controls.panel_shown);
        EXPECT_TRUE(rig.window.controls.run_controls_enabled);
        EXPECT_TRUE(rig.utilities.HoldsNoPassword());
    }
}

TEST(DeviceUtilities, RemovingThePasswordClearsItsWordAndTheFlagsAboveBit3) {
    UtilitiesRig rig;
    rig.link.device.SetPassword(12, true);
    // With each flag set beforehand, the result shows which ones survive: 0xFF becomes 0x0D, so
    // bits 0, 2 and 3 stay while bit 1 and bits 4 to 7 are cleared. This has to follow SetPassword
    // so that it has the last word on the byte.
    rig.link.device.settings[2] = 0xFF;
    rig.utilities.StartRemovingPassword();
    const UtilityControls& shown = rig.window.controls;
    EXPECT_TRUE(shown.panel_shown && !shown.new_rows_shown && shown.old_row_shown);
    EXPECT_FALSE(rig.utilities.SettingPassword());
    rig.Type("", "", "0012");  // compared as numbers
    rig.utilities.ApplyPassword();
    EXPECT_EQ(rig.link.device.settings,
              (std::array<uint8_t, 8>{0x00, 0x00, 0x0D, 0x02, 0x05, 0x01, 0xA5, 0x5A}));
    EXPECT_EQ(rig.Last(1), std::vector<std::string>{rig.Text(kPasswordRemovedText)});

    // Without a password there is nothing to remove: the user gets a message, the panel stays shut
    // and nothing is written.
    UtilitiesRig none;
    none.utilities.StartRemovingPassword();
    EXPECT_EQ(none.Shown(), std::vector<std::string>{none.Text(kPasswordNotEnabledText)});
    EXPECT_FALSE(none.window.controls.panel_shown);
    EXPECT_FALSE(none.utilities.PasswordPanelOpen());
    EXPECT_EQ(none.link.device.settings_commits, 0);
}

TEST(DeviceUtilities, EntriesThatCannotBeUsedAreRefusedBeforeTheDeviceLeavesRunMode) {
    struct Case {
        std::string name;
        bool protected_device;  // password 4321
        std::string new_pass, confirm, old_pass;
        int text;
        MsgIcon icon;
        // Empty means that the refusal must leave the focus where it was.
        std::optional<PasswordBox> focus;  // with its text selected
    };
    // Four digits are not enough by themselves: 0000 has them and is still invalid. An old
    // password of three digits gets the four-digits text, while 4322 against 4321 has the right
    // length and gets the wrong-password text.
    const Case cases[] = {
        {"zeros", false, "0000", "0000", "", kInvalidPasswordText, MsgIcon::Warning, {}},
        {"confirm differs", false, "1234", "1243", "", kWrongConfirmPasswordText,
         MsgIcon::Information, PasswordBox::Confirm},
        {"three digits", false, "123", "123", "", kEnterFourDigitsText, MsgIcon::Warning, {}},
        {"old one short", true, "1234", "1234", "432", kEnterFourDigitsText, MsgIcon::Warning, {}},
        {"old one wrong", true, "1234", "1234", "4322", kWrongOldPasswordText, MsgIcon::Information,
         PasswordBox::Old},
    };
    for (const Case& c : cases) {
        UtilitiesRig rig;
        if (c.protected_device) rig.link.device.SetPassword(4321, true);
        rig.utilities.StartSettingPassword();
        // Opening the panel has already put the focus on the New box. Without the reset, the cases
        // that expect no focus change would find that one.
        rig.window.focus.reset();
        rig.Type(c.new_pass, c.confirm, c.old_pass);
        rig.utilities.ApplyPassword();
        ASSERT_FALSE(rig.link.messages.messages.empty()) << c.name;
        EXPECT_EQ(rig.link.messages.messages.back().text, rig.Text(c.text)) << c.name;
        EXPECT_EQ(rig.link.messages.messages.back().icon, c.icon) << c.name;
        EXPECT_EQ(rig.window.focus, c.focus) << c.name;
        if (c.focus) {
            EXPECT_TRUE(rig.window.focus_selects_all) << c.name;
        }
        EXPECT_EQ(rig.link.device.settings_commits, 0) << c.name;
        EXPECT_EQ(rig.RunModeFrames(), 0u) << c.name;
        // The panel stays open with its entries.
        EXPECT_TRUE(rig.utilities.PasswordPanelOpen()) << c.name;
        // A refusal keeps the typed passwords in the logic as well, so the user can correct one
        // box and press OK again.
        EXPECT_FALSE(rig.utilities.HoldsNoPassword()) << c.name;
    }
}

TEST(DeviceUtilities, SetModeWritesTheBacklightByteAloneAfterTheRead) {
    UtilitiesRig rig;
    rig.utilities.BacklightSelected(BacklightMode::On);
    rig.utilities.ChangeBacklightMode();
    // Starting from the record as read and changing byte 3 alone makes the comparison catch a
    // write that touches a neighbouring byte.
    std::array<uint8_t, 8> expected = kRecord;
    expected[3] = 1;
    EXPECT_EQ(rig.link.device.settings, expected);
    const auto writes = rig.FrameTimes(FcWriteArea, AreaSettings);
    const auto reads = rig.FrameTimes(FcReadArea, AreaSettings);
    ASSERT_EQ(writes.size(), 1u);
    ASSERT_FALSE(reads.empty());
    // The write must keep at least 200 ms from the last settings read, measured in virtual time.
    // The two assertions before it guard the index and back() against empty lists.
    EXPECT_GE(writes[0] - reads.back(), 200ms);
    EXPECT_EQ(rig.link.device.run_mode, RunModeStop);
    EXPECT_EQ(rig.Last(1), std::vector<std::string>{rig.Text(kBacklightSetText)});
    EXPECT_TRUE(rig.window.controls.run_controls_enabled);
    EXPECT_FALSE(rig.window.controls.hourglass);
    EXPECT_TRUE(rig.utilities.HoldsNoPassword());
}

TEST(DeviceUtilities, AProtectedDeviceStaysInRunModeUntilItsPasswordIsRight) {
    struct Case {
        std::string name;
        std::function<void(UtilitiesRig&)> act;
    };
    // Each action runs on a protected device in run mode and has to end before the stop command.
    // 1235 is one off the real 1234, and an empty answer stands for a cancelled prompt.
    const Case cases[] = {
        {"Set Mode, wrong password",
         [](UtilitiesRig& r) {
             r.prompt.answer = 1235;
             r.utilities.ChangeBacklightMode();
         }},
        {"Set Mode, prompt cancelled",
         [](UtilitiesRig& r) {
             r.prompt.answer.reset();
             r.utilities.ChangeBacklightMode();
         }},
        {"OK, wrong old password",
         [](UtilitiesRig& r) {
             r.utilities.StartSettingPassword();
             r.Type("1111", "1111", "1235");
             r.utilities.ApplyPassword();
         }},
        {"Set Mode, the run-mode question answered No",
         [](UtilitiesRig& r) {
             // The answer is queued first because the question is asked and answered inside the
             // call below.
             r.link.messages.Script({MsgAnswer::No});
             r.utilities.ChangeBacklightMode();
         }},
    };
    for (const Case& c : cases) {
        UtilitiesRig rig;
        rig.link.device.SetPassword(1234, true);
        rig.link.device.run_mode = RunModeRun;
        c.act(rig);
        EXPECT_EQ(rig.RunModeFrames(), 0u) << c.name;
        EXPECT_EQ(rig.link.device.settings_commits, 0) << c.name;
        // A refusal must also give the buttons back, or the window could not be used for a second
        // try.
        EXPECT_TRUE(rig.window.controls.password_controls_enabled) << c.name;
    }
    // The right password: the device stops, then the mode is written.
    UtilitiesRig rig;
    rig.link.device.SetPassword(1234, true);
    rig.prompt.answer = 1234;
    rig.utilities.ChangeBacklightMode();
    // One frame is the stop alone: the device is not started again after the mode has been
    // written.
    EXPECT_EQ(rig.RunModeFrames(), 1u);
    EXPECT_EQ(rig.link.device.settings_commits, 1);
}

TEST(DeviceUtilities, StartAndStopAskNothingAndPassNoGate) {
    UtilitiesRig rig;
    rig.link.device.SetPassword(1234, true);
    rig.utilities.StopDevice();
    EXPECT_EQ(rig.link.device.run_mode, RunModeStop);
    rig.utilities.StartDevice();
    EXPECT_EQ(rig.link.device.run_mode, RunModeRun);
    EXPECT_EQ(rig.RunModeFrames(), 2u);
    // With no settings read, the logic cannot have looked up whether the device is protected, so
    // neither command depends on the password.
    EXPECT_TRUE(rig.Frames(FcReadArea, AreaSettings).empty());
    EXPECT_TRUE(rig.Shown().empty());
    EXPECT_EQ(rig.prompt.shown, 0);
}

TEST(DeviceUtilities, CancelInTheFailureWindowEndsTheRoadThere) {
    UtilitiesRig rig;
    // The failure is armed before the action, because the probe runs inside it.
    rig.FailProbeOnceThen(CommErrorCancel);
    rig.utilities.StartSettingPassword();
    EXPECT_FALSE(rig.utilities.PasswordPanelOpen());
    // The road ends at the probe, ahead of the settings read, and the buttons come back.
    EXPECT_TRUE(rig.Frames(FcReadArea, AreaSettings).empty());
    EXPECT_TRUE(rig.window.controls.password_controls_enabled);
    EXPECT_EQ(rig.window.backlight, BacklightMode::Auto);

    UtilitiesRig again;
    again.FailProbeOnceThen(CommErrorTryAgain);
    again.utilities.StopDevice();
    // Try Again repeats the probe, which now succeeds, and the stop goes out once, not once per
    // attempt.
    EXPECT_EQ(again.RunModeFrames(), 1u);
}

TEST(DeviceUtilities, ThePasswordBoxesKeepFourDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234", "1234"}, {"12a4x5", "1245"}, {"0012", "0012"}, {" 9-8\b7", "987"}, {"", ""}};
    // Leading zeros are kept because the result is text, not a number. The backspace character in
    // the fourth entry is dropped like other non-digits and does not delete the 8 before it, which
    // gives 987.
    for (const auto& [typed, kept] : cases) EXPECT_EQ(PasswordBoxText(typed), kept) << typed;
}

TEST(DeviceUtilities, ClosingThePanelOrTheWindowDropsTheEntries) {
    UtilitiesRig rig;
    rig.link.device.SetPassword(4711, true);
    rig.utilities.StartSettingPassword();
    rig.Type("1234", "1234", "4711");
    // Shows that the entries were really held, so the check after Cancel means something.
    EXPECT_FALSE(rig.utilities.HoldsNoPassword());
    rig.utilities.CancelPassword();
    EXPECT_TRUE(rig.utilities.HoldsNoPassword());
    EXPECT_FALSE(rig.window.controls.panel_shown);
    // Cancel has dropped the entries, so the panel is opened and filled again before closing the
    // window is tried.
    rig.utilities.StartSettingPassword();
    rig.Type("1234", "1234", "4711");
    rig.utilities.Close();
    EXPECT_TRUE(rig.utilities.HoldsNoPassword());
}

}  // namespace
}  // namespace plinkqv
