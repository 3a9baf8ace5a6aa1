// The firmware update's sequences against the fake device's boot loader on the virtual clock:
// the blocks sent and read back, the questions and boxes, and the files that are refused before
// anything is erased.
#include "device/firmware_update.h"

#include <gtest/gtest.h>

#include "tests/support/firmware_rig.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;
using Kind = test::FakeBootLoader::Kind;
using namespace std::chrono_literals;

// These constants stand in this order because kWriteFailure is built from kSeeHelp; within one
// source file, globals are initialized from top to bottom.
const std::string kSeeHelp = "See help for more detail.";
const std::string kWriteFailure = "Unable to write into program memory. " + kSeeHelp;

// The boxes of a run that asks nothing and succeeds.
std::vector<std::string> QuietRun(const test::FirmwareRig& rig, const std::string& version) {
    // The order matters: the tests compare the whole list of boxes, and the closing test takes
    // element 1 as the overwrite question.
    return {rig.texts.Text(kHoldOkKeyText),
            "Firmware version - " + version +
                " will overwrite the present firmware in device.\r\n"
                "If you still want to continue release OK key of device and press Yes button.",
            kUpdateSuccessfulText};
}

// The image runs from address 1024 to the end of flash, and each block is written and then read
// back with the same address and length.
TEST(FirmwareUpdate, LinearUpdateWritesAndReadsBackEveryBlock) {
    test::FirmwareRig rig;
    rig.Browse(test::LinearFirmwareFile("04.02.000"));
    ASSERT_TRUE(rig.update.Controls().start_enabled);
    rig.update.StartUpdate();

    EXPECT_EQ(rig.Shown(), QuietRun(rig, "04.02.000"));
    const auto writes = rig.Sent(BclCmdWriteFlash);
    const auto reads = rig.Sent(BclCmdReadFlash);
    // 268 full blocks of 240 bytes cover 1024 to 65343, and one block of 192 bytes covers 65344 to
    // 65535, which makes 269.
    ASSERT_EQ(writes.size(), 269u);
    ASSERT_EQ(reads.size(), 269u);
    for (size_t k = 0; k < writes.size(); ++k) {
        // For k = 268 this gives 1024 + 240 * 268 = 65344, the start of the short last block.
        const int address = 1024 + 240 * static_cast<int>(k);
        const int n = k + 1 < writes.size() ? 240 : 192;
        // The address travels low byte first in bytes 1 and 2, and the length follows in byte 3.
        // The shift binds tighter than the bitwise or, so no parentheses are needed.
        ASSERT_EQ(writes[k][1] | writes[k][2] << 8, address) << k;
        ASSERT_EQ(writes[k][3], n) << k;
        // Bytes 1 to 3 are compared as one piece: a read must name the same address and length as
        // the write with the same index, or the check would cover other memory.
        ASSERT_EQ(Bytes(reads[k].begin() + 1, reads[k].begin() + 4),
                  Bytes(writes[k].begin() + 1, writes[k].begin() + 4))
            << k;
    }
    const auto& flash = rig.Loader().flash;
    // The comparison starts at 1024 because the update sends nothing for the addresses below it.
    for (size_t a = 1024; a < flash.size(); ++a) ASSERT_EQ(flash[a], test::ImageByte(a)) << a;
    EXPECT_EQ(rig.Loader().erases, Bytes{BclCmdEraseFlash});
    EXPECT_EQ(rig.link.device.log.back().request[0], BclCmdReboot);
    EXPECT_FALSE(rig.link.device.in_boot_loader);
    // The bar: 1 at Start, then 1 to 270 by the blocks, 512 at the reboot, 1 when idle again.
    std::vector<int> expected{1, 1};
    // The bar stands at 1 before the first block and gains 1 per block, so 269 blocks end at 270.
    for (int v = 2; v <= 270; ++v) expected.push_back(v);
    expected.insert(expected.end(), {512, 1});
    EXPECT_EQ(rig.view.values, expected);
    EXPECT_EQ(rig.view.notes, (std::vector<std::string>{kConnectingNote, kUpdatingNote}));
    EXPECT_EQ(rig.view.controls, (FirmwareControls{.start_enabled = true}));
    EXPECT_FALSE(rig.link.port.IsOpen());
}

// Each region is erased with its own command and filled from its own half of the file: records 0
// to 255 go to region 1 and records 256 to 511 to region 2.
TEST(FirmwareUpdate, TwoRegionUpdateSendsBothRegions) {
    test::FirmwareRig rig(Kind::TwoRegion);
    const Bytes file = test::TwoRegionFirmwareFile("04.02.000");
    rig.Browse(file);
    rig.update.StartUpdate();

    EXPECT_EQ(rig.Shown(), QuietRun(rig, "04.02.000"));
    EXPECT_EQ(rig.Loader().erases, (Bytes{BclCmdEraseFirst, BclCmdEraseSecond}));
    EXPECT_TRUE(rig.Sent(BclCmdQueryBootType).empty()) << "info byte 1 told the family";
    for (auto [command, region] : {std::pair{BclCmdWriteRegion1, 1}, {BclCmdWriteRegion2, 2}}) {
        const auto writes = rig.Sent(command);
        ASSERT_EQ(writes.size(), 256u);
        // 256 blocks of 128 bytes make a region of 32768 bytes, so the last block starts at 255 *
        // 128 = 32640. Addresses start again from 0 in the second region.
        EXPECT_EQ(writes.back()[1] | writes.back()[2] << 8, 32640);
        const auto data = rig.Loader().Region(region);
        for (size_t a = 0; a < data.size(); ++a) {
            const size_t block = (region - 1) * 256 + a / 128;
            // A 64-byte header comes before records of 138 bytes, of which the first 128 are
            // compared with the flash. For region 2 and a = 130, the block is 256 + 1 = 257 and
            // the byte is file[64 + 257 * 138 + 2] = file[35532].
            ASSERT_EQ(data[a], file[64 + block * 138 + a % 128]) << region << " " << a;
        }
    }
    EXPECT_EQ(rig.Sent(BclCmdReadRegion1).size(), 256u);
    EXPECT_EQ(rig.Sent(BclCmdReadRegion2).size(), 256u);
    // The last value is the reset to 1 when the update goes idle, so the reboot's 512 is the one
    // before it.
    EXPECT_EQ(rig.view.values[rig.view.values.size() - 2], 512);
}

TEST(FirmwareUpdate, ADeviceInItsBootLoaderIsFoundByTheBootTypeQuery) {
    test::FirmwareRig rig(Kind::TwoRegion);
    rig.link.device.in_boot_loader = true;
    // VersionQuestion shows that this version draws the same-version question from a device in
    // normal running. Here the boxes must be those of a quiet run.
    rig.Browse(test::TwoRegionFirmwareFile("04.01.000"));
    rig.update.StartUpdate();
    EXPECT_EQ(rig.Shown(), QuietRun(rig, "04.01.000")) << "no version question";
    EXPECT_EQ(rig.Sent(BclCmdQueryBootType).size(), 1u);
    size_t jumps = 0;
    for (const auto& frame : rig.link.device.log)
        jumps += frame.request.size() == 8 && frame.request[1] == 101 && frame.request[3] == 11;
    EXPECT_EQ(jumps, 1u);
    EXPECT_EQ(rig.Sent(BclCmdWriteRegion2).size(), 256u);
}

TEST(FirmwareUpdate, VersionQuestion) {
    const struct {
        const char* file;
        const char* question;  // empty: none
    } cases[] = {
        {"04.01.000", "Firmware in the device is of same version."},
        {"04.00.009", "Firmware in the device is of higher version."},
        {"04.02.000", ""},
    };
    // The fake device answers as version 04.01.000. The second case has the greater last part, 009
    // against 000, yet counts as older because the middle part decides first.
    for (const auto& c : cases) {
        test::FirmwareRig rig;
        rig.Browse(test::LinearFirmwareFile(c.file));
        // In the cases with a question, this No answers it and must end the run. In the last case
        // it falls on the box about the OK key, so nothing after that box is checked.
        rig.link.messages.Script({MsgAnswer::No});
        rig.update.StartUpdate();
        const auto& shown = rig.link.messages.messages;
        ASSERT_FALSE(shown.empty()) << c.file;
        if (*c.question) {
            EXPECT_EQ(shown[0].text,
                      std::string(c.question) + "\r\nDo you still want to continue?");
            EXPECT_EQ(shown[0].icon, MsgIcon::Question);
            EXPECT_EQ(shown.size(), 1u);
            // A refusal comes before the boot loader is contacted, so no connect command may be in
            // the log.
            EXPECT_TRUE(rig.Sent(BclCmdConnect).empty());
        } else {
            EXPECT_EQ(shown[0].text, rig.texts.Text(kHoldOkKeyText)) << "no question";
        }
    }
}

// By the time of the overwrite question the device is already in its boot loader, so a No must
// still send the reboot to bring it back out.
TEST(FirmwareUpdate, NoToTheOverwriteRebootsWithoutABox) {
    test::FirmwareRig rig;
    rig.Browse(test::LinearFirmwareFile("04.02.000"));
    // The answers are used in order: Ok for the box about holding the key, then No for the
    // overwrite question.
    rig.link.messages.Script({MsgAnswer::Ok, MsgAnswer::No});
    rig.update.StartUpdate();
    EXPECT_EQ(rig.Shown().size(), 2u);
    EXPECT_EQ(rig.link.device.log.back().request[0], BclCmdReboot);
    EXPECT_TRUE(rig.Loader().erases.empty());
}

TEST(FirmwareUpdate, FailuresInTheBlocks) {
    test::FirmwareRig differing;
    // The fake changes what it reads back, so the first comparison fails.
    differing.Loader().flip_last_read_byte = true;
    differing.Browse(test::LinearFirmwareFile("04.02.000"));
    differing.update.StartUpdate();
    EXPECT_EQ(differing.Shown().back(),
              "Verification of the programmed data is failed. " + kSeeHelp);
    // One write shows that the update stops at the first block that differs instead of going on to
    // the next.
    EXPECT_EQ(differing.Sent(BclCmdWriteFlash).size(), 1u);

    // The line breaks at block 100: two information queries, the jump, the connect and the
    // erase, then 99 blocks written and read back.
    test::FirmwareRig rig;
    // This lets 203 frames through, so the first one to fail is the write of block 100. An odd
    // number of block frames would make a read-back fail instead and change the last box.
    rig.link.device.broken_after = 5 + 99 * 2;
    rig.Browse(test::LinearFirmwareFile("04.02.000"));
    rig.update.StartUpdate();
    const auto shown = rig.Shown();
    // This must hold before the next line, where size() - 2 would wrap round to a huge index for a
    // shorter list.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], kLinkFailureText);
    EXPECT_EQ(shown.back(), kWriteFailure);
    // The bar starts at 1 and moves after a block is finished, so 99 finished blocks leave it at
    // 100 before the reset to 1.
    EXPECT_EQ(rig.view.values[rig.view.values.size() - 2], 100) << "99 blocks written";
    EXPECT_FALSE(rig.link.port.IsOpen());
}

// The last linear block starts at 65344 and takes what the image has left, up to 192 bytes.
TEST(FirmwareUpdate, LinearImagesThatReachTheLastBlockAreSentWhole) {
    // These sizes leave 1, 56 and 191 bytes for the last block, so both ends of the range short of
    // a full 192 are covered.
    for (size_t image_bytes : {65345u, 65400u, 65535u}) {
        test::FirmwareRig rig;
        rig.Browse(test::LinearFirmwareFile("04.02.000", image_bytes));
        rig.update.StartUpdate();
        EXPECT_EQ(rig.Shown(), QuietRun(rig, "04.02.000")) << image_bytes;
        const auto writes = rig.Sent(BclCmdWriteFlash);
        ASSERT_EQ(writes.size(), 269u) << image_bytes;
        EXPECT_EQ(writes.back()[1] | writes.back()[2] << 8, 65344);
        EXPECT_EQ(writes.back()[3], image_bytes - 65344);
        EXPECT_EQ(rig.Sent(BclCmdReadFlash).size(), 269u);
        const auto& flash = rig.Loader().flash;
        for (size_t a = 1024; a < flash.size(); ++a)
            ASSERT_EQ(flash[a], a < image_bytes ? test::ImageByte(a) : 0xFF) << image_bytes << a;
        EXPECT_EQ(rig.view.values[rig.view.values.size() - 2], 512) << "rebooted";
    }
}

// A file that is too short is refused at Start, before the connect and the erase, since an erase
// followed by missing blocks would leave the device without complete firmware.
TEST(FirmwareUpdate, FilesThatCannotBeSentWholeEraseNothing) {
    const std::string choose = ".\nNothing has been erased. Choose a complete .ZLX file.";
    const std::string linear_short =
        "This firmware file cannot be sent whole: its firmware image holds ";
    Bytes cut = test::TwoRegionFirmwareFile("04.02.000");
    // The header, 400 whole records and 50 bytes of the next one make 64 + 55200 + 50 = 55314
    // bytes, the length named in the box. A complete file needs 64 + 512 * 138 = 70720.
    cut.resize(64 + 400 * 138 + 50);
    Bytes last_block_short = test::TwoRegionFirmwareFile("04.02.000");
    last_block_short.pop_back();  // the 512th block, which validation does not look at
    const struct {
        const char* name;
        Kind kind;
        Bytes file;
        std::string box;  // empty: none
    } cases[] = {
        {"two-region, cut in block 400", Kind::TwoRegion, cut,
         "This firmware file cannot be sent whole: it is 55314 bytes long, but the two memory "
         "regions of the device need at least 70720" +
             choose},
        {"two-region, one byte short", Kind::TwoRegion, last_block_short,
         "This firmware file cannot be sent whole: it is 70719 bytes long, but the two memory "
         "regions of the device need at least 70720" +
             choose},
        {"linear, 100 records", Kind::Linear, test::LinearFirmwareFile("04.02.000", 100 * 240),
         linear_short + "24000 bytes, but the device needs at least 65345" + choose},
        {"linear, the last block empty", Kind::Linear, test::LinearFirmwareFile("04.02.000", 65344),
         linear_short + "65344 bytes, but the device needs at least 65345" + choose},
        {"linear without TRQ", Kind::Linear,
         [] {
             Bytes file = test::LinearFirmwareFile("04.02.000");
             // Without its leading T the file is turned down at Start with no box at all, unlike
             // the files that are too short.
             file[0] = 'X';
             return file;
         }(),
         ""},
    };
    for (const auto& c : cases) {
        test::FirmwareRig rig(c.kind);
        rig.Browse(c.file);
        // Browse accepts these files, so the refusal checked below comes from Start and not from a
        // disabled button.
        ASSERT_TRUE(rig.update.Controls().start_enabled) << c.name;
        rig.update.StartUpdate();
        if (c.box.empty()) {
            EXPECT_TRUE(rig.Shown().empty()) << c.name;
        } else {
            EXPECT_EQ(rig.Shown(), std::vector<std::string>{c.box}) << c.name;
            EXPECT_EQ(rig.link.messages.messages[0].icon, MsgIcon::Critical) << c.name;
            EXPECT_EQ(rig.link.messages.messages[0].title, kProgramTitle) << c.name;
        }
        EXPECT_TRUE(rig.Sent(BclCmdConnect).empty()) << c.name;
        EXPECT_TRUE(rig.Loader().erases.empty()) << c.name;
        for (uint8_t write : {BclCmdWriteFlash, BclCmdWriteRegion1, BclCmdWriteRegion2})
            EXPECT_TRUE(rig.Sent(write).empty()) << c.name;
    }
}

TEST(FirmwareUpdate, StartRefusesOtherMainLinkSettings) {
    // Each entry changes one setting and leaves the others at their defaults, so a refusal can be
    // put down to that setting.
    const SerialLineSettings refused[] = {
        {.baud_rate = 4800},
        {.parity = SerialParity::Even},
        {.stop_bits = SerialStopBits::Two},
    };
    for (const SerialLineSettings& line : refused) {
        test::FirmwareRig rig;
        rig.Browse(test::LinearFirmwareFile("04.02.000"));
        rig.main_line = line;
        // The count is taken after Browse and just before Start, so the difference below belongs
        // to Start alone.
        const size_t opened = rig.link.port.opened_paths.size();
        rig.update.StartUpdate();
        ASSERT_EQ(rig.Shown(), std::vector<std::string>{kChangeCommSettingsText});
        EXPECT_EQ(rig.link.messages.messages[0].icon, MsgIcon::Critical);
        EXPECT_EQ(rig.link.port.opened_paths.size(), opened + 1) << "only the port check's";
    }
}

TEST(FirmwareUpdate, BrowseEnablesStartForAReadableFileOnly) {
    test::FirmwareRig rig;
    // The file that sorts later is written first, so a.zlx must win by its name and not by its
    // age. The extension is matched in either case.
    test::WriteFile(rig.folder.File("b.ZLX"), {1});
    test::WriteFile(rig.folder.File("a.zlx"), {2});
    rig.update.Load();
    EXPECT_EQ(rig.view.file_name, "a.zlx");
    // Load fills in the name, but a file of one byte does not enable Start.
    EXPECT_FALSE(rig.view.controls.start_enabled);

    rig.Browse(test::FirmwareHeader("", 9));  // no version text
    EXPECT_EQ(rig.view.version, "");
    EXPECT_FALSE(rig.view.controls.start_enabled);
    // A cancelled choice is enough here, because the checks look at how the file dialog was set
    // up.
    rig.files.Cancel();
    rig.update.Browse();
    EXPECT_EQ(rig.files.setups.back().filter, "(*.ZLX)|*.zlx");
    EXPECT_TRUE(rig.files.setups.back().must_exist);
    rig.Browse(test::FirmwareHeader("04.02", 22));  // the version padded with NULs
    // The text ends at the first NUL, so the padding does not show in the version.
    EXPECT_EQ(rig.view.version, "04.02");
    rig.Browse(test::FirmwareHeader("04.02.000", 22));
    EXPECT_EQ(rig.view.version, "04.02.000");
    // The parts of the date and time are printed without leading zeros: 5 and 9, not 05 and 09.
    EXPECT_EQ(rig.view.date_time, "18/5/11 13:5:9");
    EXPECT_TRUE(rig.view.controls.start_enabled);
    EXPECT_TRUE(rig.Shown().empty());
}

TEST(FirmwareUpdate, StopInABlockEndsTheUpdateWithItsBox) {
    test::FirmwareRig rig;
    rig.Browse(test::LinearFirmwareFile("04.02.000"));
    // StartUpdate returns only when the update is over, so the stop is booked on the virtual clock
    // beforehand and runs in the middle of it.
    rig.link.clock.At(rig.link.clock.Now() + 20s, [&rig] { rig.update.Stop(); });
    rig.update.StartUpdate();
    const auto shown = rig.Shown();
    ASSERT_FALSE(shown.empty());
    // The stop may fall in a write or in a read-back, so either failure text is right.
    EXPECT_TRUE(shown.back() == kWriteFailure ||
                shown.back() == "Unable to read the programmed data. " + kSeeHelp)
        << shown.back();
    EXPECT_EQ(rig.view.controls, (FirmwareControls{.start_enabled = true}));
    EXPECT_FALSE(rig.link.port.IsOpen());
}

TEST(FirmwareUpdate, ClosingDuringTheUpdateEndsItQuietly) {
    test::FirmwareRig rig;
    rig.Browse(test::LinearFirmwareFile("04.02.000"));
    // The starting values are the opposite of what is expected, so the test fails if the callback
    // does not run.
    bool may_close = true;
    size_t frames_at_close = 0;
    rig.link.clock.At(rig.link.clock.Now() + 20s, [&] {
        may_close = rig.update.RequestClose();
        frames_at_close = rig.link.device.log.size();
    });
    rig.update.StartUpdate();
    // During an update the window may not close at once: it is hidden, the request is remembered,
    // and the update winds itself up.
    EXPECT_FALSE(may_close);
    EXPECT_TRUE(rig.view.hidden);
    EXPECT_TRUE(rig.update.Closing());
    // Unlike Stop, closing adds no failure box after the two that came before the blocks.
    EXPECT_EQ(rig.Shown(), (std::vector<std::string>{rig.texts.Text(kHoldOkKeyText),
                                                     QuietRun(rig, "04.02.000")[1]}));
    EXPECT_FALSE(rig.link.port.IsOpen());
    EXPECT_EQ(rig.link.device.log.size(), frames_at_close) << "nothing sent after the closing";
    // At least one block had been written, so the closing did come during the blocks and not
    // before them.
    EXPECT_FALSE(rig.Sent(BclCmdWriteFlash).empty());
}

}  // namespace
}  // namespace plinkqv
