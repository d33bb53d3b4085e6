// The Range Running window on scripted ports and the manual clock: its
// opening, the run on the window's own port with the clock locked to the
// step due next, the RKL500 connection, a port in use and the shared port
// holding the same device, Wi-Fi without a module, presses and closing
// during a step, the catch-up after a hold-up, and "&Run" opening it.
#include "links/wifi/wifi_link.h"
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"
#include "support/bytes.h"
#include "support/scripted_context.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/range/frm_range_running.h"
#include "windows/range/range_picture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

QByteArray cfg(const QByteArray& extra, int targets = 5)
{
    return "[Settings]\r\nTargets=" + QByteArray::number(targets) +
           "\r\nCols=5\r\nIcon=Medium\r\nStart Location=Top\r\nComPort=3\r\n" + extra;
}

struct Range {
    ScriptedContext sc;
    ProgramGrid* grid = nullptr;
    std::unique_ptr<frmRangeRunning> w;

    Range(const QByteArray& config, int length, int columns) : sc(config)
    {
        sc.t.start();
        grid = &sc.ctx().form1().createGrid();
        SetupGrid(*grid, length, false, columns, 0);
        w = std::make_unique<frmRangeRunning>(sc.ctx());
    }
    ScriptedPrompts& prompts() { return sc.t.prompts(); }
    ScriptedSerialPort& port() { return static_cast<ScriptedSerialPort&>(w->MSComm1()); }
    void put(int second, int column, const QString& word) { grid->setWord(second + 1, column, word); }
    // The clock moves to the armed tick and the tick runs; false when the
    // window's clock is off.
    bool tick()
    {
        if (!w->Timer1->isActive())
            return false;
        sc.clock.advance(std::chrono::milliseconds(w->Timer1->interval()));
        w->Timer1_Timer();
        return true;
    }
    std::optional<Action> icon(int t) const { return w->Picture->iconState(t); }
};

} // namespace

class tst_range_running : public QObject {
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void usbRadioRunOnTheClock();
    void rkl500Connect();
    void portInUse();
    void sharedPortLetsGoOfTheSamePort_data();
    void sharedPortLetsGoOfTheSamePort();
    void wifiWithoutModuleReportedOncePerRun();
    void pressesAndClosingDuringAStep();
    void hitPressDuringAClosingStepIsDropped_data();
    void hitPressDuringAClosingStepIsDropped();
    void catchUpAfterAHoldUp();
    void escapeKeepsTheWindowAndTheRun();
    void runCommandOpensItModally();
    void hitCountsHoldTheRunOverTheUsbRadio();
};

void tst_range_running::opening_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("connectEnabled");
    QTest::addColumn<bool>("hitEnabled");
    QTest::addColumn<bool>("hitVisible");
    QTest::newRow("nothing configured") << QByteArray() << false << false << true;
    QTest::newRow("USB radio, KD-Series") << QByteArray("USB-Radio=True\r\nKD-Series=True\r\n") << true << true << true;
    QTest::newRow("RKL500, groups") << QByteArray("RKL500=True\r\nGroups=True\r\nNum Groups=2\r\n") << true << false
                                    << false;
    QTest::newRow("Wi-Fi only") << QByteArray("WiFi-Radio=True\r\n") << false << false << true;
}

void tst_range_running::opening()
{
    QFETCH(QByteArray, extra);
    QFETCH(bool, connectEnabled);
    QFETCH(bool, hitEnabled);
    QFETCH(bool, hitVisible);
    Range r(cfg(extra), 5, 5);
    frmRangeRunning& w = *r.w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Range"));
    QCOMPARE(w.Label1->text(), QStringLiteral("Click on Start to Run Program"));
    QCOMPARE(w.Label2->text(), QStringLiteral("Seconds"));
    QVERIFY(w.txtTimer->text().isEmpty() && !w.txtTimer->isReadOnly());
    QVERIFY(w.BtnStart->isEnabled());
    QCOMPARE(w.BtnStop->text(), QStringLiteral("Pause"));
    QVERIFY(!w.BtnStop->isEnabled());
    QVERIFY(w.lblPaused->isHidden());
    QCOMPARE(w.BtnConnect->text(), QStringLiteral("Connect"));
    QCOMPARE(w.BtnConnect->isEnabled(), connectEnabled);
    QCOMPARE(w.BtnGetHitScores->isEnabled(), hitEnabled);
    QCOMPARE(w.BtnClearHitScores->isEnabled(), hitEnabled);
    QCOMPARE(!w.BtnGetHitScores->isHidden(), hitVisible);
    QCOMPARE(!w.BtnClearHitScores->isHidden(), hitVisible);
    QVERIFY(!w.Timer1->isActive());
    QVERIFY(!w.MSComm1().isOpen());
    QCOMPARE(w.CurrentRow(), 0);
    for (int t = 1; t <= 5; ++t)
        QCOMPARE(r.icon(t), std::optional<Action>(Action::Down));
}

// Steps go out on their seconds: the clock sleeps until the step due next,
// so step k's bytes leave exactly k seconds after the first step's.
void tst_range_running::usbRadioRunOnTheClock()
{
    Range r(cfg("USB-Radio=True\r\n"), 3, 5);
    r.put(0, 1, "Down");     // every icon starts as Down: nothing to send
    r.put(0, 3, "Friend");
    r.put(1, 3, "Friend");   // the same word next second: nothing
    r.put(1, 5, "Foe");
    r.put(2, 4, "friend");   // not a state word
    frmRangeRunning& w = *r.w;
    w.BtnConnect_Click();
    QCOMPARE(w.BtnConnect->text(), QStringLiteral("Disconnect"));
    QVERIFY(w.MSComm1().isOpen());

    w.BtnStart_Click();
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(w.BtnStop->text(), QStringLiteral("Pause"));
    QVERIFY(w.BtnStop->isEnabled() && w.txtTimer->isReadOnly());
    const auto started = r.sc.clock.elapsed();
    QStringList shown;
    while (r.tick())
        shown << w.txtTimer->text();
    // Seconds 0 to 3, then the end keeps the last second.
    QCOMPARE(shown, (QStringList{" 0", " 1", " 2", " 3", " 3"}));
    QCOMPARE(r.port().written(), bytes({0xF3, 0x03, 0xF2, 0x05}));
    const auto writes = r.port().writes();
    QCOMPARE(writes.size(), 2);
    QCOMPARE(writes[0].at, started);
    QCOMPARE(writes[1].at, started + 1000ms);
    QCOMPARE(r.icon(3), std::optional<Action>(Action::Friend));
    QCOMPARE(r.icon(4), std::optional<Action>(Action::Down));
    QCOMPARE(r.icon(5), std::optional<Action>(Action::Foe));
    // Ended: the clock is off, Pause greyed, the box still read-only.
    QVERIFY(!w.Timer1->isActive() && !w.BtnStop->isEnabled());
    QVERIFY(w.txtTimer->isReadOnly() && w.lblPaused->isHidden());

    // Disconnected, a run writes nothing on the port.
    w.BtnConnect_Click();
    QCOMPARE(w.BtnConnect->text(), QStringLiteral("Connect"));
    QVERIFY(!w.MSComm1().isOpen());
    r.put(0, 2, "Edge");
    w.BtnStart_Click();
    QVERIFY(r.tick());
    QCOMPARE(w.txtTimer->text(), QStringLiteral(" 0"));
    QCOMPARE(r.icon(2), std::optional<Action>(Action::Edge));
    QCOMPARE(r.port().writes().size(), 2);
}

void tst_range_running::rkl500Connect()
{
    Range r(cfg("USB-Radio=True\r\nRKL500=True\r\n", 40), 2, 40);
    r.put(0, 9, "Foe");
    r.put(0, 33, "Friend");
    frmRangeRunning& w = *r.w;
    w.BtnConnect_Click();
    QVERIFY(!r.sc.ctx().settings.RadioUSB);
    QVERIFY(!w.PortError);
    QCOMPARE(r.port().written(), QByteArray("SPA00000000\rCPA00000000\rSPB00000000\rCPB00000000\r"
                                            "SPC00000000\rCPC00000000\rSPD00000000\rCPD0\r"));
    QCOMPARE(r.port().writes().size(), 8);
    w.BtnStart_Click();
    QVERIFY(r.tick());
    // No two-byte command any more, and target 33 has no bit on the interface.
    QCOMPARE(r.port().writes().size(), 9);
    QCOMPARE(r.port().writes().last().bytes, QByteArray("SETPB0\r"));
    QCOMPARE(r.icon(33), std::optional<Action>(Action::Friend));
    // The settings file keeps the USB radio.
    QVERIFY(r.sc.t.cfgContent().contains("USB-Radio=True"));
}

void tst_range_running::portInUse()
{
    Range r(cfg("USB-Radio=True\r\n"), 2, 5);
    r.port().refuseOpen = true;
    r.prompts().answerMessage(MsgResult::OK);
    r.w->BtnConnect_Click();
    QCOMPARE(r.prompts().messageTexts(), QStringList{"Comm Port 3 in use or invalid"});
    QCOMPARE(r.prompts().lastMessage().icon, MsgIcon::Critical);
    QCOMPARE(r.w->BtnConnect->text(), QStringLiteral("Connect"));
    QVERIFY(r.w->PortError);
    QCOMPARE(r.prompts().unanswered, 0);
}

void tst_range_running::sharedPortLetsGoOfTheSamePort_data()
{
    QTest::addColumn<int>("sharedNumber");
    QTest::addColumn<bool>("sharedStaysOpen");
    QTest::newRow("the same port") << 3 << false;
    QTest::newRow("another port") << 4 << true;
}

// After a Send, a Download or a hit-score download the shared port may still
// hold the device; Connect must not then fail as "in use".
void tst_range_running::sharedPortLetsGoOfTheSamePort()
{
    QFETCH(int, sharedNumber);
    QFETCH(bool, sharedStaysOpen);
    Range r(cfg("USB-Radio=True\r\n"), 2, 5);
    r.sc.shared->setCommPort(sharedNumber);
    QVERIFY(r.sc.shared->open());
    r.w->BtnConnect_Click();
    QCOMPARE(r.sc.shared->isOpen(), sharedStaysOpen);
    QVERIFY(r.w->MSComm1().isOpen());
    QVERIFY(r.prompts().messageTexts().isEmpty());
}

// Without a module the run keeps its pace: one report per run, no step waits
// for the link, the serial commands and icons carry on.
void tst_range_running::wifiWithoutModuleReportedOncePerRun()
{
    Range r(cfg("USB-Radio=True\r\nWiFi-Radio=True\r\n", 20), 4, 20);
    for (int s = 0; s <= 4; ++s)
        for (int t = 1; t <= 20; ++t)
            r.put(s, t, s % 2 ? "Foe" : "Friend");
    frmRangeRunning& w = *r.w;
    w.BtnConnect_Click();
    for (int i = 0; i < 10; ++i)
        r.prompts().answerMessage(MsgResult::OK);

    w.BtnStart_Click();   // the connection attempt at Start fails
    const QStringList atStart = r.prompts().messageTexts();
    const auto started = r.sc.clock.elapsed();
    for (int s = 0; s <= 4; ++s)
        QVERIFY(r.tick());
    const QStringList runReports = r.prompts().messageTexts().mid(atStart.size());
    QCOMPARE(runReports, QStringList{WifiNotConnectedText});
    const auto writes = r.port().writes();
    QCOMPARE(writes.size(), 5 * 20);
    for (int i = 0; i < writes.size(); ++i)
        QCOMPARE(writes[i].at, started + std::chrono::seconds(i / 20));
    for (int t = 1; t <= 20; ++t)
        QCOMPARE(r.icon(t), std::optional<Action>(Action::Friend));

    // A new run reports again, once.
    w.BtnStop_Click();
    w.BtnStop_Click();
    const int before = r.prompts().messageTexts().count(WifiNotConnectedText);
    w.BtnStart_Click();
    QVERIFY(r.tick() && r.tick());
    QCOMPARE(r.prompts().messageTexts().count(WifiNotConnectedText), before + 1);
}

// A message box inside a step runs window events: a tick there runs no
// second step, Pause counts when the step returns, and Exit closes the
// window only then.
void tst_range_running::pressesAndClosingDuringAStep()
{
    Range r(cfg("USB-Radio=True\r\nWiFi-Radio=True\r\n"), 5, 5);
    r.put(0, 1, "Friend");
    r.put(0, 2, "Friend");
    r.put(1, 1, "Foe");
    frmRangeRunning& w = *r.w;
    w.BtnConnect_Click();
    r.prompts().answerMessage(MsgResult::OK);   // the connection attempt at Start
    w.BtnStart_Click();

    QStringList inside;
    r.prompts().answerMessage(MsgResult::OK);
    r.prompts().onMessage = [&](const MessageRequest&) {
        r.sc.clock.advance(3s);
        w.Timer1_Timer();
        w.BtnStop_Click();
        w.BtnExit_Click();
        inside << w.engine().timerText() << QString::number(w.CurrentRow()) << QString::number(w.MSComm1().isOpen());
    };
    QVERIFY(r.tick());
    r.prompts().onMessage = nullptr;
    // Inside: still the first step, the window and its port still there.
    QCOMPARE(inside, (QStringList{" 0", "1", "1"}));
    // The step finished its row, then Pause took effect, then the window closed.
    QCOMPARE(r.port().written(), bytes({0xF3, 0x01, 0xF3, 0x02}));
    QCOMPARE(w.engine().state(), RunState::PausedByOperator);
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(!w.MSComm1().isOpen());
    QVERIFY(!w.Timer1->isActive());
}

void tst_range_running::hitPressDuringAClosingStepIsDropped_data()
{
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QString>("exit");   // "before" or "after" the press, or "none"
    QTest::newRow("Get Hit Scores, window kept") << false << "none";
    QTest::newRow("Get Hit Scores, then Exit") << false << "after";
    QTest::newRow("Exit, then Get Hit Scores") << false << "before";
    QTest::newRow("Clear Hit Scores, window kept") << true << "none";
    QTest::newRow("Clear Hit Scores, then Exit") << true << "after";
    QTest::newRow("Exit, then Clear Hit Scores") << true << "before";
}

// Wi-Fi only, no module: a hit button pressed inside the first step's
// message runs when the step returns, but not once the window is closing:
// it would run after the window had gone, with its own connection wait and
// messages.
void tst_range_running::hitPressDuringAClosingStepIsDropped()
{
    QFETCH(bool, clear);
    QFETCH(QString, exit);
    Range r(cfg("WiFi-Radio=True\r\nKD-Series=True\r\n", 3), 5, 3);
    r.put(0, 1, "Friend");
    frmRangeRunning& w = *r.w;
    w.show();
    for (int i = 0; i < 5; ++i)
        r.prompts().answerMessage(MsgResult::OK);
    w.BtnStart_Click();   // the connection attempt at Start fails
    r.sc.ctx().HitScoreData[2] = QStringLiteral("7");

    auto press = [&] { clear ? w.BtnClearHitScores_Click() : w.BtnGetHitScores_Click(); };
    qsizetype shownInside = -1;
    std::chrono::milliseconds atInside{};
    r.prompts().onMessage = [&](const MessageRequest& m) {
        if (m.text != WifiNotConnectedText || shownInside >= 0)
            return;
        if (exit == "before")
            w.BtnExit_Click();
        press();
        if (exit == "after")
            w.BtnExit_Click();
        shownInside = r.prompts().shown.size();
        atInside = r.sc.clock.elapsed();
    };
    QVERIFY(r.tick());
    r.prompts().onMessage = nullptr;
    QVERIFY(shownInside > 0);
    if (exit == "none") {
        // The press counted when the step returned.
        QVERIFY(w.isVisible());
        QCOMPARE(r.sc.ctx().HitScoreData[2], clear ? QString() : QStringLiteral("7"));
        if (!clear)
            QVERIFY(r.sc.clock.elapsed() > atInside);   // the poll's connection wait
        return;
    }
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(!w.isVisible());
    // Nothing ran after the step: no wait, no message, the texts kept.
    QCOMPARE(r.prompts().shown.size(), shownInside);
    QCOMPARE(r.sc.clock.elapsed(), atInside);
    QCOMPARE(r.sc.ctx().HitScoreData[2], QStringLiteral("7"));
    // Nor does a press after the closing.
    press();
    QCOMPARE(r.prompts().shown.size(), shownInside);
    QCOMPARE(r.sc.clock.elapsed(), atInside);
    QCOMPARE(r.sc.ctx().HitScoreData[2], QStringLiteral("7"));
}

// After a hold-up the overdue steps run on the next ticks, a tick period
// apart; then the clock locks to the seconds again.
void tst_range_running::catchUpAfterAHoldUp()
{
    Range r(cfg("USB-Radio=True\r\n"), 10, 5);
    frmRangeRunning& w = *r.w;
    w.BtnStart_Click();
    QVERIFY(r.tick());
    const auto first = r.sc.clock.elapsed();
    // The tick is armed 3 ms before the step and sleeps out the rest.
    QCOMPARE(w.Timer1->interval(), 997);
    // Another handler holds the window for three seconds past the next step.
    r.sc.clock.advance(3900ms);
    w.Timer1_Timer();
    QStringList shown{w.txtTimer->text()};
    QList<int> intervals{w.Timer1->interval()};
    while (w.Timer1->interval() == 50 && r.tick()) {
        shown << w.txtTimer->text();
        intervals << w.Timer1->interval();
    }
    QCOMPARE(shown, (QStringList{" 1", " 2", " 3", " 4"}));
    QCOMPARE(intervals, (QList<int>{50, 50, 50, 947}));
    QVERIFY(r.tick());
    QCOMPARE(w.txtTimer->text(), QStringLiteral(" 5"));
    QCOMPARE(r.sc.clock.elapsed(), first + 5000ms);
}

// Only Exit and the close box close the window: Escape, typed anywhere in
// it (the seconds box above all), neither closes it nor stops the run.
void tst_range_running::escapeKeepsTheWindowAndTheRun()
{
    Range r(cfg("USB-Radio=True\r\n"), 10, 5);
    frmRangeRunning& w = *r.w;
    w.show();
    w.BtnConnect_Click();
    w.BtnStart_Click();
    QVERIFY(r.tick());
    const QList<QWidget*> targets{&w, w.txtTimer, w.BtnStart, w.BtnExit, w.Picture->PicMain};
    for (QWidget* target : targets) {
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY2(w.isVisible(), qPrintable(target->metaObject()->className()));
    }
    QVERIFY(w.Timer1->isActive());
    QVERIFY(w.MSComm1().isOpen());
    QVERIFY(r.tick());
    QCOMPARE(w.txtTimer->text(), QStringLiteral(" 1"));
    // Paused, the seconds box is editable and takes the key itself.
    w.BtnStop_Click();
    w.txtTimer->setFocus();
    QTest::keyClick(w.txtTimer, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    w.BtnExit->click();
    QVERIFY(!w.isVisible());
}

void tst_range_running::runCommandOpensItModally()
{
    ScriptedContext sc(cfg("USB-Radio=True\r\n"));
    sc.t.start();
    Form1& form = sc.ctx().form1();
    SetupGrid(form.createGrid(), 5, false, 5, 0);
    QVERIFY(form.M_Run->isEnabled());
    bool opened = false;
    sc.ctx().modalHook = [&](QDialog& d) {
        auto* w = qobject_cast<frmRangeRunning*>(&d);
        opened = w != nullptr;
        if (w) {
            w->BtnConnect_Click();
            w->BtnExit_Click();
            // Closing lets go of the port.
            opened = !w->MSComm1().isOpen();
        }
        return d.result();
    };
    form.M_Run->trigger();
    QVERIFY(opened);
    QSettings store(sc.t.positionStoreFile(), QSettings::IniFormat);
    QVERIFY(store.childGroups().contains(QStringLiteral("Range Running")));
}

void tst_range_running::hitCountsHoldTheRunOverTheUsbRadio()
{
    Range r(cfg("USB-Radio=True\r\nKD-Series=True\r\n", 3), 10, 3);
    frmRangeRunning& w = *r.w;
    w.BtnConnect_Click();
    r.port().answer(bytes({0xFA, 0x01}), bytes({0xEA, 0x0C}), 5ms);
    r.port().answer(bytes({0xFA, 0x03}), bytes({0xEB, 0x05}), 5ms);   // not a hit count
    r.sc.ctx().HitScoreData[3] = QStringLiteral("0C");
    // An event posted before the poll does not run inside its USB waits.
    bool ranInside = false;
    QMetaObject::invokeMethod(this, [&] { ranInside = w.BtnGetHitScores->isEnabled() == false; },
                              Qt::QueuedConnection);
    w.BtnGetHitScores->click();
    QCoreApplication::processEvents();
    QVERIFY(!ranInside);
    QCOMPARE(r.sc.ctx().HitScoreData[1], QStringLiteral("12"));
    QCOMPARE(r.sc.ctx().HitScoreData[3], QStringLiteral("0C"));
    QCOMPARE(w.Picture->PicTargetHits(1)->text, QStringLiteral("Hits: 12"));
    QCOMPARE(w.Picture->PicTargetHits(2)->text, QStringLiteral("Hits: 0"));   // silent, empty text
    // Target 1 answered after 5 ms, target 2 waited out 150 ms, target 3 5 ms.
    QCOMPARE(r.sc.clock.elapsed(), 160ms);
    QVERIFY(w.BtnGetHitScores->isEnabled());

    w.BtnClearHitScores->click();
    QCOMPARE(r.port().writes().last().bytes, bytes({0xFB, 0xE7}));
    QCOMPARE(w.Picture->PicTargetHits(1)->text, QStringLiteral("Hits: "));
    QCOMPARE(r.sc.ctx().HitScoreData[1], QString());
}

QTEST_MAIN(tst_range_running)
#include "tst_range_running.moc"
