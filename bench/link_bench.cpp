// The device link over a real serial line: QSerialPort on one end of a socat pseudo-terminal pair,
// fake_zelmo on the other. Every transaction reopens the port, as the link always does.
//
// - Ping (the clock area read), no settle pause, the device unpaced: the link's own cost per
//   request, reopen included; median within 5 ms.
// - A 248-byte program block write and its 8-byte reply with the device pacing the line at
//   9600 8N1, the link's real timing: the 300 ms settle, 266.7 ms on the line, within 10 ms more.
//
// Each benchmark reports the median and the slowest request (median_ms, max_ms) beside its bound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/qt_benchmark_main.h"
#include "link/modbus_codes.h"
#include "link/modbus_master.h"
#include "tests/support/pty_link.h"
#include "tests/support/test_support.h"

namespace {

using namespace plinkqv;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// fake_zelmo and the master on a socat pair in a scratch folder of its own, the port open.
struct LinkOverSocat {
    LinkOverSocat(int pace_baud, LinkTiming timing) {
        std::vector<std::string> options;
        if (pace_baud > 0) options = {"--pace", std::to_string(pace_baud)};
        if (!link.Ready() || !link.StartDevice(options)) return;
        master = &link.Master(timing);
        if (!master->OpenCommPort()) master = nullptr;
    }
    bool Ready() const { return master != nullptr; }

    test::ScratchFolder folder;
    test::PtyLink link{folder.path()};
    ModbusMaster* master = nullptr;
};

// Runs `request` once per iteration, timing each transaction.
void RunTransactions(benchmark::State& state, LinkOverSocat& link, const Bytes& request,
                     size_t reply_size, double bound_ms) {
    if (!link.Ready()) {
        state.SkipWithError("no socat line to fake_zelmo");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        Bytes frame = request;
        const auto start = std::chrono::steady_clock::now();
        const LinkReply reply = link.master->ModbusTransaction(frame, false);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1000.0);
        if (!reply || reply->size() != reply_size) {
            state.SkipWithError("the transaction failed");
            return;
        }
        samples.push_back(took.count());
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["max_ms"] = samples.back();
    state.counters["bound_ms"] = bound_ms;
}

void BM_PingReopeningThePort(benchmark::State& state) {
    LinkTiming timing;
    timing.PortSettleMs = 0ms;
    LinkOverSocat link(0, timing);
    RunTransactions(state, link, {1, FcReadArea, BlockTypeQuery, AreaTime, 0, 0, 0, 0},
                    kAreaHeaderBytes + 3 + 2, 5.0);
}
BENCHMARK(BM_PingReopeningThePort)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ProgramBlockWriteAt9600(benchmark::State& state) {
    LinkOverSocat link(9600, LinkTiming{});
    Bytes block{1, FcWriteArea, BlockTypeFirst, AreaProgramImage, 1, AreaBlockSize};
    for (size_t i = 0; i < AreaBlockSize; ++i) block.push_back(static_cast<uint8_t>(i % 251));
    block.resize(block.size() + 2);  // the CRC
    // 248 + 8 characters of 10 bits at 9600 baud.
    const double line_ms = (248.0 + 8.0) * 10.0 * 1000.0 / 9600.0;
    RunTransactions(state, link, block, kAreaHeaderBytes + 2, 300.0 + line_ms + 10.0);
}
BENCHMARK(BM_ProgramBlockWriteAt9600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return plinkqv::test::RunQtBenchmarks(argc, argv); }
