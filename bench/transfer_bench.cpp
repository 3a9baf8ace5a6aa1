// The Transfer dialog's two directions over a real serial line at 9600 8N1: QSerialPort on one end
// of a socat pair, fake_zelmo pacing every byte on the other, the link's and the transfer's own
// pauses. One iteration each; the time is the user's wait from the click to the success box.
//
// - PC > Device of a full program: 40 settle pauses of 300 ms (one per opening and per passed
//   probe), the 400 and 2500 ms pauses and 4512 bytes on the line make 19.6 s; bound 20.6 s.
// - Device > PC of a full program: 13.4 s of pauses and 4.69 s on the line; bound 19.0 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <string>

#include "bench/qt_benchmark_main.h"
#include "tests/support/pty_link.h"
#include "tests/support/serial_transfer_rig.h"
#include "tests/support/test_support.h"

namespace {

using namespace plinkqv;
using namespace std::chrono_literals;

void RunTransfer(benchmark::State& state, bool to_device, const std::string& success,
                 double bound_s) {
    // fake_zelmo paced at 9600 baud on end A of a socat pair, end B as COM 7.
    test::ScratchFolder folder;
    test::PtyLink line(folder.path());
    if (!line.Ready() || !line.StartDevice({"--pace", "9600"})) {
        state.SkipWithError("no socat line to fake_zelmo");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        // The link with the program's timings and the transfer around it.
        test::SerialTransferRig transfer;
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
    return plinkqv::test::RunQtBenchmarks(argc, argv);
}
