// The Transfer dialog's two directions over a real serial line at 9600 8N1: QSerialPort on one end
// of a socat pair, fake_zelmo pacing every byte on the other, the link's and the transfer's own
// pauses. One iteration each; the time is the user's wait from the click to the success box.
//
// - PC > Device of a full program: 40 settle pauses of 300 ms (one per opening and per passed
//   probe), the 400 and 2500 ms pauses and 4512 bytes on the line make 19.6 s; bound 20.6 s.
// - Device > PC of a full program: 13.4 s of pauses and 4.69 s on the line; bound 19.0 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt_link_clock.h"
#include "platform/qt_serial_transport.h"
#include "tests/support/pty_pair.h"
#include "tests/support/transfer_rig.h"

namespace {

using namespace plinkqv;
using namespace std::chrono_literals;

// fake_zelmo paced at 9600 baud on end A of a socat pair, end B as COM 7.
class PacedDevice {
public:
    PacedDevice() {
        char name[] = "/tmp/plinkqv-transfer-bench-XXXXXX";
        if (!::mkdtemp(name)) return;
        folder_ = name;
        pty_ = std::make_unique<test::PtyPair>(folder_);
        if (!pty_->Ready()) return;
        ::setenv(kSerialPortsVariable, ("7=" + pty_->b).c_str(), 1);
        const std::string ready = folder_ + "/ready";
        device_ = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{FAKE_ZELMO_PATH, "--port", pty_->a, "--ready", ready, "--pace",
                                     "9600"},
            folder_ + "/fake_zelmo.log");
        ready_ = test::WaitForPath(ready, 5s);
    }
    ~PacedDevice() {
        device_.reset();
        pty_.reset();
        ::unsetenv(kSerialPortsVariable);
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    bool Ready() const { return ready_; }

private:
    std::string folder_;
    std::unique_ptr<test::PtyPair> pty_;
    std::unique_ptr<test::ChildProcess> device_;
    bool ready_ = false;
};

// The link with the program's timings and the transfer around it.
struct SerialTransfer {
    QtSerialTransport port;
    QtLinkClock clock;
    test::FakeLinkSettings settings;
    SessionFlags session;
    LinkState state;
    RecordingMessageService messages;
    test::RecordingLinkWindows windows;
    ModbusMaster master{LinkServices{port, clock, settings, session, state, messages, windows}};
    test::TransferRig rig{{port, clock, master, settings, session, state, messages, windows}};
    SerialTransfer() { settings.comm_port = 7; }
};

void RunTransfer(benchmark::State& state, bool to_device, const std::string& success,
                 double bound_s) {
    PacedDevice device;
    if (!device.Ready()) {
        state.SkipWithError("no socat line to fake_zelmo");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        SerialTransfer transfer;
        const auto start = std::chrono::steady_clock::now();
        if (to_device)
            transfer.rig.transfer.PcToDevice();
        else
            transfer.rig.transfer.DeviceToPc();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (transfer.rig.Texts().empty() || transfer.rig.Texts().back() != success) {
            state.SkipWithError("the transfer failed");
            return;
        }
        seconds = took.count();
    }
    state.counters["seconds"] = seconds;
    state.counters["bound_s"] = bound_s;
}

void BM_PcToDeviceAt9600(benchmark::State& state) {
    RunTransfer(state, true, "The program is downloaded successfully", 20.6);
}
BENCHMARK(BM_PcToDeviceAt9600)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_DeviceToPcAt9600(benchmark::State& state) {
    RunTransfer(state, false, "The program has been read successfully.", 19.0);
}
BENCHMARK(BM_DeviceToPcAt9600)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // The full program is the codec's rich fixture.
    ::setenv("PLINKQV_FIXTURES", PLINKQV_FIXTURES_DIR, 0);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
