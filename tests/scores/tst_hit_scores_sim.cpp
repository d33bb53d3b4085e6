// The hit-score window against the simulated devices, end to end: the
// transmitter's block read (its request on the wire, the 1.0 s limit with a
// silent and a short transmitter), the poll and the clear over the radio
// modem and over the Wi-Fi module, and one failure when no module answers.
#include "windows/wifi/frm_ethernet_setup.h"
#include "windows/transmitter/frm_program_number.h"
#include "wifi/tst_wifi_fixture.h"
#include "links/wifi/wifi_link.h"
#include "windows/scores/frm_hit_scores.h"
#include "scores/score_test_files.h"
#include "serial/serial_test_support.h"
#include "sim/radio_modem_sim.h"
#include "support/bytes.h"
#include "support/timed_texts.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// A window on a context whose COM port 3 leads to the device.
struct SerialFixture {
    // The test context owns the AppContext that the window and its port work on.
    TestContext t;
    QStringList dialogs;
    std::unique_ptr<FrmHitScores> w;

    // kdx and usb choose the link the Download command uses, and targets sets NumTargets, which
    // decides how many targets a poll reaches.
    SerialFixture(const sim::PtyDevice& device, bool kdx, bool usb, int targets)
    {
        AppContext& c = t.ctx();
        // The device is plugged in as COM 3 and ComPort points there, so the window's shared port
        // reaches the simulated device.
        plugIn(t, 3, device);
        c.settings.ComPort = 3;
        c.settings.RadioKDX = kdx;
        c.settings.RadioUSB = usb;
        c.settings.NumTargets = static_cast<std::int16_t>(targets);
        // Every modal dialog the window opens goes through this hook. Its title is recorded, a
        // frmFailed box is dismissed with OK so the command can go on, and the dialog's result
        // goes back as the modal answer.
        c.modalHook = [this](QDialog& d) {
            dialogs << d.windowTitle();
            if (auto* f = qobject_cast<frmFailed*>(&d))
                f->OKButton->click();
            return d.result();
        };
        // The window is made last, after the hook and the settings are in place.
        w = std::make_unique<FrmHitScores>(c);
    }
    // Gives a grid row's target number and score text; row 0 is the header.
    QStringList row(int r) const { return {w->TextMatrix(r, 0), w->TextMatrix(r, 1)}; }
};

} // namespace

class tst_hit_scores_sim : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, so any protocol error a simulated device noted fails the test
    // that caused it.
    void cleanup() { verifyNoProtocolErrors(); }
    void transmitterBlock_data();
    void transmitterBlock();
    void transmitterSilentOrShort_data();
    void transmitterSilentOrShort();
    void pollAndClearOverRadio();
    void pollAndClearOverWifi();
    void noWifiModuleFailsOnce();
};

void tst_hit_scores_sim::transmitterBlock_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QStringList>("rows");   // "target=score" from row 1 on
    QTest::newRow("three scores") << block(0x03, {{5, 0x25}, {17, 0x05}, {120, 0x99}})
                                  << QStringList({"5=25", "17=5", "120=99"});
    // The count byte holds two digits: a hundred scores read as 00.
    QList<std::pair<int, int>> hundred;
    QStringList hundredRows;
    // Targets 101 to 200, each with score 0x42, make exactly a hundred listed scores. With only
    // two digits the count wraps to 00, yet all hundred rows must still appear.
    for (int t = 101; t <= 200; ++t) {
        hundred.append({t, 0x42});
        hundredRows << QString::number(t) + QStringLiteral("=42");
    }
    QTest::newRow("a hundred scores, count 00") << block(0x00, hundred) << hundredRows;
}

void tst_hit_scores_sim::transmitterBlock()
{
    QFETCH(QByteArray, received);
    QFETCH(QStringList, rows);
    WatchedTransmitter kdx;
    kdx.setHitScoreBlock(received);
    // The transmitter alone is selected, so no source dialog appears; the 200 targets leave room
    // for the hundred-score listing.
    SerialFixture f(kdx, true, false, 200);
    f.w->CmdDownload->click();
    // The device received only the request "H\r\n", once.
    QCOMPARE(settledBytes(kdx), QByteArray("H\r\n"));
    QVERIFY(kdx.currentLineSettings().isProgramLine());
    QCOMPARE(f.dialogs, QStringList());
    QCOMPARE(f.t.prompts().messageTexts(), QStringList());
    QStringList got;
    // Row 0 is the header, so the scores start at row 1.
    for (int r = 1; r < f.w->Rows(); ++r)
        got << f.w->TextMatrix(r, 0) + u'=' + f.w->TextMatrix(r, 1);
    QCOMPARE(got, rows);
    // The count text stays as the transmitter sent it.
    QCOMPARE(f.t.ctx().HitScoreData[0], QString::number(static_cast<std::uint8_t>(received[0]), 16).toUpper());
}

void tst_hit_scores_sim::transmitterSilentOrShort_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("silent") << true;
    QTest::newRow("one byte short") << false;
}

void tst_hit_scores_sim::transmitterSilentOrShort()
{
    QFETCH(bool, silent);
    WatchedTransmitter kdx;
    kdx.setHitScoreBlock(block(0x01, {{9, 0x12}}));
    sim::TransmitterBehaviour b;
    b.silent = silent;
    // A silent transmitter sends nothing; otherwise shortBy 1 leaves the last byte of the block
    // out.
    b.shortBy = silent ? 0 : 1;
    kdx.setBehaviour(b);
    SerialFixture f(kdx, true, false, 200);
    f.t.ctx().HitScoreData[9] = QStringLiteral("4");
    // The simulated devices run in real time, so a real timer measures the command.
    QElapsedTimer timer;
    timer.start();
    f.w->CmdDownload->click();
    const qint64 took = timer.elapsed();
    // The 0.1 s pause after opening, then the 1.0 s limit.
    QVERIFY2(took >= 1100 && took < 3000, qPrintable(QString::number(took)));
    QCOMPARE(settledBytes(kdx), QByteArray("H\r\n"));
    QCOMPARE(f.dialogs, QStringList({"Communication Failed"}));
    QCOMPARE(f.t.prompts().messageTexts(), QStringList());
    // After the failure, entry 0 is reset to "0", while target 9's earlier "4" and the grid's 200
    // target rows stay.
    QCOMPARE(f.t.ctx().HitScoreData[0], QStringLiteral("0"));
    QCOMPARE(f.t.ctx().HitScoreData[9], QStringLiteral("4"));
    QCOMPARE(f.w->Rows(), 201);
}

void tst_hit_scores_sim::pollAndClearOverRadio()
{
    sim::RadioModemSim modem;
    sim::SimulatedTargets& targets = modem.targets();
    // Target 3 gets no hit count, so nothing sets its entry and its row keeps the table's "old".
    targets.setHitCount(1, 5);
    targets.setHitCount(2, 0);
    targets.setHitCount(4, 255);
    SerialFixture f(modem, false, true, 4);
    f.t.ctx().HitScoreData[3] = QStringLiteral("old");
    f.w->CmdDownload->click();
    // Waits up to 2 s of real time for the four requests, one for each target in order.
    QVERIFY(modem.waitForMessages(4, 2s));
    QCOMPARE(texts(modem.messages()),
             QList<QByteArray>({bytes({0xFA, 1}), bytes({0xFA, 2}), bytes({0xFA, 3}), bytes({0xFA, 4})}));
    QCOMPARE(f.w->Rows(), 5);
    QCOMPARE(f.row(1), QStringList({"1", "5"}));
    QCOMPARE(f.row(2), QStringList({"2", "0"}));
    QCOMPARE(f.row(3), QStringList({"3", "old"}));
    // A count of 255 is shown in decimal, unlike the transmitter's hex texts.
    QCOMPARE(f.row(4), QStringList({"4", "255"}));

    // The OK is queued before the click, to answer the "Clear Scores from Targets?" question the
    // clear asks.
    f.t.prompts().answerMessage(MsgResult::OK);
    f.w->CmdClear->click();
    QVERIFY(modem.waitForMessages(5, 2s));
    // The clear is a single broadcast message, the fifth after the four polls, and not one message
    // per target.
    QCOMPARE(texts(modem.messages()).back(), bytes({0xFB, 0xE7}));
    // The simulated targets handle the message on their own, so QTRY waits until target 1's count
    // has dropped to 0.
    QTRY_COMPARE(targets.hitCount(1), std::optional<int>(0));
    QCOMPARE(targets.hitCount(4), std::optional<int>(0));
    QCOMPARE(modem.takeProtocolErrors(), QStringList());
    QCOMPARE(targets.takeProtocolErrors(), QStringList());
    // Neither the table nor the grid changes with a clear.
    QCOMPARE(f.row(4), QStringList({"4", "255"}));
}

void tst_hit_scores_sim::pollAndClearOverWifi()
{
    WifiFixture fx;
    // The module connection must be made before the window exists and the poll starts.
    QVERIFY(fx.connect());
    fx.targets.setHitCount(1, 7);
    fx.targets.setHitCount(3, 12);
    AppContext& c = fx.ctx();
    c.settings.NumTargets = 3;
    FrmHitScores w(c);
    w.CmdDownload->click();
    QVERIFY(fx.module.waitForFrames(3, 2s));
    QList<QByteArray> frames;
    for (const auto& fr : fx.module.frames())
        frames << fr.bytes;
    // Each Wi-Fi frame carries a leading 0 byte ahead of the same two bytes the radio modem
    // receives.
    QCOMPARE(frames, QList<QByteArray>({bytes({0, 0xFA, 1}), bytes({0, 0xFA, 2}), bytes({0, 0xFA, 3})}));
    QCOMPARE(w.Rows(), 4);
    QCOMPARE(w.TextMatrix(1, 1), QStringLiteral("7"));
    // Target 2 has no hit count and its table entry was never set, so its score stays empty.
    QCOMPARE(w.TextMatrix(2, 1), QString());
    QCOMPARE(w.TextMatrix(3, 1), QStringLiteral("12"));
    // The shared port is not needed for Wi-Fi.
    QVERIFY(!c.sharedPort().isOpen());

    fx.prompts().answerMessage(MsgResult::OK);
    w.CmdClear->click();
    QVERIFY(fx.module.waitForFrames(4, 2s));
    QCOMPARE(fx.module.frames().back().bytes, bytes({0, 0xFB, 0xE7}));
    QTRY_COMPARE(fx.targets.hitCount(3), std::optional<int>(0));
    QCOMPARE(fx.prompts().messageTexts(), QStringList({"Clear Scores from Targets?"}));
    QCOMPARE(fx.targets.takeProtocolErrors(), QStringList());
}

void tst_hit_scores_sim::noWifiModuleFailsOnce()
{
    // The module stops listening: every connection attempt is refused.
    WifiFixture fx;
    // Refusing every connection leaves the Wi-Fi link without a module for the whole test.
    fx.module.setRefuseConnections(true);
    AppContext& c = fx.ctx();
    c.settings.NumTargets = 20;
    FrmHitScores w(c);
    QElapsedTimer timer;
    timer.start();
    w.CmdDownload->click();
    // One connection wait (at most 5 s) and one reply limit, not twenty.
    QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
    const QStringList m = fx.prompts().messageTexts();
    QCOMPARE(m.count(WifiNotConnectedText), 1);
    // Besides the single not-connected text, at most one other message may appear.
    QVERIFY(m.size() <= 2);
    // The grid still has one row per target plus the header.
    QCOMPARE(w.Rows(), 21);
    QVERIFY(fx.module.frames().isEmpty());
}

QTEST_MAIN(tst_hit_scores_sim)
#include "tst_hit_scores_sim.moc"
