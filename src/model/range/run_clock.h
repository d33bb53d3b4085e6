#pragma once
// When the run clock ticks next. The clock is locked to the step due next
// rather than ticking freely: it sleeps until that step is due, so a step
// starts on its second and the idle clock costs nothing between steps. After
// a hold-up the overdue steps follow one per tick, a tick period apart.
//
// A window timer wakes up to about two milliseconds after its time, so the
// clock is armed to wake a little before the step and the thread sleeps out
// the rest on the clock itself, which keeps the step within a fraction of a
// millisecond of its time.
#include "base/clock.h"

#include <chrono>

namespace qvn {

// The tick period of the catch-up after a hold-up.
constexpr std::chrono::milliseconds RunTickPeriod{50};
// How long before a step is due its tick is armed to come.
constexpr std::chrono::milliseconds RunTickLead{3};

// The delay before the next tick, in whole milliseconds (rounded down, so the
// tick comes at most RunTickLead plus one millisecond before the step is due).
// `afterStep`: the tick that asks ran a step; an overdue step then waits one
// tick period, else it runs at once.
std::chrono::milliseconds runTickDelay(Clock::TimePoint now, Clock::TimePoint due, bool afterStep);

// Whether a tick that comes at `now` sleeps until the step due at `due` and
// runs it: true when the step is that close ahead. A tick further ahead (a
// timer woken early) runs nothing and the clock is armed again.
bool runTickSleepsToStep(Clock::TimePoint now, Clock::TimePoint due);

} // namespace qvn
