#pragma once
// When the run clock ticks next. The clock is locked to the step due next
// rather than ticking freely: it sleeps until that step is due, so a step
// starts on its second and the idle clock costs nothing between steps. After
// a hold-up the overdue steps follow one per tick, a tick period apart.
#include "base/clock.h"

#include <chrono>

namespace qvn {

// The tick period of the catch-up after a hold-up.
constexpr std::chrono::milliseconds RunTickPeriod{50};

// The delay before the next tick, in whole milliseconds (rounded up, so the
// tick never comes before the step is due). `afterStep`: the tick that asks
// ran a step; an overdue step then waits one tick period, else it runs at once.
std::chrono::milliseconds runTickDelay(Clock::TimePoint now, Clock::TimePoint due, bool afterStep);

} // namespace qvn
