// The run of a range program on a manual clock: where a run starts, the
// steps row by row with only the changes sent, "Pause" rows, the end, groups,
// the pace with its catch-up, and steps that never overlap.
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"
#include "model/range/run_engine.h"
#include "support/manual_clock.h"

#include <QtTest>
#include <map>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// Icons that remember their state, and a record of what went out.
struct Targets : RunTargets {
    std::map<int, Action> icons;
    QStringList log;   // "send 3 Friend", "show 3 Friend"
    std::function<void()> duringSend;

    Action shownState(int t) const override
    {
        const auto it = icons.find(t);
        return it == icons.end() ? Action::Down : it->second;
    }
    void sendState(int t, Action a) override
    {
        log << QStringLiteral("send %1 %2").arg(t).arg(actionWord(a));
        if (duringSend)
            duringSend();
    }
    void showState(int t, Action a) override
    {
        icons[t] = a;
        log << QStringLiteral("show %1 %2").arg(t).arg(actionWord(a));
    }
};

struct Run {
    ManualClock clock;
    Targets targets;
    ProgramGrid grid;
    TargetTable<std::int16_t> groupNum{};
    RunEngine engine{clock, targets};
    int numTargets;

    // A program of `length` seconds over `n` targets (or groups).
    Run(int length, int n, bool groups = false, int targetCount = -1)
        : numTargets(targetCount < 0 ? n : targetCount)
    {
        SetupGrid(grid, length, groups, n, n);
    }
    // Second s of column c holds the word.
    void put(int second, int column, const QString& word) { grid.setWord(second + 1, column, word); }
    RunProgram program() { return RunProgram{&grid, numTargets, grid.cols() - 1, &groupNum}; }
    void start(const QString& typed = QString()) { engine.start(typed, program()); }
    bool tick() { return engine.tick(program()); }
    // Ticks every 50 ms for the given time; the seconds shown by each step.
    QStringList runFor(std::chrono::milliseconds span)
    {
        QStringList shown;
        const auto end = clock.elapsed() + span;
        while (clock.elapsed() < end) {
            if (tick())
                shown << engine.timerText();
            clock.advance(50ms);
        }
        return shown;
    }
};

} // namespace

class tst_run_engine : public QObject {
    Q_OBJECT
private slots:
    void startSecond_data();
    void startSecond();
    void runsEverySecondToTheEnd();
    void pauseRowPausesAndResumesAfterIt();
    void operatorPauseThenStop();
    void sendsOnlyChanges();
    void groupsChangeIconsOnly();
    void catchesUpOneStepPerTick();
    void stepsNeverOverlap();
    void paceCountsFromTheFirstStep();
};

void tst_run_engine::startSecond_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("firstShown");
    QTest::newRow("empty") << "" << " 0";
    QTest::newRow("5") << "5" << " 5";
    QTest::newRow("2.5 rounds to even") << "2.5" << " 2";
    QTest::newRow("3.5 rounds to even") << "3.5" << " 4";
    QTest::newRow("the length") << "10" << " 0";
    QTest::newRow("beyond 16 bits") << "99999999999" << " 0";
    QTest::newRow("negative") << "-3" << " 0";
    QTest::newRow("letters") << "abc" << " 0";
}

void tst_run_engine::startSecond()
{
    QFETCH(QString, typed);
    QFETCH(QString, firstShown);
    Run r(10, 3);
    r.start(typed);
    QCOMPARE(r.engine.state(), RunState::Running);
    QVERIFY(r.engine.looks().timerReadOnly && r.engine.looks().clockOn && r.engine.looks().stopEnabled);
    // The first step comes with the first tick.
    QVERIFY(r.tick());
    QCOMPARE(r.engine.timerText(), firstShown);
}

void tst_run_engine::runsEverySecondToTheEnd()
{
    Run r(3, 2);
    r.start();
    QCOMPARE(r.runFor(6s), QStringList({" 0", " 1", " 2", " 3", " 3"}));
    QCOMPARE(r.engine.state(), RunState::Ended);
    const RunLooks l = r.engine.looks();
    QCOMPARE(l.stopCaption, QStringLiteral("Pause"));
    QVERIFY(!l.stopEnabled && !l.clockOn && l.timerReadOnly && !l.pausedShown);
    QCOMPARE(r.engine.currentRow(), 0);
    // The next Start (the box still shows the length) begins at second 0.
    r.start(r.engine.timerText());
    QVERIFY(r.tick());
    QCOMPARE(r.engine.timerText(), QStringLiteral(" 0"));
}

void tst_run_engine::pauseRowPausesAndResumesAfterIt()
{
    Run r(10, 3);
    // Target 1 before the "Pause" cell is handled; target 3 after it is not.
    r.put(4, 1, QStringLiteral("Friend"));
    r.put(4, 2, QStringLiteral("Pause"));
    r.put(4, 3, QStringLiteral("Foe"));
    r.put(5, 3, QStringLiteral("Foe"));
    r.start();
    QCOMPARE(r.runFor(8s), QStringList({" 0", " 1", " 2", " 3", "5"}));
    QCOMPARE(r.targets.log, QStringList({"send 1 Friend", "show 1 Friend"}));
    QCOMPARE(r.engine.state(), RunState::PausedByProgram);
    const RunLooks l = r.engine.looks();
    QCOMPARE(l.stopCaption, QStringLiteral("Stop"));
    QVERIFY(l.stopEnabled && l.pausedShown && l.timerReadOnly && !l.clockOn);
    QCOMPARE(r.engine.timerText(), QStringLiteral("5"));
    r.targets.log.clear();
    r.start(r.engine.timerText());
    QVERIFY(r.tick());
    QCOMPARE(r.engine.timerText(), QStringLiteral(" 5"));
    QCOMPARE(r.targets.log, QStringList({"send 3 Foe", "show 3 Foe"}));
}

void tst_run_engine::operatorPauseThenStop()
{
    Run r(10, 1);
    r.start();
    r.runFor(2500ms);   // seconds 0, 1, 2
    r.engine.pauseOrStop();
    QCOMPARE(r.engine.state(), RunState::PausedByOperator);
    QVERIFY(!r.engine.looks().timerReadOnly && r.engine.looks().pausedShown);
    QVERIFY(!r.tick());
    // Start runs the second last run again.
    r.start(r.engine.timerText());
    QVERIFY(r.tick());
    QCOMPARE(r.engine.timerText(), QStringLiteral(" 2"));
    r.engine.pauseOrStop();
    r.engine.pauseOrStop();
    QCOMPARE(r.engine.state(), RunState::Stopped);
    const RunLooks l = r.engine.looks();
    QCOMPARE(l.stopCaption, QStringLiteral("Pause"));
    QVERIFY(!l.stopEnabled && l.pausedShown && !l.timerReadOnly && !l.clockOn);
    QCOMPARE(r.engine.timerText(), QStringLiteral(" 0"));
}

void tst_run_engine::sendsOnlyChanges()
{
    Run r(5, 4);
    r.put(0, 1, QStringLiteral("Down"));    // every icon starts as Down
    r.put(1, 3, QStringLiteral("Friend"));
    r.put(2, 3, QStringLiteral("Friend"));
    r.put(2, 2, QStringLiteral("friend"));  // not a word: letter case counts
    r.put(3, 3, QStringLiteral("Edge"));
    r.put(3, 4, QStringLiteral("Foe"));
    r.start();
    r.runFor(4500ms);
    QCOMPARE(r.targets.log, QStringList({"send 3 Friend", "show 3 Friend", "send 3 Edge", "show 3 Edge",
                                         "send 4 Foe", "show 4 Foe"}));
}

void tst_run_engine::groupsChangeIconsOnly()
{
    Run r(3, 2, true, 4);
    r.groupNum[1] = 1;
    r.groupNum[2] = 2;
    r.groupNum[3] = 1;
    r.groupNum[4] = 0;
    r.put(0, 1, QStringLiteral("Foe"));
    r.put(1, 1, QStringLiteral("Foe"));
    r.start();
    r.runFor(1500ms);
    // Every second the group's cell holds a word, its members take it again.
    QCOMPARE(r.targets.log, QStringList({"show 1 Foe", "show 3 Foe", "show 1 Foe", "show 3 Foe"}));
}

void tst_run_engine::catchesUpOneStepPerTick()
{
    Run r(20, 1);
    r.start();
    QVERIFY(r.tick());
    const auto first = r.clock.elapsed();
    r.clock.advance(999ms);
    QVERIFY(!r.tick());
    r.clock.advance(1ms);
    QVERIFY(r.tick());   // step 1, exactly a second after the first
    // A hold-up of three seconds: the overdue steps come on the next three ticks.
    r.clock.advance(3000ms);
    QStringList caughtUp;
    for (int i = 0; i < 4; ++i) {
        if (r.tick())
            caughtUp << r.engine.timerText();
        r.clock.advance(50ms);
    }
    QCOMPARE(caughtUp, QStringList({" 2", " 3", " 4"}));
    // The pace stays locked to the first step.
    QCOMPARE(r.engine.nextDue() - r.clock.now() + r.clock.elapsed() - first, std::chrono::nanoseconds(5s));
}

void tst_run_engine::stepsNeverOverlap()
{
    Run r(10, 2);
    r.put(0, 1, QStringLiteral("Friend"));
    r.put(0, 2, QStringLiteral("Foe"));
    r.start();
    // Inside the first send (as a Wi-Fi send processes window events) the
    // clock passes the next step's time, a tick comes and the operator
    // presses Pause.
    int nested = 0;
    r.targets.duringSend = [&] {
        r.targets.duringSend = nullptr;
        r.clock.advance(1500ms);
        nested += r.tick() ? 1 : 0;
        r.engine.pauseOrStop();
        QCOMPARE(r.engine.state(), RunState::Running);
    };
    QVERIFY(r.tick());
    QCOMPARE(nested, 0);
    // The whole row ran, then the press took effect.
    QCOMPARE(r.targets.log, QStringList({"send 1 Friend", "show 1 Friend", "send 2 Foe", "show 2 Foe"}));
    QCOMPARE(r.engine.state(), RunState::PausedByOperator);
    QCOMPARE(r.engine.timerText(), QStringLiteral(" 0"));
}

void tst_run_engine::paceCountsFromTheFirstStep()
{
    Run r(10, 1);
    r.start();
    // The first tick comes a little after the press of Start.
    r.clock.advance(30ms);
    QVERIFY(r.tick());
    r.clock.advance(990ms);
    QVERIFY(!r.tick());   // 990 ms after the first step: not due yet
    r.clock.advance(10ms);
    QVERIFY(r.tick());
    QCOMPARE(r.engine.timerText(), QStringLiteral(" 1"));
}

QTEST_MAIN(tst_run_engine)
#include "tst_run_engine.moc"
