// Independent peers on socat pseudo-terminals: a libmodbus RTU server answers the master's
// standard requests as FakeZelmo does, and the mbpoll master reads and writes fake_zelmo.
#include <modbus/modbus.h>

#include <QCoreApplication>
#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "link/modbus_codes.h"
#include "link/modbus_master.h"
#include "link/standard_requests.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/link_frames.h"
#include "tests/support/link_graph_doubles.h"
#include "tests/support/pty_link.h"
#include "tests/support/test_support.h"
#include "tools/fake_zelmo/fake_zelmo.h"

namespace plinkqv {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using test::FakeZelmo;
using test::WithCrc;

// A libmodbus RTU server with FakeZelmo's register maps and values, answering on its own thread.
class LibmodbusServer {
public:
    // Starts the server thread last, once the context, the register map and the connection are
    // ready. An earlier failure returns without a thread, so Running() is false. The values are
    // copied into the map: later writes change the server's tables and leave the FakeZelmo passed
    // in as it was.
    LibmodbusServer(const std::string& path, const FakeZelmo& values) {
        context_ = modbus_new_rtu(path.c_str(), 9600, 'N', 8, 1);
        if (!context_) return;
        modbus_set_slave(context_, values.modbus_id);
        // Each table is indexed from its own start address, not from register 0: the holding
        // registers begin at 256, so register 262 is tab_registers[6].
        map_ = modbus_mapping_new_start_address(RegOutputCoilsStart, RegOutputCoilsCount,
                                                RegInputBitsStart, RegInputBitsCount, RegClockStart,
                                                static_cast<unsigned>(values.holding.size()),
                                                RegAnalogInputsStart, RegAnalogInputsCount);
        if (!map_ || modbus_connect(context_) != 0) return;
        // The loops run over FakeZelmo's table sizes, so these must not exceed the counts given to
        // the mapping.
        for (size_t i = 0; i < values.inputs.size(); ++i)
            map_->tab_input_bits[i] = values.inputs[i];
        for (size_t i = 0; i < values.coils.size(); ++i) map_->tab_bits[i] = values.coils[i];
        for (size_t i = 0; i < values.holding.size(); ++i)
            map_->tab_registers[i] = values.holding[i];
        for (size_t i = 0; i < values.analog.size(); ++i)
            map_->tab_input_registers[i] = values.analog[i];
        // Waiting at most 50 ms for a request lets the loop look at stop_ again; without a limit
        // an idle server would block and the destructor's join would hang.
        modbus_set_indication_timeout(context_, 0, 50'000);
        thread_ = std::thread([this] {
            uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
            while (!stop_) {
                // A time-out returns -1 and a request for another address returns 0; neither is
                // answered.
                int length = modbus_receive(context_, query);
                if (length > 0) modbus_reply(context_, query, length, map_);
            }
        });
    }
    // The thread uses the context and the map, so it must end before either is freed. The null
    // checks cover a constructor that returned early.
    ~LibmodbusServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (map_) modbus_mapping_free(map_);
        if (context_) {
            modbus_close(context_);
            modbus_free(context_);
        }
    }
    bool Running() const { return thread_.joinable(); }
    // Only read between transactions, when the server waits for the next request.
    bool Coil(size_t i) const { return map_->tab_bits[i] != 0; }
    uint16_t Holding(size_t i) const { return map_->tab_registers[i]; }

private:
    modbus_t* context_ = nullptr;
    modbus_mapping_t* map_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class PeersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QCoreApplication keeps referring to argc and argv for as long as it lives, so they are
        // static and outlast this function.
        static int argc = 1;
        static char name[] = "link_peer_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(link_.Ready()) << "socat gave no pseudo-terminals";
        fake_.FillPattern();
    }

    // The master without the settle pause.
    ModbusMaster& QuickMaster() {
        LinkTiming quick;
        quick.PortSettleMs = 0ms;
        return link_.Master(quick);
    }

    static inline std::unique_ptr<QCoreApplication> app_;
    test::ScratchFolder folder_;
    // Must be declared after folder_, whose path it is built from.
    test::PtyLink link_{folder_.path()};
    FakeZelmo fake_;
};

TEST_F(PeersTest, ALibmodbusServerAnswersAsTheFakeDevice) {
    LibmodbusServer server(link_.pty.a, fake_);
    ASSERT_TRUE(server.Running());
    ModbusMaster& master = QuickMaster();
    ASSERT_TRUE(master.OpenCommPort());

    // The order matters: the register write puts 0x1234 and 7 into registers 262 and 263 (0x0106
    // onward), and the read after it has to return them. Input register 60 lies beyond the range
    // 48 to 55, so it must be refused.
    const Bytes requests[] = {
        WithCrc({1, FcReadDiscreteInputs, 0, 0, 0, 40}),
        WithCrc({1, FcReadDiscreteInputs, 0, 3, 0, 11}),
        WithCrc({1, FcReadInputRegisters, 0, 48, 0, 8}),
        WithCrc({1, FcReadHoldingRegisters, 1, 0, 0, 19}),
        WithCrc({1, FcWriteMultipleCoils, 0, 0, 0, 16, 2, 0x35, 0xA0}),
        WithCrc({1, FcWriteMultipleRegisters, 1, 6, 0, 2, 4, 0x12, 0x34, 0x00, 0x07}),
        WithCrc({1, FcReadHoldingRegisters, 1, 6, 0, 2}),
        WithCrc({1, FcReadInputRegisters, 0, 60, 0, 1}),  // outside the map: exception 2
    };
    for (const Bytes& frame : requests) {
        Bytes request = frame;
        const LinkReply reply = master.ModbusTransaction(request, false);
        // The fake has to answer each frame too, writes included, so that its tables move in step
        // with the server's. The replies are then compared whole, CRC included.
        const Bytes expected = fake_.Answer(frame);
        ASSERT_EQ(reply.ok(), (expected[1] & kExceptionBit) == 0) << "function " << int{frame[1]};
        if (reply) {
            EXPECT_EQ(*reply, expected) << "function " << int{frame[1]};
        } else {
            EXPECT_EQ(reply.error(), LinkResult::LinkExceptionReply)
                << "function " << int{frame[1]};
        }
    }
    for (size_t i = 0; i < fake_.coils.size(); ++i) EXPECT_EQ(server.Coil(i), fake_.coils[i]) << i;
    EXPECT_EQ(server.Holding(6), 0x1234);
    EXPECT_EQ(server.Holding(7), 7);
    master.CloseCommPort();
    EXPECT_TRUE(link_.messages.messages.empty());
}

TEST_F(PeersTest, ALibmodbusServersShortSlaveIdFailsTheModelCheck) {
    LibmodbusServer server(link_.pty.a, fake_);
    ASSERT_TRUE(server.Running());
    LinkTiming quick;
    quick.PortSettleMs = 0ms;
    test::LinkGraphDoubles doubles;
    LinkGraph graph = doubles.Graph(link_.Services(quick));
    ModbusMaster& master = *graph.master;
    StandardRequests& requests = *graph.requests;
    const TextService& texts = doubles.texts;
    LadderProgram program;
    program.model = 1;
    test::RecordingModelName model_name;
    ASSERT_TRUE(master.OpenCommPort());
    // The report itself succeeds: libmodbus answers with a valid frame that merely holds fewer
    // bytes than kSlaveIdByteCount. The shortfall shows up later, in CheckDeviceModel.
    const Result<SlaveIdReport, LinkResult> report = requests.ReportSlaveId();
    ASSERT_TRUE(report);
    EXPECT_GT(report->byte_count, 0);
    EXPECT_LT(report->byte_count, kSlaveIdByteCount);
    EXPECT_FALSE(CheckDeviceModel({.master = master,
                                   .settings = link_.settings,
                                   .state = link_.state,
                                   .messages = link_.messages,
                                   .texts = texts,
                                   .model_name = model_name},
                                  program));
    master.CloseCommPort();
    ASSERT_EQ(link_.messages.messages.size(), 1u);
    EXPECT_EQ(link_.messages.messages[0].text, "Subscript out of range");
    EXPECT_EQ(link_.messages.messages[0].icon, MsgIcon::Warning);
}

// mbpoll's printed values, "[reference]: value" per line.
std::map<int, int> MbpollValues(const std::string& output) {
    std::map<int, int> values;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        int reference = 0, value = 0;
        // Only lines that yield both numbers are kept, so other text in the output drops out. The
        // blank in the format matches any run of white space before the value.
        if (std::sscanf(line.c_str(), "[%d]: %d", &reference, &value) == 2)
            values[reference] = value;
    }
    return values;
}

TEST_F(PeersTest, MbpollReadsAndWritesTheFakeDevice) {
    ASSERT_TRUE(link_.StartDevice());
    int runs = 0;
    auto mbpoll = [&](std::vector<std::string> arguments) {
        // The fixed options select RTU at 9600 baud without parity, zero-based references, a
        // single poll and device address 1. They fill argv[0] to argv[10], so argv[11] below is
        // the caller's first argument, and the caller must pass at least one.
        std::vector<std::string> argv{"mbpoll", "-m", "rtu", "-b", "9600", "-P",
                                      "none",   "-0", "-1",  "-a", "1"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const std::string log = folder_.File("mbpoll" + std::to_string(++runs) + ".log");
        // The log is read only after Wait returns, when mbpoll has finished writing it. Numbered
        // names keep the output of the runs apart.
        test::ChildProcess run(argv, log);
        EXPECT_EQ(run.Wait(), 0) << argv[11];
        return test::ReadBytes(log);
    };
    auto expect_values = [](const std::map<int, int>& values, int first, auto& table) {
        // A read that gave too few values stops here and does not reach values.at, which throws on
        // a missing reference. The assertion leaves only this lambda, and the test goes on.
        ASSERT_EQ(values.size(), table.size());
        for (size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(values.at(first + static_cast<int>(i)), table[i]) << first + i;
    };
    // The -t option picks the table: 1 is discrete inputs, 3 input registers, 4 holding registers
    // and 0 coils.
    expect_values(MbpollValues(mbpoll({"-t", "1", "-r", "0", "-c", "40", link_.pty.b})), 0,
                  fake_.inputs);
    expect_values(MbpollValues(mbpoll({"-t", "3", "-r", "48", "-c", "8", link_.pty.b})), 48,
                  fake_.analog);
    expect_values(MbpollValues(mbpoll({"-t", "4", "-r", "256", "-c", "19", link_.pty.b})), 256,
                  fake_.holding);

    // Values after the device path make mbpoll write. This changes two registers inside the range
    // 256 to 274, so it has to come after the comparison with fake_.holding.
    EXPECT_NE(mbpoll({"-t", "4", "-r", "262", link_.pty.b, "7", "8"}).find("Written 2 references"),
              std::string::npos);
    EXPECT_EQ(MbpollValues(mbpoll({"-t", "4", "-r", "262", "-c", "2", link_.pty.b})),
              (std::map<int, int>{{262, 7}, {263, 8}}));
    EXPECT_NE(mbpoll({"-t", "0", "-r", "0", link_.pty.b, "1", "0", "1", "1"})
                  .find("Written 4 references"),
              std::string::npos);

    const std::string slave_id = mbpoll({"-u", link_.pty.b});
    EXPECT_NE(slave_id.find("Length: 48"), std::string::npos) << slave_id;
    EXPECT_NE(slave_id.find("Id    : 0x5A"), std::string::npos) << slave_id;
}

}  // namespace
}  // namespace plinkqv
