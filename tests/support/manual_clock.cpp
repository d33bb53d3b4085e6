/*
 * Keeps test time as a point that only moves forward, with timed actions kept in moment order; a
 * sleep runs each due action in turn, and a wait on events stops at the next future action so the
 * event loop gets its pass there.
 */
#include "support/manual_clock.h"

#include <QCoreApplication>
#include <algorithm>

namespace qvn::test {

void ManualClock::sleepUntil(TimePoint until)
{
    // The first entry is re-read each turn, so an action that schedules another one due before
    // `until` runs in this same sleep.
    while (!m_actions.empty() && m_actions.begin()->first <= until) {
        auto first = m_actions.begin();
        // An action set for a past moment runs at the current time, as the clock never goes back.
        m_now = std::max(m_now, first->first);
        auto action = std::move(first->second);
        m_actions.erase(first);
        if (action)
            action();
    }
    m_now = std::max(m_now, until);
}

void ManualClock::processEvents()
{
    ++m_eventPasses;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ManualClock::waitForEvents(TimePoint until)
{
    TimePoint next = until;
    const auto due = std::find_if(m_actions.begin(), m_actions.end(),
                                  [this](const auto& a) { return a.first > m_now; });
    if (due != m_actions.end())
        next = std::min(next, due->first);
    sleepUntil(next);
    processEvents();
}

std::chrono::milliseconds ManualClock::elapsed() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_now - m_start);
}

void ManualClock::at(std::chrono::milliseconds at, std::function<void()> action)
{
    m_actions.emplace(m_start + at, std::move(action));
}

void ManualClock::after(std::chrono::milliseconds delay, std::function<void()> action)
{
    m_actions.emplace(m_now + delay, std::move(action));
}

void ManualClock::wakeAt(TimePoint at)
{
    m_actions.emplace(at, nullptr);
}

} // namespace qvn::test
