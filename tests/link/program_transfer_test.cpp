// The Transfer dialog's work over a fake device in memory: what stops a transfer before the
// device is touched, a link that breaks, Stop, the save question and Try Again.
#include "link/program_transfer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/lad_file.h"
#include "link/modbus_codes.h"
#include "platform/file_chooser.h"
#include "tests/support/document_fixtures.h"
#include "tests/support/transfer_rig.h"

namespace plinkqv {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using FramePredicate = std::function<bool(const Bytes&)>;

const std::string kWriteFailed = "Unable to write data successfully in device. Please try again.";
const std::string kDownloaded = "The program is downloaded successfully";

// Blocks are numbered from 1 to 17. The size test comes first because f[4] is read last.
bool IsProgramBlockWrite(const Bytes& f, int block) {
    return f.size() > 4 && f[1] == FcWriteArea && f[3] == AreaProgramImage && f[4] == block;
}
// The query sent ahead of the blocks has the same function code and area, so it is kept out by its
// type. The nth match is then the nth block read.
bool IsProgramBlockRead(const Bytes& f) {
    return f.size() == 8 && f[1] == FcReadArea && f[3] == AreaProgramImage &&
           f[2] != BlockTypeQuery;
}
bool IsSettingsWrite(const Bytes& f) {
    return f.size() > 3 && f[1] == FcWriteArea && f[3] == AreaSettings;
}
bool IsRunModeWrite(const Bytes& f) {
    return f.size() > 3 && f[1] == FcWriteArea && f[3] == AreaRunMode;
}
bool IsSlaveIdRequest(const Bytes& f) { return f.size() > 1 && f[1] == FcReportSlaveId; }

// The n-th frame (from 1) of `frames` that `is` matches; frames.size() when there is none.
size_t NthFrame(const std::vector<Bytes>& frames, const FramePredicate& is, int n) {
    // n goes down on matching frames only. For n = 9 the first eight matches are passed over and
    // the index of the ninth is returned.
    for (size_t i = 0; i < frames.size(); ++i)
        if (is(frames[i]) && --n == 0) return i;
    return frames.size();
}

size_t CountFrames(const std::vector<Bytes>& frames, const FramePredicate& is) {
    return static_cast<size_t>(std::count_if(frames.begin(), frames.end(), is));
}

// The frames as the device received them. Tests that need the moment of sending use port.writes,
// which has write_times beside it.
std::vector<Bytes> Requests(const test::FakeZelmo& device) {
    std::vector<Bytes> requests;
    for (const test::FakeFrame& frame : device.log) requests.push_back(frame.request);
    return requests;
}

enum class Direction { PcToDevice, DeviceToPc };

void Transfer(test::MemoryTransferRig& r, Direction direction) {
    if (direction == Direction::PcToDevice)
        r.rig.transfer.PcToDevice();
    else
        r.rig.transfer.DeviceToPc();
}

// What every ending shows: the buttons back on, the bar hidden and the port closed.
void ExpectEnded(const test::MemoryTransferRig& r, const std::string& name) {
    // Asserted first, because front() and back() of an empty vector are undefined.
    ASSERT_FALSE(r.rig.transfer_view.buttons.empty()) << name;
    EXPECT_FALSE(r.rig.transfer_view.buttons.front()) << name;
    EXPECT_TRUE(r.rig.transfer_view.buttons.back()) << name;
    EXPECT_FALSE(r.rig.transfer_view.bar_shown) << name;
    EXPECT_FALSE(r.link.port.IsOpen()) << name;
}

TEST(ProgramTransfer, ProgramErrorsOrANoToLeavingRunModeSendNothing) {
    struct Case {
        std::string name;
        std::function<void(test::MemoryTransferRig&)> setup;
        std::string box;
    };
    const Case cases[] = {
        {"an Error row",
         [](test::MemoryTransferRig& r) {
             r.rig.errors.AddErrorRow(3, ErrLocCoil, 0, "Coil missing");
         },
         "Few errors have been noticed while compiling the program. Please verify the program "
         "before proceeding."},
        {"No to leaving run mode",
         [](test::MemoryTransferRig& r) { r.link.messages.Script({MsgAnswer::No}); },
         "The requested operation will move the device out from the run mode.\r\n"
         "Do you want to continue?"},
    };
    for (const Case& c : cases) {
        test::MemoryTransferRig r;
        c.setup(r);
        r.rig.transfer.PcToDevice();
        // Exactly one box: program errors end the transfer before the run mode question is asked,
        // and No ends it right after.
        EXPECT_EQ(r.rig.Texts(), std::vector<std::string>{c.box}) << c.name;
        // Both endings come before the link is used, so not even a probe has gone out.
        EXPECT_TRUE(r.link.port.writes.empty()) << c.name;
        EXPECT_EQ(r.rig.transfer_view.buttons, (std::vector<bool>{false, true})) << c.name;
    }
}

TEST(ProgramTransfer, ABrokenLinkEndsOnTheFailurePathAndChangesNothing) {
    struct Case {
        std::string name;
        Direction direction;
        FramePredicate last_answered;
        int nth;
        std::string box;
    };
    // The matching frame is the last one answered. In the third row that is block read 17, so the
    // whole program has arrived and just the settings read after it fails.
    const Case cases[] = {
        {"write, after block 9", Direction::PcToDevice,
         [](const Bytes& f) { return IsProgramBlockWrite(f, 9); }, 1, kWriteFailed},
        {"read, after block 9", Direction::DeviceToPc, IsProgramBlockRead, 9,
         kDeviceReadFailedText},
        {"read, the program but not the settings", Direction::DeviceToPc, IsProgramBlockRead, 17,
         kDeviceReadFailedText},
    };
    for (const Case& c : cases) {
        // Where the line breaks: after the frame in a transfer that runs through.
        test::MemoryTransferRig clean;
        Transfer(clean, c.direction);
        // Both rigs start out the same, so a frame's index in the clean run is its index in the
        // broken one too.
        const size_t last = NthFrame(Requests(clean.link.device), c.last_answered, c.nth);
        ASSERT_LT(last, clean.link.device.log.size()) << c.name;

        test::MemoryTransferRig r;
        // The index counts from 0 and the device takes a number of frames, so last + 1 lets the
        // chosen frame still be answered.
        r.link.device.broken_after = static_cast<int>(last + 1);
        r.rig.program.program_path = r.rig.scratch.File("plant.q64");
        r.rig.program.program_title = "plant.q64";
        const LadderProgram before = r.rig.program;
        const std::vector<uint8_t> device_program = r.link.device.program;
        Transfer(r, c.direction);

        const std::vector<std::string> shown = r.rig.Texts();
        // Makes the index size() - 2 below valid; with fewer boxes it would wrap around.
        ASSERT_GE(shown.size(), 2u) << c.name;
        // Two boxes in this order: the link reports its failure first, then the transfer reports
        // what it could not do.
        EXPECT_EQ(shown[shown.size() - 2], kLinkFailureText) << c.name;
        EXPECT_EQ(shown.back(), c.box) << c.name;
        EXPECT_EQ(r.link.messages.messages.back().icon, MsgIcon::Critical) << c.name;
        EXPECT_EQ(r.rig.transfer_view.status.back(), c.box) << c.name;
        // This holds for the third row as well: the document may be replaced only after the
        // settings have been read, not as soon as the program is complete.
        EXPECT_TRUE(test::SameDocument(r.rig.program, before)) << c.name;
        EXPECT_FALSE(r.link.session.program_modified) << c.name;
        // In the write row nine blocks were accepted, but the device must still hold its old
        // program, because an unfinished one is not committed.
        EXPECT_EQ(r.link.device.program, device_program) << c.name;
        EXPECT_EQ(r.link.device.settings_commits, 0) << c.name;
        EXPECT_EQ(CountFrames(Requests(r.link.device), IsSettingsWrite), 0u) << c.name;
        ExpectEnded(r, c.name);
    }
}

// The port stops opening after the model check: nothing is written, and the failure shows.
TEST(ProgramTransfer, APortThatNoLongerOpensBeforeTheWriteShowsTheFailure) {
    test::MemoryTransferRig r;
    r.link.port.refuse_open = "Device busy";
    // Asked when the port is opened. The slave id request belongs to the model check, so the opens
    // up to that point succeed and the one for the write is refused.
    r.link.port.refuse_open_when = [&r] {
        return CountFrames(Requests(r.link.device), IsSlaveIdRequest) > 0;
    };
    r.rig.transfer.PcToDevice();
    EXPECT_EQ(r.rig.Texts().back(), kWriteFailed);
    EXPECT_EQ(r.rig.transfer_view.status.back(), kWriteFailed);
    EXPECT_EQ(CountFrames(Requests(r.link.device), IsSettingsWrite), 0u);
    ExpectEnded(r, "no port");
}

TEST(ProgramTransfer, StopEndsOnTheFailurePath) {
    struct Case {
        std::string name;
        Direction direction;
        FramePredicate frame;  // Stop comes this long after the nth of these frames went out
        int nth;
        std::chrono::milliseconds after;
        std::string box;
    };
    // Two rows stop during a pause, well after the run mode write, and two stop 1 ms after a block
    // frame went out, while its answer is still awaited.
    const Case cases[] = {
        {"write, in the pause before the model check", Direction::PcToDevice, IsRunModeWrite, 1,
         1000ms, kWriteFailed},
        {"write, during block 5", Direction::PcToDevice,
         [](const Bytes& f) { return IsProgramBlockWrite(f, 5); }, 1, 1ms, kWriteFailed},
        {"read, in the pause before the model check", Direction::DeviceToPc, IsRunModeWrite, 1,
         500ms, kDeviceReadFailedText},
        {"read, during block 5", Direction::DeviceToPc, IsProgramBlockRead, 5, 1ms,
         kDeviceReadFailedText},
    };
    for (const Case& c : cases) {
        test::MemoryTransferRig clean;
        Transfer(clean, c.direction);
        // Taken from port.writes, not from the device's log, because write_times is indexed the
        // same way.
        const size_t at = NthFrame(clean.link.port.writes, c.frame, c.nth);
        ASSERT_LT(at, clean.link.port.writes.size()) << c.name;

        test::MemoryTransferRig r;
        const LadderProgram before = r.rig.program;
        // Set before the transfer starts, since the call below returns only when the transfer has
        // ended. The test clock calls Stop() while the transfer is waiting, at the time the clean
        // run sent the frame plus the row's delay.
        r.link.clock.At(clean.link.port.write_times[at] + c.after, [&r] { r.rig.transfer.Stop(); });
        Transfer(r, c.direction);

        const std::vector<std::string> shown = r.rig.Texts();
        // Stop and the failure path must not each show the box.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), c.box), 1) << c.name;
        EXPECT_EQ(shown.back(), c.box) << c.name;
        EXPECT_EQ(r.link.device.program_commits, 0) << c.name;
        EXPECT_EQ(r.link.device.settings_commits, 0) << c.name;
        EXPECT_TRUE(test::SameDocument(r.rig.program, before)) << c.name;
        // Picks the two rows that stop in a pause. There the model check must not begin, so no
        // slave id request may have gone out.
        if (c.after > 1ms) {
            EXPECT_EQ(CountFrames(r.link.port.writes, IsSlaveIdRequest), 0u) << c.name;
        }
        ExpectEnded(r, c.name);
    }
}

TEST(ProgramTransfer, ASaveThatDoesNotHappenReadsNothing) {
    struct Case {
        std::string name;
        MsgAnswer answer;
        int save_result;
        // How often "save as" must have been called: not at all after Cancel, once after Yes.
        size_t saves;
    };
    const Case cases[] = {
        {"Cancel", MsgAnswer::Cancel, 0, 0},
        {"Yes, the file chooser cancelled", MsgAnswer::Yes, kDialogCancelled, 1},
    };
    for (const Case& c : cases) {
        test::MemoryTransferRig r;
        r.link.session.program_modified = true;
        // Matters only in the Yes row; after Cancel no save is tried.
        r.rig.view.save_result = c.save_result;
        // The first Yes is for leaving run mode, the second answer for the save question, which is
        // therefore the last message recorded.
        r.link.messages.Script({MsgAnswer::Yes, c.answer});
        const LadderProgram before = r.rig.program;
        r.rig.transfer.DeviceToPc();

        const RecordedMessage& question = r.link.messages.messages.back();
        EXPECT_EQ(question.text, kSaveChangesQuestion) << c.name;
        EXPECT_EQ(question.icon, MsgIcon::Warning) << c.name;
        EXPECT_EQ(question.buttons, MsgButtons::YesNoCancel) << c.name;
        EXPECT_EQ(static_cast<size_t>(
                      std::count(r.rig.view.calls.begin(), r.rig.view.calls.end(), "save as")),
                  c.saves)
            << c.name;
        // Just the program reads are counted. The save question comes after the run mode question,
        // so other frames may already have been sent.
        EXPECT_EQ(CountFrames(r.link.port.writes, IsProgramBlockRead), 0u) << c.name;
        EXPECT_TRUE(test::SameDocument(r.rig.program, before)) << c.name;
        // A save that did not happen must leave the document marked as changed, or the changes
        // could later be lost without a question.
        EXPECT_TRUE(r.link.session.program_modified) << c.name;
        ExpectEnded(r, c.name);
    }
}

// The memory image file is written on the way; only an untitled program's stays, and one that
// cannot be written does not stop the transfer.
TEST(ProgramTransfer, TheMemoryImageFileGoesAlongButNeverStopsTheWrite) {
    struct Case {
        std::string name;
        std::string program_file;  // in the scratch folder; "" untitled
        std::string lad_file;
        bool lad_file_stays;
    };
    // The image takes the program's folder and name with the ending LAD, so plant.q64 gives
    // plant.LAD; an untitled program gives LAD.LAD. In the third row the folder does not exist, so
    // no file can be made there.
    const Case cases[] = {
        {"untitled", "", "LAD.LAD", true},
        {"named", "plant.q64", "plant.LAD", false},
        {"in a folder that is not there", "gone/plant.q64", "gone/plant.LAD", false},
    };
    for (const Case& c : cases) {
        test::MemoryTransferRig r;
        if (!c.program_file.empty())
            r.rig.program.program_path = r.rig.scratch.File(c.program_file);
        r.rig.transfer.PcToDevice();
        EXPECT_EQ(r.rig.Texts().back(), kDownloaded) << c.name;
        // The device has the program in every row, whether or not the file could be written.
        EXPECT_EQ(r.link.device.program_commits, 1) << c.name;
        const std::string lad = r.rig.scratch.File(c.lad_file);
        ASSERT_EQ(std::filesystem::exists(lad), c.lad_file_stays) << c.name;
        // The contents can be compared only where the file is still there.
        if (!c.lad_file_stays) continue;
        const std::string bytes = test::ReadBytes(lad);
        DeviceProgramImage image;
        BuildDeviceImage(r.rig.program, image, false);
        // The size is asserted first, so the index and the offset used below lie within the file.
        ASSERT_EQ(bytes.size(), kLadFileBytes) << c.name;
        // One bit for each module: A is 1 and C is 4, so 1 + 4 = 5.
        EXPECT_EQ(bytes[kLadExtensionByte], 5) << c.name;  // A and C
        // The program image runs from its offset to the end of the file, so substr without a
        // length takes exactly that part.
        EXPECT_EQ(bytes.substr(kLadProgramOffset),
                  std::string(image.bytes.begin(), image.bytes.end()))
            << c.name;
    }
}

TEST(ProgramTransfer, TryAgainAfterAFailedProbeTransfersOnce) {
    test::MemoryTransferRig r;
    r.link.device.silent = true;
    // Plays the user at the error box: the device comes back, Try Again is pressed, then the box
    // closes. The device has to answer before Try Again, or the new probe would fail too.
    r.link.windows.on_error_dialog = [&r] {
        r.link.device.silent = false;
        CommErrorTryAgain(r.link.state.probe);
        CommErrorClosed(r.link.state.probe);
    };
    r.rig.transfer.PcToDevice();

    EXPECT_EQ(r.link.windows.error_dialogs, 1);
    const std::vector<std::string> shown = r.rig.Texts();
    // Both the first call and the retry come to an end, but just one of them may transfer and say
    // so; the commits below count the same on the device's side.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), kDownloaded), 1);
    EXPECT_EQ(shown.back(), kDownloaded);
    EXPECT_EQ(r.link.device.program_commits, 1);
    EXPECT_EQ(r.link.device.settings_commits, 1);
    // Two times off, then two times on: the retry starts and ends inside the first call, which is
    // still waiting at the error box.
    EXPECT_EQ(r.rig.transfer_view.buttons, (std::vector<bool>{false, false, true, true}));
    EXPECT_FALSE(r.link.port.IsOpen());
}

// The bar of one whole transfer each way, as the dialog shows it: the password check's settings
// read, then (PC > Device) the settings read, the 17 program blocks and the settings write, or
// (Device > PC) the 17 program blocks and the settings read, which keeps the value it finds.
TEST(ProgramTransfer, TheBarFollowsEveryBlockOfAWholeTransfer) {
    auto blocks = [](int max, int last) {
        std::vector<TransferProgress> bar;
        // 17 values from 0 to 3840: the start and the end of each of the 16 full blocks. The last
        // block adds 178, which gives the 4018 passed as `last`.
        for (int value = 0; value <= 3840; value += 240) bar.push_back({0, max, value});
        bar.push_back({0, max, last});
        return bar;
    };
    auto then = [](std::vector<TransferProgress> a, const std::vector<TransferProgress>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The settings record is 8 bytes, while the bar's range is that of a full block of 240.
    const std::vector<TransferProgress> settings_read{{0, 240, 0}, {0, 240, 8}};
    struct Case {
        Direction direction;
        std::vector<TransferProgress> bar;
    };
    // When writing, the range is 4018 + 240 = 4258 and the 8 settings bytes end at 4026. When
    // reading, it is 17 * 240 = 4080. The settings read then sets the range to 240 with 4018 still
    // in the bar, and its step brings the value down to the end, 240.
    const Case cases[] = {
        {Direction::PcToDevice,
         then(then(then(settings_read, settings_read), blocks(4258, 4018)), {{0, 4258, 4026}})},
        {Direction::DeviceToPc,
         then(then(settings_read, blocks(4080, 4018)), {{0, 240, 4018}, {0, 240, 240}})},
    };
    for (const Case& c : cases) {
        test::MemoryTransferRig r;
        Transfer(r, c.direction);
        EXPECT_EQ(r.rig.transfer_view.progress, c.bar);
        EXPECT_EQ(r.rig.transfer_view.bar_value, 0);  // put back before the transfer
    }
}

TEST(TransferProgress, AValueBelowTheRangeJumpsToItsStartAndAStepStopsAtItsEnd) {
    TransferProgress bar;
    bar.SetRange(100, 500);
    EXPECT_EQ(bar, (TransferProgress{100, 500, 0}));  // a new range keeps the value
    // The value 0 lies below the range, so it first moves up to 100 and then steps: 100 + 240 =
    // 340.
    bar.Step(240);
    EXPECT_EQ(bar.value, 340);
    // 340 + 240 would be 580, past the end, so the value stops at 500.
    bar.Step(240);
    EXPECT_EQ(bar.value, 500);
}

}  // namespace
}  // namespace plinkqv
