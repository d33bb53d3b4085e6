#pragma once
// Time limits for waits on devices, measured on the clock the waits run on.
#include "base/clock.h"

#include <chrono>

namespace qvn {

class Deadline {
public:
    Deadline(Clock& clock, std::chrono::milliseconds limit) : m_clock(&clock), m_end(clock.now() + limit) {}

    bool expired() const { return m_clock->now() >= m_end; }
    Clock::TimePoint end() const { return m_end; }
    // The clock the limit is measured on; a wait sleeps on it.
    Clock& clock() const { return *m_clock; }

    // Milliseconds left, 0 once the limit has passed (rounded up, so a wait on
    // the remaining time never ends before the limit).
    int remainingMs() const
    {
        const auto left = m_end - m_clock->now();
        if (left <= Clock::TimePoint::duration::zero())
            return 0;
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }

private:
    Clock* m_clock;
    Clock::TimePoint m_end;
};

} // namespace qvn
