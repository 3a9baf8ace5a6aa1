// The device simulator window's 50 ms cycle, offscreen, with the built emulation library: the
// library's pass drawn into BaseUnitPicture's image, the output pictures refreshed and the picture
// repainted. Counter pictures_replaced: the lamp pictures replaced during the timed cycles,
// which must stay 0 while the outputs are steady.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>

#include "platform/program_folder.h"
#include "platform/recording_message_service.h"
#include "simulation/ui/device_simulator_window.h"

namespace {

using namespace plinkqv;

// The window's way out to the rest of the program, with every call doing nothing. Since
// SetTimerRunning starts no timer, the benchmark calls the window's timer handlers itself, so the
// number of cycles run is exact.
struct Host : MainWindowLockView, MessagePump, SimulatorTimers {
    void EnableEditMenus(bool) override {}
    void EnableToolbox(bool) override {}
    void RefreshLadderView(bool) override {}
    void PumpMessages() override {}
    void SetTimerRunning(SimulatorTimer, bool) override {}
};

// Lamp pictures replaced (each replacement sets the lamp's "picture" property anew) and paints
// of the base unit's picture.
class EventCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends this event for a change to any dynamic property, and the property's name is not
        // checked here, so every such change on a watched object counts.
        if (event->type() == QEvent::DynamicPropertyChange) ++replaced;
        if (event->type() == QEvent::Paint) ++paints;
        // The base class returns false, so the event still reaches the widget and the painting
        // being timed really takes place.
        return QObject::eventFilter(watched, event);
    }
    int replaced = 0;
    int paints = 0;
};

void BM_DeviceSimulatorCycle(benchmark::State& state) {
    QTemporaryDir folder;
    ::setenv(kProgramFolderVariable, folder.path().toLocal8Bit().constData(), 1);
    DlLibraryLoader loader;
    KavroBinding kavro(loader, KAVRO_LIBRARY_PATH);
    LadderProgram program;
    ResetToNewProgram(program);
    program.ext_modules = {1, 1, 1};
    SessionFlags session;
    RecordingMessageService messages;
    TextService texts;
    ScreenMetrics metrics;
    Host host;
    // The sleep does nothing, which keeps waits out of the measurement. The window is deleted by
    // hand further down, while the locals handed to it here still exist.
    auto* window =
        new DeviceSimulatorWindow(DevSimulationParts{.program = program,
                                                     .session = session,
                                                     .kavro = kavro,
                                                     .messages = messages,
                                                     .texts = texts,
                                                     .pump = host,
                                                     .sleep = [](std::chrono::milliseconds) {},
                                                     .main_window = host,
                                                     .metrics = metrics,
                                                     .timers = &host,
                                                     .screen_width = [] { return 1280; }});
    if (!window->Load()) {
        state.SkipWithError("the simulator did not open");
        delete window;
        return;
    }
    window->show();
    QCoreApplication::processEvents();
    // Startup and the first 50 cycles run before the event filters are installed, so pictures set
    // while the outputs settle are not counted.
    for (int tick = 0; tick < 5; ++tick) window->StartupTimer_Timer();
    for (int warm = 0; warm < 50; ++warm) window->CycleTimer_Timer();

    EventCounter counter;
    for (const auto& unit : window->OutputLamps)
        for (QLabel* lamp : unit) lamp->installEventFilter(&counter);
    window->BaseUnitPicture->installEventFilter(&counter);
    // repaint() paints before it returns, where update() would only queue a paint for an event
    // loop that does not run here.
    for (auto _ : state) {
        window->CycleTimer_Timer();
        window->BaseUnitPicture->repaint();
    }
    // A plain total, so that even one replacement shows; averaged over 1000 cycles it would read
    // 0.001.
    state.counters["pictures_replaced"] = counter.replaced;
    // Divided by the iterations: 300 paints in 300 cycles read as 1.
    state.counters["repaints"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    window->close();
    delete window;
    ::unsetenv(kProgramFolderVariable);
}
BENCHMARK(BM_DeviceSimulatorCycle)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
