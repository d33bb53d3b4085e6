/*
 * Computes the run clock's next tick delay from the current time and the next step's due time.
 */
#include "range/run_clock.h"

namespace qvn {

std::chrono::milliseconds runTickDelay(Clock::TimePoint now, Clock::TimePoint due, bool afterStep)
{
    if (due <= now)
        return afterStep ? RunTickPeriod : std::chrono::milliseconds(0);
    // Rounded up: 1.2 ms remaining gives 2 ms, so the tick never fires before the step is due.
    return std::chrono::ceil<std::chrono::milliseconds>(due - now);
}

} // namespace qvn
