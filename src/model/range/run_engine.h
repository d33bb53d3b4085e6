#pragma once
// Playing a range program from the PC: one grid row per second from the
// second the operator typed, sending each target that changes its new state
// and showing it, pausing at a "Pause" row and ending after the last row.
//
// The pace is counted on the clock: the first step is due at once (the first
// tick after Start runs it), step k is due k seconds after the first one.
// A tick runs at most one step, so after a hold-up the run catches up one
// step per tick. A step is never entered inside another one, and Pause or
// Stop asked for during a step take effect when it returns.
#include "base/clock.h"
#include "base/range_vocabulary.h"

#include <QString>
#include <vector>

namespace qvn {

class ProgramGrid;

// What a run does with the targets; the window gives it its icons and links.
class RunTargets {
public:
    virtual ~RunTargets() = default;
    // The state target t's icon shows.
    virtual Action shownState(int target) const = 0;
    // Sends target t its new state on every configured carrier.
    virtual void sendState(int target, Action state) = 0;
    // Gives target t's icon the picture of the state.
    virtual void showState(int target, Action state) = 0;
};

// The program as the run reads it at each step: the open grid (by targets or
// by groups, as the grid holds it) and the range's targets.
struct RunProgram {
    const ProgramGrid* grid = nullptr;
    int numTargets = 0;
    int numGroups = 0;
    const TargetTable<std::int16_t>* groupNum = nullptr;
};

enum class RunState { Ready, Running, PausedByOperator, PausedByProgram, Stopped, Ended };

// How the window's controls look in the run's present state.
struct RunLooks {
    QString stopCaption;       // "Pause" or "Stop"
    bool stopEnabled = false;
    bool pausedShown = false;  // the "Paused" label
    bool timerReadOnly = false;
    bool clockOn = false;
};

class RunEngine {
public:
    RunEngine(Clock& clock, RunTargets& targets);

    RunState state() const { return m_state; }
    RunLooks looks() const { return m_looks; }
    // The text of the seconds box; the window shows it after each call.
    QString timerText() const { return m_timerText; }
    // Grid row of the step last run (row r holds second r - 1); 0 before the first.
    int currentRow() const { return m_currentRow; }
    bool inStep() const { return m_inStep; }
    // When the next step is due (only meaningful while running).
    Clock::TimePoint nextDue() const { return m_nextDue; }

    // Start: from the second typed in the seconds box (its leading number,
    // rounded half to even; a second below 0 or not below the program's
    // length starts at second 0). Asked for during a step, it counts when
    // the step returns.
    void start(const QString& typedSecond, const RunProgram& program);
    // The Pause/Stop button, by its caption.
    void pauseOrStop();
    // The operator's edit of the seconds box while it is editable.
    void setTimerText(const QString& text) { m_timerText = text; }

    // A clock tick: runs one step when one is due. True when a step ran.
    bool tick(const RunProgram& program);

private:
    void runStep(const RunProgram& program);
    void stepTargets(const RunProgram& program, int row, int columns);
    void stepGroups(const RunProgram& program, int row, int columns);
    void pauseAtRow();
    void applyPauseOrStop();
    void setState(RunState s);

    Clock& m_clock;
    RunTargets& m_targets;
    RunState m_state = RunState::Ready;
    RunLooks m_looks;
    QString m_timerText;
    int m_currentRow = 0;
    Clock::TimePoint m_nextDue{};
    bool m_anchorPending = false;   // the next step is the first since Start
    bool m_inStep = false;
    // Presses during a step, in order: the Pause/Stop button by the caption
    // it was pressed on, or Start with the typed second.
    struct Press {
        bool start = false;
        QString text;   // the caption, or the typed second
    };
    std::vector<Press> m_pendingPresses;
    void applyPendingPresses(const RunProgram& program);
};

} // namespace qvn
