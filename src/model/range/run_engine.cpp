#include "model/range/run_engine.h"

#include "base/number_text.h"
#include "model/program/program_grid.h"

#include <algorithm>

namespace qvn {

namespace {

constexpr std::chrono::seconds StepPeriod{1};

const QString PauseCaption = QStringLiteral("Pause");
const QString StopCaption = QStringLiteral("Stop");

// The action a cell holds: the grid numbers its action words like Action,
// and only an exact word gets that number.
std::optional<Action> cellAction(const ProgramGrid& grid, int row, int col)
{
    const std::uint32_t id = grid.textId(row, col);
    if (id >= wordid::Friend && id <= wordid::Pause)
        return static_cast<Action>(id);
    return std::nullopt;
}

// The last row of the program: the grid holds seconds 0 to length in rows 1
// to length + 1.
int lastRow(const ProgramGrid& grid)
{
    return grid.rows() - 1;
}

} // namespace

RunEngine::RunEngine(Clock& clock, RunTargets& targets) : m_clock(clock), m_targets(targets)
{
    m_looks.stopCaption = PauseCaption;
}

void RunEngine::start(const QString& typedSecond, const RunProgram& program)
{
    if (m_inStep) {
        m_pendingPresses.push_back({true, typedSecond});
        return;
    }
    m_looks.timerReadOnly = true;
    m_nextDue = m_clock.now();
    m_anchorPending = true;
    m_looks.clockOn = true;
    const int length = program.grid ? program.grid->rows() - 2 : 0;
    const std::int64_t second = roundHalfEven(leadingNumber(typedSecond));
    // A second below 0 starts at 0, as one past the end does.
    m_currentRow = second < 0 || second >= length ? 0 : static_cast<int>(second);
    m_looks.stopCaption = PauseCaption;
    m_looks.stopEnabled = true;
    m_looks.pausedShown = false;
    setState(RunState::Running);
}

void RunEngine::pauseOrStop()
{
    if (!m_looks.stopEnabled)
        return;
    if (m_inStep) {
        m_pendingPresses.push_back({false, m_looks.stopCaption});
        return;
    }
    applyPauseOrStop();
}

void RunEngine::applyPauseOrStop()
{
    if (m_looks.stopCaption == PauseCaption) {
        m_looks.stopCaption = StopCaption;
        m_looks.pausedShown = true;
        setState(RunState::PausedByOperator);
    } else {
        m_currentRow = 0;
        m_looks.stopCaption = PauseCaption;
        m_looks.stopEnabled = false;
        m_timerText = blankSignedText(0);
        setState(RunState::Stopped);
    }
    m_looks.timerReadOnly = false;
    m_looks.clockOn = false;
}

bool RunEngine::tick(const RunProgram& program)
{
    // A tick that comes while a step runs (inside its event processing) runs
    // no second step; the catch-up makes up for it.
    if (!m_looks.clockOn || m_inStep || m_clock.now() < m_nextDue)
        return false;
    // The pace counts from the first step itself, not from the press of
    // Start: the step that follows is due exactly a second after it.
    if (m_anchorPending) {
        m_nextDue = m_clock.now();
        m_anchorPending = false;
    }
    runStep(program);
    m_nextDue += StepPeriod;
    applyPendingPresses(program);
    return true;
}

void RunEngine::runStep(const RunProgram& program)
{
    m_inStep = true;
    ++m_currentRow;
    const ProgramGrid* grid = program.grid;
    if (!grid || m_currentRow > lastRow(*grid)) {
        m_currentRow = 0;
        m_looks.stopEnabled = false;
        m_looks.clockOn = false;
        setState(RunState::Ended);
    } else {
        m_timerText = blankSignedText(m_currentRow - 1);
        // The step works on the row it started with, whatever happens inside it.
        const int row = m_currentRow;
        const int columns = grid->cols() - 1;
        if (grid->byGroups())
            stepGroups(program, row, columns);
        else
            stepTargets(program, row, columns);
    }
    m_inStep = false;
}

void RunEngine::applyPendingPresses(const RunProgram& program)
{
    // Presses made during the step count now, in their order; a Pause/Stop
    // press only while the button still shows the caption it was pressed on
    // (a "Pause" row may have paused the run already).
    const std::vector<Press> presses = std::move(m_pendingPresses);
    m_pendingPresses.clear();
    for (const Press& p : presses) {
        if (p.start)
            start(p.text, program);
        else if (m_looks.stopEnabled && m_looks.stopCaption == p.text)
            applyPauseOrStop();
    }
}

void RunEngine::stepTargets(const RunProgram& program, int row, int columns)
{
    const int targets = std::min({program.numTargets, columns, MaxTargets});
    for (int t = 1; t <= targets; ++t) {
        const std::optional<Action> action = cellAction(*program.grid, row, t);
        if (!action)
            continue;
        if (*action == Action::Pause) {
            pauseAtRow();
            return;
        }
        if (m_targets.shownState(t) == *action)
            continue;
        m_targets.sendState(t, *action);
        m_targets.showState(t, *action);
    }
}

void RunEngine::stepGroups(const RunProgram& program, int row, int columns)
{
    const int groups = std::min({program.numGroups, columns, MaxTargets});
    const int targets = std::min(program.numTargets, MaxTargets);
    for (int g = 1; g <= groups; ++g) {
        const std::optional<Action> action = cellAction(*program.grid, row, g);
        if (!action)
            continue;
        if (*action == Action::Pause) {
            pauseAtRow();
            return;
        }
        // Groups are shown only: every member takes the picture, nothing is sent.
        for (int t = 1; t <= targets; ++t) {
            if (program.groupNum && (*program.groupNum)[static_cast<size_t>(t)] == g)
                m_targets.showState(t, *action);
        }
    }
}

void RunEngine::pauseAtRow()
{
    m_looks.stopCaption = StopCaption;
    // Start then resumes with the second after the pause row.
    m_timerText = QString::number(roundHalfEven(leadingNumber(m_timerText)) + 1);
    m_looks.clockOn = false;
    m_looks.pausedShown = true;
    setState(RunState::PausedByProgram);
}

void RunEngine::setState(RunState s)
{
    m_state = s;
}

} // namespace qvn
