#pragma once
// Every wait, time limit and pace of the program reads time through one
// clock. The program runs on the monotonic clock, so nothing misbehaves when
// the wall clock jumps or passes midnight; a test runs on a manual clock and
// drives a long run or a one-second limit without waiting for it.
#include <chrono>

namespace qvn {

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;

    virtual TimePoint now() const = 0;
    // Blocks the thread until `until` without processing window events.
    virtual void sleepUntil(TimePoint until) = 0;
    // Runs the window events that are pending, without waiting.
    virtual void processEvents() = 0;
    // Sleeps until a window event arrives or `until` has passed, and runs
    // what arrived. Between two events the thread sleeps instead of spinning.
    virtual void waitForEvents(TimePoint until) = 0;

    void sleepFor(std::chrono::milliseconds duration) { sleepUntil(now() + duration); }
};

// The monotonic clock the program runs on.
class SteadyClock final : public Clock {
public:
    TimePoint now() const override;
    void sleepUntil(TimePoint until) override;
    void processEvents() override;
    void waitForEvents(TimePoint until) override;
};

// The one monotonic clock of the process, for the waits inside a real device
// driver that a manual clock could not stand in for anyway.
Clock& steadyClock();

} // namespace qvn
