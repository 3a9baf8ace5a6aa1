// Simulation > With Device's session over a real serial line: QSerialPort on one end of a socat
// pair, fake_zelmo on the other, the link's pauses shortened.
#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/modbus_codes.h"
#include "simulation/io_panel.h"
#include "simulation/simulation_session.h"
#include "tests/support/monitor_doubles.h"
#include "tests/support/pty_link.h"
#include "tests/support/serial_transfer_rig.h"
#include "tests/support/simulation_doubles.h"

namespace plinkqv {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// Stop in the pump of pass `stop_in`.
class StoppingPump : public MessagePump {
public:
    explicit StoppingPump(SessionFlags& session) : session_(session) {}
    void PumpMessages() override {
        QCoreApplication::processEvents();
        if (++passes == stop_in) StopSimulation(session_);
    }
    int passes = 0;
    int stop_in = 3;

private:
    SessionFlags& session_;
};

class NoonClock : public LocalClock {
public:
    LocalClockReading Now() override { return {12, 0, 1}; }
};

// A device session over the transfer rig's link and guards, on a program "I1 -> Q1".
struct MonitoringRig : test::SerialTransferRig {
    MonitoringRig() : SerialTransferRig(test::QuickLinkTiming()) {
        rig.program.ext_modules = {0, 0, 0};  // the device has none selected
        rig.program.ladder_cells.fill(CellEmpty);
        const uint8_t line[12] = {'I',       210,           CellHLink, CellHLink,
                                  CellHLink, CellHLink,     CellHLink, CellHLink,
                                  CellHLink, CoilContactor, 'Q',       210};
        std::copy(std::begin(line), std::end(line), rig.program.ladder_cells.begin());
    }
    StandardRequests& requests = rig.requests;
    test::Trace trace;
    test::RecordingSimulationView view{trace};
    StoppingPump pump{session};
    SteadyTimerClock timer_clock;
    NoonClock local_clock;
    SimulationState state;
    IoPanel panel{state};
    test::RecordingDeviceScreen device_screen;
    SimulationSession simulation{SimulationSessionParts{.program = rig.program,
                                                        .network = rig.network,
                                                        .state = state,
                                                        .session = session,
                                                        .guards = rig.guards,
                                                        .master = rig.master,
                                                        .requests = requests,
                                                        .messages = messages,
                                                        .texts = rig.texts,
                                                        .view = view,
                                                        .pump = pump,
                                                        .timer_clock = timer_clock,
                                                        .local_clock = local_clock,
                                                        .panel_inputs = panel,
                                                        .lamps = panel,
                                                        .io_panel_poll = panel,
                                                        .device_screen = device_screen,
                                                        .dump_folder = rig.scratch.path()}};
};

// The requests fake_zelmo took, as bytes.
std::vector<Bytes> Logged(const std::string& log) {
    std::vector<Bytes> frames;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        Bytes frame;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            frame.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
        frames.push_back(frame);
    }
    return frames;
}

bool Is(const Bytes& f, uint8_t function, int area = -1) {
    return f.size() > 3 && f[1] == function && (area < 0 || f[3] == area);
}

class MonitoringOverSerialTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "simulation_serial_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }
    void SetUp() override { ASSERT_TRUE(link_.Ready()) << "socat gave no pseudo-terminals"; }
    void StartDevice(std::vector<std::string> more = {}) {
        std::vector<std::string> options{"--log", folder_.File("device.log")};
        options.insert(options.end(), more.begin(), more.end());
        ASSERT_TRUE(link_.StartDevice(options));
    }

    static inline std::unique_ptr<QCoreApplication> app_;
    test::ScratchFolder folder_;
    test::PtyLink link_{folder_.path()};
};

TEST_F(MonitoringOverSerialTest, EveryPassReadsTheDeviceAndWritesItsOutputsUntilStop) {
    StartDevice();
    MonitoringRig m;
    m.simulation.SimulateWithDevice();
    EXPECT_TRUE(m.messages.messages.empty());
    EXPECT_EQ(m.pump.passes, 3);
    EXPECT_TRUE(m.panel.InputCheck(0));   // the device's I1 (every third input is on)
    EXPECT_FALSE(m.panel.InputCheck(1));  // I2
    EXPECT_TRUE(m.panel.InputCheck(15));  // J8
    EXPECT_FALSE(m.port.IsOpen());

    const std::vector<Bytes> frames = Logged(folder_.File("device.log"));
    // A pass: the communication error query (level above 2), the port probe, the inputs, the
    // analog values, the outputs.
    std::vector<std::string> pass;
    size_t coils = 0;
    for (const Bytes& f : frames) {
        if (Is(f, FcWriteMultipleCoils)) {
            ++coils;
            ASSERT_GT(f.size(), 7u);
            EXPECT_EQ(f[7] & 1, 1);  // Q1 follows I1
        }
    }
    EXPECT_EQ(coils, 3u);
    size_t first_query = frames.size();
    for (size_t i = 0; i < frames.size(); ++i)
        if (Is(frames[i], FcReadArea, AreaCommErrorStatus) && first_query == frames.size())
            first_query = i;
    ASSERT_LT(first_query + 5, frames.size());
    // The query before the loop, then the loop's first pass.
    size_t at = first_query + 1;
    while (at < frames.size() && !Is(frames[at], FcReadArea, AreaCommErrorStatus)) ++at;
    ASSERT_LT(at + 4, frames.size());
    EXPECT_TRUE(Is(frames[at + 2], FcReadDiscreteInputs));
    EXPECT_TRUE(Is(frames[at + 3], FcReadInputRegisters));
    EXPECT_TRUE(Is(frames[at + 4], FcWriteMultipleCoils));
    // Stop ends with run mode 3.
    const Bytes& last = frames.back();
    ASSERT_TRUE(Is(last, FcWriteArea, AreaRunMode));
    EXPECT_EQ(last[6], RunModeStop);
}

TEST_F(MonitoringOverSerialTest, ALineThatBreaksEndsTheSessionWithTheLinksMessage) {
    StartDevice({"--broken-after", "14"});
    MonitoringRig m;
    m.pump.stop_in = 100;
    m.simulation.SimulateWithDevice();
    EXPECT_LT(m.pump.passes, 100);
    ASSERT_FALSE(m.messages.messages.empty());
    EXPECT_EQ(m.messages.messages.front().text, kLinkFailureText);
    EXPECT_FALSE(m.session.simulation_running);
    EXPECT_FALSE(m.port.IsOpen());
}

// The device reports a communication error: before the loop the session ends without the closing
// write (the device flag is not yet set); in the loop it ends with it.
TEST_F(MonitoringOverSerialTest, ACommunicationErrorEndsTheSessionWith327) {
    for (const bool in_loop : {false, true}) {
        // The requests before the loop: the settings read (query and block), the master mode, the
        // level, then the first query; in the loop the third pass's query.
        StartDevice({"--comm-error-from", in_loop ? "20" : "1"});
        MonitoringRig m;
        m.pump.stop_in = 100;
        m.simulation.SimulateWithDevice();
        ASSERT_FALSE(m.messages.messages.empty()) << in_loop;
        EXPECT_EQ(m.messages.messages.back().text, "Communication error on device.") << in_loop;
        EXPECT_EQ(m.pump.passes > 0, in_loop);
        const std::vector<Bytes> frames = Logged(folder_.File("device.log"));
        const bool closing_write = !frames.empty() && Is(frames.back(), FcWriteArea, AreaRunMode);
        EXPECT_EQ(closing_write, in_loop);
        std::remove(folder_.File("device.log").c_str());
    }
}

}  // namespace
}  // namespace plinkqv
