// The program transfer over a real serial line: QSerialPort on one end of a socat pair,
// fake_zelmo on the other, with the link's pauses shortened.
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "link/device_program_image.h"
#include "link/modbus_codes.h"
#include "tests/support/document_fixtures.h"
#include "tests/support/pty_link.h"
#include "tests/support/serial_transfer_rig.h"

namespace plinkqv {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// One transfer's link and everything around it, the link's pauses shortened.
struct SerialTransfer : test::SerialTransferRig {
    SerialTransfer() : SerialTransferRig(test::QuickLinkTiming(), TransferTiming{50ms, 50ms}) {}
};

std::string Hex(const Bytes& bytes) {
    std::string text;
    for (uint8_t b : bytes) {
        // Four characters are enough: a space, two hex digits and the closing zero. The first byte
        // gets no space, so {0x03, 0x1F} becomes "03 1F".
        char two[4];
        std::snprintf(two, sizeof two, "%s%02X", text.empty() ? "" : " ", b);
        text += two;
    }
    return text;
}

// A request as the tests name it; the port probe frame is left out ("").
std::string Describe(const Bytes& f) {
    const Bytes probe(std::begin(PortProbeFrame), std::end(PortProbeFrame));
    // Requests() drops empty names, so probes do not clutter the expected lists. A test that has
    // to count frames must read the raw log lines instead.
    if (f == probe) return "";
    // Guards the reads of f[1] to f[3] below. An empty log line also ends here, as "short " with
    // nothing after it.
    if (f.size() < 4) return "short " + Hex(f);
    const std::string area = std::to_string(f[3]);
    if (f[1] == FcReportSlaveId) return "slave id";
    // Tested before the plain read, because a query has the same function code and differs only in
    // its block type. A query of the time area is what the link uses as its ping.
    if (f[1] == FcReadArea && f[2] == BlockTypeQuery)
        return f[3] == AreaTime ? "ping" : "query " + area;
    if (f[1] == FcReadArea) return "read " + area + " type " + std::to_string(f[2]);
    // Six leading and two trailing bytes surround the data, so more than 8 bytes means at least
    // one data byte. "write 9: 03" is the smallest such frame, with 9 bytes.
    if (f[1] == FcWriteArea && f.size() > 8) {
        const Bytes data(f.begin() + 6, f.end() - 2);
        // A program block is named by its number, type and count, not by its data; the bytes are
        // compared through the device's program file.
        if (f[3] == AreaProgramImage)
            return "block " + std::to_string(f[4]) + " type " + std::to_string(f[2]) + " count " +
                   std::to_string(f[5]);
        return "write " + area + ": " + Hex(data);
    }
    return Hex(f);
}

// The reverse of Hex(): words split at spaces and read in base 16. std::stoul throws on a word
// that is not a number, which fails the test.
Bytes ParseHex(const std::string& line) {
    Bytes bytes;
    std::istringstream words(line);
    std::string word;
    while (words >> word) bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
    return bytes;
}

// The requests fake_zelmo logged, named.
Lines Requests(const std::string& log) {
    Lines named;
    // A log that does not exist reads as no requests at all.
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (std::string name = Describe(ParseHex(line)); !name.empty()) named.push_back(name);
    return named;
}

// Order and duplicates are kept, since the expected lists spell out the exact sequence, repeated
// settings reads included.
Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One settings read is two requests. A write does it twice: once for the password check and again
// just before the blocks, to have a record it can send back changed.
const Lines kSettingsRead{"query 4", "read 4 type 4"};
const std::string kLeaveRunMode =
    "The requested operation will move the device out from the run mode.\r\nDo you want to "
    "continue?";

// Holds the Qt application for the whole suite, while the folder and the pseudo-terminal pair are
// made anew for each test. SetUp checks the pair first, and a test starts its devices itself,
// under names that keep their files apart.
class TransferOverSerialTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static because QCoreApplication keeps referring to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "link_serial_tests";
        static char* argv[] = {name, nullptr};
        // If an application already exists, app_ stays empty and the teardown destroys nothing.
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override { ASSERT_TRUE(link_.Ready()) << "socat gave no pseudo-terminals"; }

    // fake_zelmo as an AC device with its settings record, its program area and its log in
    // files of `name`.
    void StartDevice(const std::string& name, std::vector<std::string> more = {}) {
        std::vector<std::string> options{"--kind",     "0x30",
                                         "--log",      Log(name),
                                         "--program",  folder_.File(name + ".program"),
                                         "--settings", folder_.File(name + ".settings")};
        // Extra options go last, after the standard ones.
        options.insert(options.end(), more.begin(), more.end());
        // A failed ASSERT leaves just the function it stands in, which has to return void.
        ASSERT_TRUE(link_.StartDevice(options));
    }
    std::string Log(const std::string& name) const { return folder_.File(name + ".log"); }

    static inline std::unique_ptr<QCoreApplication> app_;
    // Declared before link_, which is given its path, and therefore destroyed after it.
    test::ScratchFolder folder_;
    test::PtyLink link_{folder_.path()};
};

// The program's own fields: its tables, model and extension modules.
LadderProgram DeviceProgramOf(const LadderProgram& written, int16_t model) {
    // Starts from an empty new program, so whatever the device does not hold, such as the file
    // path, is expected to be back at its starting value.
    LadderProgram read;
    ResetToNewProgram(read);
    // Taken from the argument, not from the written program, because after a read the model is the
    // one the device reports.
    read.model = model;
    read.ext_modules = written.ext_modules;
    read.ladder_cells = written.ladder_cells;
    read.timer_params = written.timer_params;
    read.counter_params = written.counter_params;
    read.time_switch_params = written.time_switch_params;
    read.analog_params = written.analog_params;
    read.compare_params = written.compare_params;
    read.text_messages = written.text_messages;
    return read;
}

TEST_F(TransferOverSerialTest, AProgramGoesToTheDeviceAndComesBackTheSame) {
    // The settings record as the device keeps it: no password, backlight on, a run state and
    // two spare bytes that must come back as read.
    test::WriteBytes(folder_.File("round.settings"),
                     std::string("\x34\x12\x01\x01\x00\x05\x07\x09", 8));
    StartDevice("round");
    // The write rig is not handed this program; it has to hold the same one from the start for the
    // comparison with the device's area below to succeed.
    const LadderProgram fixture = test::ImageFixtureProgram();

    SerialTransfer write;
    write.rig.transfer.PcToDevice();
    EXPECT_EQ(write.rig.Texts(), (Lines{kLeaveRunMode, "The program is downloaded successfully"}));
    EXPECT_EQ(write.rig.transfer_view.status.back(),
              "Data has been written successfully in device.");
    // 17 blocks: 16 of 240 bytes and one of 178, so 3840 + 178 = 4018 bytes. The first has type 4,
    // the last type 3 and those between type 1.
    Lines blocks;
    for (int b = 1; b <= 17; ++b)
        blocks.push_back("block " + std::to_string(b) + " type " +
                         std::to_string(b == 1    ? 4
                                        : b == 17 ? 3
                                                  : 1) +
                         " count " + (b == 17 ? "178" : "240"));
    // Probe, password check, run stop, model check, then the write.
    const Lines written = Join({{"ping"},
                                kSettingsRead,
                                {"write 9: 03"},
                                {"slave id"},
                                kSettingsRead,
                                blocks,
                                {"write 4: 34 12 01 01 05 05 07 09"}});
    // In the settings write at the end only the fifth byte differs from the record on disk: 00 has
    // become 05, which agrees with the modules {1, 0, 1} read back below. The other seven bytes
    // return as they were read.
    EXPECT_EQ(Requests(Log("round")), written);
    DeviceProgramImage image;
    BuildDeviceImage(fixture, image, false);
    const std::string area = test::ReadBytes(folder_.File("round.program"));
    EXPECT_EQ(area, std::string(image.bytes.begin(), image.bytes.end()));
    EXPECT_FALSE(write.port.IsOpen());

    // Back into a changed document: after the save question (No) the device's program replaces
    // it, untitled and modified, with the AC device's model and the modules just written.
    SerialTransfer read;
    // A document with other contents, so that anything left over from it after the read would show
    // in the comparison.
    read.rig.program = test::FilledProgram();
    read.session.program_modified = true;
    // Yes to leaving run mode, then No to saving the changed document. The order of the answers is
    // the order of the questions.
    read.messages.Script({MsgAnswer::Yes, MsgAnswer::No});
    read.rig.transfer.DeviceToPc();
    EXPECT_EQ(read.rig.Texts().back(), "The program has been read successfully.");
    EXPECT_TRUE(test::SameDocument(read.rig.program, DeviceProgramOf(fixture, 0)));
    EXPECT_EQ(read.rig.program.ext_modules, (std::array<int16_t, 3>{1, 0, 1}));
    EXPECT_EQ(read.rig.program.program_path, "");
    EXPECT_TRUE(read.session.program_modified);
    // Here the blocks after the first all have type 1, the last one included, unlike in a write.
    Lines reads{"query 2", "read 2 type 4"};
    for (int b = 2; b <= 17; ++b) reads.push_back("read 2 type 1");
    // The same device is still running and its log goes on, so the expected list begins with the
    // requests of the write. The settings read comes after the program.
    EXPECT_EQ(Requests(Log("round")), Join({written,
                                            {"ping"},
                                            kSettingsRead,
                                            {"write 9: 03"},
                                            {"slave id"},
                                            reads,
                                            kSettingsRead}));
    const Lines& calls = read.rig.view.calls;
    // View calls made before the new document is in place are left out of the comparison. If
    // "reset" never came, the list would be empty and the check would fail.
    const auto reset = std::find(calls.begin(), calls.end(), "reset");
    EXPECT_EQ(Lines(reset, calls.end()),
              (Lines{"reset", "model name", "refresh", "toolbox category", "first cell"}));
    EXPECT_FALSE(read.port.IsOpen());
}

TEST_F(TransferOverSerialTest, ALineBreakingAfterBlock9LeavesTheDevicesProgram) {
    // How many requests the device takes up to block 9 of a write that runs through.
    StartDevice("count");
    SerialTransfer counting;
    counting.rig.transfer.PcToDevice();
    const Lines all = [&] {
        Lines raw;
        std::ifstream in(Log("count"));
        // Read without Requests(), because the device counts each request and the unnamed probes
        // must keep their places in the list.
        for (std::string line; std::getline(in, line);) raw.push_back(Describe(ParseHex(line)));
        return raw;
    }();
    const auto block9 = std::find(all.begin(), all.end(), "block 9 type 1 count 240");
    ASSERT_NE(block9, all.end());

    // The distance to block 9 counts from 0, and the option wants a number of requests, so one is
    // added: at index 20, it would be 21.
    StartDevice("broken", {"--broken-after", std::to_string(block9 - all.begin() + 1)});
    SerialTransfer broken;
    broken.rig.transfer.PcToDevice();
    EXPECT_EQ(broken.rig.Texts(),
              (Lines{kLeaveRunMode, kLinkFailureText,
                     "Unable to write data successfully in device. Please try again."}));
    // Nine blocks arrived, yet no program file exists: the device stores its area only after a
    // whole program.
    EXPECT_FALSE(std::filesystem::exists(folder_.File("broken.program")));
    // A settings write after a broken program would make the record disagree with the program
    // still in the device. rfind from position 0 tests for a prefix.
    for (const std::string& request : Requests(Log("broken")))
        EXPECT_NE(request.rfind("write 4", 0), 0u) << request;
    EXPECT_TRUE(broken.rig.transfer_view.buttons.back());
    EXPECT_FALSE(broken.port.IsOpen());
}

}  // namespace
}  // namespace plinkqv
