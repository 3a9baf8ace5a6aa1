// Simulation > With PC in the started program, offscreen: the largest program (250 rungs, every
// block kind, all 16 outputs) run for 10,000 passes, Stop pressed by the pump of the last. A pass
// is one pump and one scan; the views are refreshed at most once per screen frame. The
// executable counts its allocations (bench/allocation_counter.h): outside the view steps and the
// pump's own event processing a pass must not touch the heap.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTableWidget>
#include <chrono>
#include <memory>

#include "app/ui/main_window.h"
#include "app/ui/startup.h"
#include "bench/allocation_counter.h"
#include "bench/worst_case_program.h"
#include "document/session_flags.h"
#include "document/soft_text_cells.h"
#include "editor/ui/ladder_editor_window.h"
#include "localization/desktop_scale.h"
#include "localization/screen_layout.h"
#include "localization/ui/window_font.h"
#include "platform/recording_message_service.h"
#include "simulation/ui/run_parameters_window.h"
#include "tests/support/fakes.h"
#include "tests/support/test_support.h"

namespace {

using namespace plinkqv;
using bench::AllocationCount;

constexpr int kPasses = 10000;

// The pending events once per pass; Stop in the last. It keeps apart the allocations of its own
// event processing and, from the second pass on, those made between two of its calls (the
// scan, and the view step when one was due).
class CountingPump : public MessagePump {
public:
    void PumpMessages() override {
        const size_t start = AllocationCount();
        if (passes >= 2) between_pumps += start - last_end;
        QCoreApplication::processEvents();
        last_end = AllocationCount();
        if (++passes == kPasses) StopSimulation(*session);
    }
    SessionFlags* session = nullptr;
    int passes = 0;
    size_t between_pumps = 0;
    size_t last_end = 0;
};

// A clock that stands still: after the first view step no frame is ever due.
class StillClock : public TimerClock {
public:
    double SecondsSinceStart() override { return 5.0; }
};

// The paints of the editor's ladder grid.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

// The started program over a scratch folder, the pump and (when given) the clock injected.
struct StartedProgram {
    explicit StartedProgram(TimerClock* clock, bool views = false) {
        qputenv("PLINKQV_PROGRAM_FOLDER", folder.path().c_str());
        qputenv("XDG_CONFIG_HOME", folder.path().c_str());
        qputenv("XDG_RUNTIME_DIR", folder.path().c_str());
        QFile::copy(QString::fromStdString(test::FixturePath("../../resources/Config.ini")),
                    QString::fromStdString(folder.File("Config.ini")));
        program = std::make_unique<Application>(
            Application::Options{.messages = &messages,
                                 .run_modal = [](QDialog&) {},
                                 .files = &files,
                                 .display = &display,
                                 .wait = [](std::chrono::milliseconds) {},
                                 .pump = &pump,
                                 .timer_clock = clock});
        const char* argv[] = {"plinkqv"};
        started = program->Main(1, argv);
        if (!started) return;
        program->program = bench::WorstCaseProgram();
        if (views) ShowTheViews();
        pump.session = &program->session;
    }
    // X1 active, showing T1's time, C1's count and V1 (the last rung's coil becomes X1), and the
    // Parameters window open on its timers.
    void ShowTheViews() {
        LadderProgram& p = program->program;
        uint8_t* last = &p.ladder_cells[static_cast<size_t>((kRungCount - 1) * kRungBytes)];
        last[kSlotCoilFunction] = CoilContactor;
        last[kSlotCoilLetter] = 'X';
        last[kSlotCoilNumber] = static_cast<uint8_t>(OperandNumberBase + 1);
        const EmbeddedValue values[] = {{EmbedTimer, 1, EmbedOptPresentValue},
                                        {EmbedCounter, 1, EmbedOptPresentValue},
                                        {EmbedAnalog, 1, kBlankCell}};
        for (int line = 0; line < kTextLines; ++line) {
            const StoredValueCells cells = StoredCells(values[line]);
            for (int i = 0; i < cells.count; ++i)
                p.text_messages[static_cast<size_t>((line * kTextLineCells + i) * 16)] =
                    cells.cells[static_cast<size_t>(i)];
        }
        program->MainWindow()->ViewParametersItem->trigger();
    }

    // One With PC command; false when it did not run its passes.
    bool Run() {
        pump.passes = 0;
        program->MainWindow()->SimulateWithPcItem->trigger();
        return pump.passes == kPasses && messages.messages.empty();
    }

    test::ScratchFolder folder;
    RecordingMessageService messages;
    test::ScriptedFileChooser files;
    FixedDisplayMetrics display{768, 96, 96};
    CountingPump pump;
    std::unique_ptr<Application> program;
    bool started = false;
};

// One With PC command an iteration, timed; the seconds of all, 0 after a failure (said).
double TimedRuns(benchmark::State& state, StartedProgram& started) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!started.Run()) {
            state.SkipWithError("the session did not run its passes");
            return 0;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        seconds += took.count();
    }
    return seconds;
}

void BM_SimulateWithPC(benchmark::State& state) {
    StartedProgram started(nullptr);  // the steady clock
    if (!started.started) {
        state.SkipWithError("the program did not start");
        return;
    }
    auto* editor_window =
        qobject_cast<LadderEditorWindow*>(started.program->MainWindow()->editor_window);
    PaintCounter paints;
    editor_window->Grid()->installEventFilter(&paints);
    const double seconds = TimedRuns(state, started);
    if (seconds <= 0) return;
    state.counters["passes_per_second"] = state.iterations() * kPasses / seconds;
    state.counters["grid_repaints_per_second"] = paints.paints / seconds;
}
BENCHMARK(BM_SimulateWithPC)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with the views at work: the device screen showing a message with three live values
// and the Parameters window on its timers.
void BM_SimulateWithPCViews(benchmark::State& state) {
    StartedProgram started(nullptr, true);
    if (!started.started) {
        state.SkipWithError("the program did not start");
        return;
    }
    if (TimedRuns(state, started) <= 0) return;
    // The session's end unloaded the Parameters window: open again, a refresh after one that
    // wrote everything writes nothing.
    MainWindow& main = *started.program->MainWindow();
    main.ViewParametersItem->trigger();
    auto* window = main.findChild<RunParametersWindow*>();
    if (!window) {
        state.SkipWithError("the Parameters window did not open");
        return;
    }
    (void)window->ShowRunParameters();
    int written = 0;
    for (ParameterGrid grid :
         {ParameterGrid::Timers, ParameterGrid::Counters, ParameterGrid::Analog,
          ParameterGrid::TimeSwitches, ParameterGrid::Compare})
        QObject::connect(window->Grid(grid), &QTableWidget::itemChanged, [&written] { ++written; });
    (void)window->ShowRunParameters();
    state.counters["grid_cells_written"] = written;
}
BENCHMARK(BM_SimulateWithPCViews)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The allocations of a pass on the still clock (so only the first pass has a view step), from
// the second pass to the one before the last, the pump's own event processing left out.
void PassAllocations(benchmark::State& state, bool views) {
    StillClock still;
    StartedProgram started(&still, views);
    if (!started.started) {
        state.SkipWithError("the program did not start");
        return;
    }
    size_t between = 0;
    for (auto _ : state) {
        started.pump.between_pumps = 0;
        if (!started.Run()) {
            state.SkipWithError("the session did not run its passes");
            return;
        }
        between += started.pump.between_pumps;
    }
    state.counters["allocations_per_pass"] =
        static_cast<double>(between) / (state.iterations() * (kPasses - 2.0));
}

void BM_SimulateWithPCViewsPassAllocations(benchmark::State& state) {
    PassAllocations(state, true);
}
BENCHMARK(BM_SimulateWithPCViewsPassAllocations)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SimulateWithPCPassAllocations(benchmark::State& state) { PassAllocations(state, false); }
BENCHMARK(BM_SimulateWithPCPassAllocations)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PLINKQV_FIXTURES", PLINKQV_FIXTURES_DIR);
    plinkqv::UnscaledDisplayStart display;
    QApplication application(argc, argv);
    display.GiveBackDesktopScale();
    UseWindowFont();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
