// When the run clock wakes: a little before the step due next, sleeping out
// the rest, or a tick period after a step when the next one is overdue.
#include "model/range/run_clock.h"

#include <QtTest>

using namespace qvn;
using namespace std::chrono_literals;

class tst_run_clock : public QObject {
    Q_OBJECT
private slots:
    void wakeAndSleep_data();
    void wakeAndSleep();
    void aTickThatRunsNothingIsNeverArmedAtOnce();
};

void tst_run_clock::wakeAndSleep_data()
{
    QTest::addColumn<double>("aheadMs");   // how far ahead the step is due
    QTest::addColumn<bool>("afterStep");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("sleeps");
    QTest::newRow("a second ahead") << 1000.0 << true << 997 << false;
    QTest::newRow("part of a millisecond") << 990.6 << true << 987 << false;
    QTest::newRow("woken early") << 10.0 << false << 7 << false;
    QTest::newRow("just past the sleep") << 5.5 << false << 2 << false;
    QTest::newRow("within the sleep") << 3.9 << false << 0 << true;
    QTest::newRow("nearly due") << 0.2 << false << 0 << true;
    QTest::newRow("due now") << 0.0 << false << 0 << false;
    QTest::newRow("overdue after a step") << -2000.0 << true << 50 << false;
    QTest::newRow("overdue, no step yet") << -2000.0 << false << 0 << false;
}

void tst_run_clock::wakeAndSleep()
{
    QFETCH(double, aheadMs);
    QFETCH(bool, afterStep);
    QFETCH(int, delayMs);
    QFETCH(bool, sleeps);
    const Clock::TimePoint now{std::chrono::hours(5)};
    const Clock::TimePoint due = now + std::chrono::round<Clock::TimePoint::duration>(
                                           std::chrono::duration<double, std::milli>(aheadMs));
    QCOMPARE(runTickDelay(now, due, afterStep).count(), delayMs);
    QCOMPARE(runTickSleepsToStep(now, due), sleeps);
}

// A tick that neither sleeps to its step nor finds it due re-arms the clock;
// that delay is never zero, so the window never spins on its own timer.
void tst_run_clock::aTickThatRunsNothingIsNeverArmedAtOnce()
{
    const Clock::TimePoint now{std::chrono::hours(5)};
    for (auto ahead = 1us; ahead <= 1100ms; ahead += 37us) {
        if (runTickSleepsToStep(now, now + ahead))
            continue;
        QVERIFY2(runTickDelay(now, now + ahead, false) >= 1ms, qPrintable(QString::number(ahead.count())));
    }
}

QTEST_APPLESS_MAIN(tst_run_clock)
#include "tst_run_clock.moc"
