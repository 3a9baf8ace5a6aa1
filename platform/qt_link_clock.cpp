/*
 * Runs on the steady clock: Sleep blocks the thread, while Wait hands it to Qt's event loop.
 */
#include "platform/qt_link_clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <thread>

namespace plinkqv {

LinkClock::TimePoint QtLinkClock::Now() { return std::chrono::steady_clock::now(); }

void QtLinkClock::Sleep(std::chrono::milliseconds duration) {
    if (duration.count() > 0) std::this_thread::sleep_for(duration);
}

void QtLinkClock::Wait(TimePoint until) {
    // Rounding up matters: 0.3 ms left becomes 1 ms, where 0 would return before `until` without
    // waiting.
    auto remaining = std::chrono::ceil<std::chrono::milliseconds>(until - Now());
    if (remaining.count() <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // The timer wakes the loop at `until` when nothing else does.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(remaining);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace plinkqv
