#pragma once
// Time limits for waits on devices, measured on a monotonic clock so that a
// wait neither ends early nor runs on when the wall clock jumps or passes midnight.
#include <chrono>

namespace qvn {

class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    explicit Deadline(std::chrono::milliseconds limit) : m_end(Clock::now() + limit) {}
    static Deadline fromSeconds(double seconds)
    {
        return Deadline(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0 + 0.5)));
    }

    bool expired() const { return Clock::now() >= m_end; }

    // Milliseconds left, 0 once the limit has passed (rounded up, so a wait on
    // the remaining time never ends before the limit).
    int remainingMs() const
    {
        const auto left = m_end - Clock::now();
        if (left <= Clock::duration::zero())
            return 0;
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }

private:
    Clock::time_point m_end;
};

// Blocks the calling thread for the given time without processing window events.
void sleepFor(std::chrono::milliseconds duration);

} // namespace qvn
