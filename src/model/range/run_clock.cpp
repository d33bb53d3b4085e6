#include "model/range/run_clock.h"

namespace qvn {

namespace {

// The longest a tick sleeps before its step: the lead, the rounding down of
// the delay and a timer that wakes a little early.
constexpr std::chrono::milliseconds LongestSleep = RunTickLead + std::chrono::milliseconds(2);

} // namespace

std::chrono::milliseconds runTickDelay(Clock::TimePoint now, Clock::TimePoint due, bool afterStep)
{
    if (due <= now)
        return afterStep ? RunTickPeriod : std::chrono::milliseconds(0);
    const auto early = std::chrono::floor<std::chrono::milliseconds>(due - now) - RunTickLead;
    return std::max(early, std::chrono::milliseconds(0));
}

bool runTickSleepsToStep(Clock::TimePoint now, Clock::TimePoint due)
{
    return now < due && due - now <= LongestSleep;
}

} // namespace qvn
