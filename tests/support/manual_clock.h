#pragma once
// A clock that moves only when the program waits on it or the test moves it.
// A wait of one second or a ten-minute run takes no time at all; actions set
// for a moment run when the clock reaches it (a device answering, a button
// pressed during a wait).
#include "base/clock.h"

#include <chrono>
#include <functional>
#include <map>

namespace qvn::test {

class ManualClock final : public Clock {
public:
    TimePoint now() const override { return m_now; }
    // Moves the clock to `until`, running the actions due on the way.
    void sleepUntil(TimePoint until) override;
    void processEvents() override;
    // Moves the clock to the next action or to `until`, whichever comes
    // first, and runs the window events that are pending.
    void waitForEvents(TimePoint until) override;

    // Time since the clock was made.
    std::chrono::milliseconds elapsed() const;
    void advance(std::chrono::milliseconds duration) { sleepUntil(m_now + duration); }
    // Runs `action` when the clock reaches `at`, counted from when it was made.
    void at(std::chrono::milliseconds at, std::function<void()> action);
    // The same, counted from now.
    void after(std::chrono::milliseconds delay, std::function<void()> action);
    // A moment at which a wait on events wakes up, with nothing to run.
    void wakeAt(TimePoint at);

    // How many passes processed window events (every processEvents call and
    // every wait on events).
    int eventPasses() const { return m_eventPasses; }

private:
    TimePoint m_start = TimePoint{} + std::chrono::hours(1);
    TimePoint m_now = m_start;
    std::multimap<TimePoint, std::function<void()>> m_actions;
    int m_eventPasses = 0;
};

} // namespace qvn::test
