/*
 * Runs the program's monotonic clock on std::chrono::steady_clock and the thread's Qt event loop,
 * and keeps one process-wide instance.
 */
#include "base/clock.h"

#include <QCoreApplication>
#include <QTimer>
#include <thread>

namespace qvn {

Clock::TimePoint SteadyClock::now() const
{
    return std::chrono::steady_clock::now();
}

void SteadyClock::sleepUntil(TimePoint until)
{
    std::this_thread::sleep_until(until);
}

void SteadyClock::processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SteadyClock::waitForEvents(TimePoint until)
{
    const auto left = until - now();
    // Once the limit has passed, it returns without running any events.
    if (left <= TimePoint::duration::zero())
        return;
    // The timer's own event ends the sleep at the limit when nothing else comes.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    // Rounded up so the timer never fires before the limit: 1.2 ms left waits 2 ms.
    wake.start(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    // Returns after the first batch of events, which can be well before the limit.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

Clock& steadyClock()
{
    static SteadyClock clock;
    return clock;
}

} // namespace qvn
