// A run's sending against the simulated Wi-Fi module: without a connection
// the frames are skipped at once and reported once per run while the serial
// commands go on; once the link is connected again the frames go again.
#include "wifi/tst_wifi_fixture.h"
#include "links/targets/target_carriers.h"
#include "links/wifi/wifi_link.h"
#include "links/targets/run_sender.h"
#include "support/bytes.h"
#include "support/scripted_serial_port.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

class tst_run_sender_wifi : public QObject {
    Q_OBJECT
private slots:
    void skipsWithoutLinkAndSendsAgainWhenItIsBack();
};

void tst_run_sender_wifi::skipsWithoutLinkAndSendsAgainWhenItIsBack()
{
    WifiFixture f;
    ManualClock portClock;
    ScriptedSerialPort port{portClock};
    QVERIFY(port.open());
    f.ctx().settings.RadioUSB = true;
    TargetLinks links{f.ctx(), port};
    RunSender sender{f.ctx(), links};
    sender.newRun();
    f.prompts().answerMessage(MsgResult::OK);
    f.prompts().answerMessage(MsgResult::OK);

    // Not connected: a run's worth of frames costs no wait and one report.
    QElapsedTimer timer;
    timer.start();
    for (int t = 1; t <= 50; ++t)
        sender.send(t, Action::Friend);
    QVERIFY(timer.elapsed() < 2000);
    QCOMPARE(f.prompts().messageTexts(), QStringList{WifiNotConnectedText});
    QCOMPARE(port.writes().size(), 50);
    QCOMPARE(port.writes().first().bytes, bytes({0xF3, 0x01}));
    QVERIFY(f.module.frames().isEmpty());

    // The link is back: frames go again, after the serial command, without a report.
    QVERIFY(f.connect());
    sender.send(7, Action::Foe);
    QVERIFY(f.module.waitForFrames(1, 2s));
    QCOMPARE(f.module.frames().first().bytes, bytes({0x00, 0xF2, 0x07}));
    QVERIFY(QTest::qWaitFor([&] { return f.targets.state(7) == 0xF2; }, 2000));
    QCOMPARE(port.writes().last().bytes, bytes({0xF2, 0x07}));
    QCOMPARE(f.prompts().messageTexts().size(), 1);

    // Lost again: reported only by the next run.
    f.ctx().wifi().disconnectFromModule();
    sender.send(8, Action::Foe);
    QCOMPARE(f.prompts().messageTexts().size(), 1);
    sender.newRun();
    sender.send(9, Action::Foe);
    sender.send(10, Action::Foe);
    QCOMPARE(f.prompts().messageTexts(), (QStringList{WifiNotConnectedText, WifiNotConnectedText}));
    QCOMPARE(f.module.frames().size(), 1);
    QCOMPARE(f.prompts().unanswered, 0);
}

QTEST_MAIN(tst_run_sender_wifi)
#include "tst_run_sender_wifi.moc"
