// The Range Running window against the simulators, on the real clock: what
// the simulated radio modem, Wi-Fi module and RKL500 interface received in
// one run, in order and a second apart, and the icons' final states.
#include "serial/serial_test_support.h"
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"
#include "sim/radio_modem_sim.h"
#include "sim/rkl500_sim.h"
#include "sim/wifi_module_sim.h"
#include "support/bytes.h"
#include "support/timed_texts.h"
#include "windows/main/form1.h"
#include "windows/range/frm_range_running.h"
#include "windows/range/range_picture.h"

#include <QPushButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// Builds the settings for both runs: 40 targets, 10 columns and COM port 3, with each test's extra
// lines added after ComPort.
QByteArray cfg(const QByteArray& extra)
{
    return "[Settings]\r\nTargets=40\r\nCols=10\r\nIcon=Medium\r\nStart Location=Top\r\nComPort=3\r\n" + extra;
}

// Second s of column c holds the word.
ProgramGrid& program(TestContext& t, const QList<std::tuple<int, int, QString>>& cells)
{
    ProgramGrid& grid = t.ctx().form1().createGrid();
    // Every program is laid out as 40 columns, one per target, so column c addresses target c.
    SetupGrid(grid, 2, false, 40, 0);
    for (const auto& [second, column, word] : cells)
        grid.setWord(second + 1, column, word);
    return grid;
}

bool runToTheEnd(frmRangeRunning& w)
{
    w.BtnStart_Click();
    // Waits on the real clock, running events, up to 8 s for the engine to reach Ended; false if
    // the run never ends in that time.
    return QTest::qWaitFor([&] { return w.engine().state() == RunState::Ended; }, 8000);
}

} // namespace

class tst_range_running_sims : public QObject {
    Q_OBJECT
private slots:
    void radioAndWifiOneRun();
    void rkl500Run();
};

void tst_range_running_sims::radioAndWifiOneRun()
{
    // The modem and the Wi-Fi module share one set of targets, so both paths change the same
    // target states.
    sim::SimulatedTargets targets;
    sim::RadioModemSim modem(targets);
    sim::WifiModuleSim module(targets);
    QVERIFY(module.start());
    // The Wi-Fi link points at the module simulator's own local listening port.
    TestContext t(cfg("USB-Radio=True\r\nWiFi-Radio=True\r\nEthernetIP=127.0.0.1\r\nEthernetPort=" +
                      QByteArray::number(module.port()) + "\r\n"));
    t.start();
    // The modem goes on port 3, the port the settings name, so Connect opens it.
    plugIn(t, 3, modem);
    // Down at second 0 and the repeated Friend at second 1 change no icon, so only three commands
    // go out: Friend on 3, Foe on 40, then Edge on 3.
    program(t, {{0, 1, "Down"}, {0, 3, "Friend"}, {1, 3, "Friend"}, {1, 40, "Foe"}, {2, 3, "Edge"}});
    frmRangeRunning w(t.ctx());
    w.BtnConnect_Click();
    QCOMPARE(w.BtnConnect->text(), QStringLiteral("Disconnect"));
    QVERIFY(runToTheEnd(w));

    // Delivery to the simulators can trail the engine's Ended state, so the test waits for the
    // counts first.
    QVERIFY(modem.waitForMessages(3, 2s));
    QVERIFY(module.waitForFrames(3, 2s));
    const auto messages = modem.messages();
    QCOMPARE(messages.size(), size_t(3));
    QCOMPARE(messages[0].text, bytes({0xF3, 3}));
    QCOMPARE(messages[1].text, bytes({0xF2, 40}));
    QCOMPARE(messages[2].text, bytes({0xF1, 3}));
    const auto frames = module.frames();
    QCOMPARE(frames.size(), 3);
    // Each Wi-Fi frame carries a leading zero byte before the same two bytes the modem received.
    QCOMPARE(frames[0].bytes, bytes({0, 0xF3, 3}));
    QCOMPARE(frames[1].bytes, bytes({0, 0xF2, 40}));
    QCOMPARE(frames[2].bytes, bytes({0, 0xF1, 3}));
    // A second apart, with margins for a loaded machine.
    for (size_t k = 1; k < messages.size(); ++k) {
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(messages[k].at - messages[k - 1].at);
        QVERIFY2(gap > 800ms && gap < 1300ms, qPrintable(QString::number(gap.count())));
    }
    // Each target's final state is the last command sent to it: Edge (0xF1) for 3, Foe (0xF2) for
    // 40.
    QCOMPARE(int(targets.state(3)), 0xF1);
    QCOMPARE(int(targets.state(40)), 0xF2);
    QCOMPARE(w.Picture->iconState(3), std::optional<Action>(Action::Edge));
    QCOMPARE(w.Picture->iconState(40), std::optional<Action>(Action::Foe));
    QCOMPARE(modem.protocolErrors(), QStringList());
    QCOMPARE(targets.protocolErrors(), QStringList());
    QVERIFY(t.prompts().messageTexts().isEmpty());
}

void tst_range_running_sims::rkl500Run()
{
    sim::Rkl500Sim rkl500;
    TestContext t(cfg("USB-Radio=True\r\nRKL500=True\r\n"));
    t.start();
    plugIn(t, 3, rkl500);
    program(t, {{0, 9, "Foe"}, {0, 33, "Friend"}, {1, 32, "Friend"}, {2, 9, "Down"}});
    frmRangeRunning w(t.ctx());
    w.BtnConnect_Click();
    QVERIFY(runToTheEnd(w));

    // Eleven lines: the eight sent at Connect, then one per second for the three steps that change
    // an output.
    QVERIFY(rkl500.waitForLines(11, 3s));
    QCOMPARE(texts(rkl500.lines()),
             (QList<QByteArray>{"SPA00000000", "CPA00000000", "SPB00000000", "CPB00000000", "SPC00000000",
                                "CPC00000000", "SPD00000000", "CPD0", "SETPB0", "SETPD7", "RESPB0"}));
    // Target 9 was set at second 0 and reset at second 2, while target 32 stays set.
    QVERIFY(!rkl500.output(9));
    QVERIFY(rkl500.output(32));
    QCOMPARE(w.Picture->iconState(33), std::optional<Action>(Action::Friend));
    QCOMPARE(rkl500.protocolErrors(), QStringList());
}

QTEST_MAIN(tst_range_running_sims)
#include "tst_range_running_sims.moc"
