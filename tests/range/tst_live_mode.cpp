// The Live Mode window on scripted ports and a manual clock: the bytes each
// click sequence and command puts on the window's port, the opening per
// target type and its failures, one Wi-Fi report per command, the shared
// port let go before the window's own port opens, and a poll that keeps the
// window whole while it runs the window events.
#include "links/serial/serial_port.h"
#include "links/wifi/wifi_link.h"
#include "range/live_clicks.h"
#include "support/bytes.h"
#include "support/scripted_context.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/range/frm_live_mode.h"
#include "windows/range/range_picture.h"

#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// Builds a Live Mode window on a scripted context. The constructor and each test set the settings,
// and open() then creates the window. The helpers read back the port's writes, the icons' states
// and the selection.
struct Live {
    ScriptedContext sc;
    std::unique_ptr<frmLiveMode> w;

    Live(int targets, int cols, bool usb, bool rkl500 = false, bool wifi = false)
    {
        Settings& s = sc.ctx().settings;
        s.NumTargets = std::int16_t(targets);
        s.Cols = std::int16_t(cols);
        s.IconSize = QStringLiteral("Small");
        // ComPort 3 is the port named in the opening failure message.
        s.ComPort = 3;
        s.RadioUSB = usb;
        s.TargetRKL500 = rkl500;
        s.RadioWiFi = wifi;
        // No module here, and no address to try: every connect fails at once.
        sc.ctx().wifi().addressSource = [] { return WifiServer{}; };
    }
    Settings& settings() { return sc.ctx().settings; }
    frmLiveMode& open()
    {
        w = std::make_unique<frmLiveMode>(sc.ctx());
        return *w;
    }
    // The cast relies on the context's factory making scripted ports; failedOpening swaps in a
    // factory that makes them too.
    ScriptedSerialPort& port() { return static_cast<ScriptedSerialPort&>(w->MSComm1()); }
    QList<QByteArray> written() { return port().writtenMessages(); }
    // Counts the Wi-Fi failure reports among all message texts shown so far.
    int wifiReports() { return int(sc.t.prompts().messageTexts().count(WifiNotConnectedText)); }

    // A mouse press on an icon or a row label, as the canvas delivers it;
    // an opened pop-up is dismissed (Escape) before the next click.
    bool click(const Click& c)
    {
        const PictureElement* e = c.row ? w->Picture->LblRow(c.index) : w->Picture->PicTarget(c.index);
        // A missing element, as after a failed opening, means no press and no menu.
        if (!e)
            return false;
        // The press goes to PicMain at the centre of the element's pixel rectangle, as a real
        // click on the canvas would.
        QTest::mousePress(w->Picture->PicMain, c.button, c.shift, e->pixels.center());
        const bool opened = w->Target_Popup->isVisible();
        // The pop-up is hidden whether or not it opened, so each click starts with no menu
        // showing.
        w->Target_Popup->hide();
        return opened;
    }
    QList<int> iconsIn(Action state)
    {
        QList<int> out;
        for (int t = 1; t <= settings().NumTargets; ++t) {
            if (w->Picture->iconState(t) == state)
                out << t;
        }
        return out;
    }
    QList<int> selected()
    {
        QList<int> out;
        for (int t = 1; t <= settings().NumTargets; ++t) {
            // A target counts when either its tag or its drawn look says selected, so an empty
            // list means both have been cleared.
            if (w->selection().tag(t) || w->Picture->selectedLook(t))
                out << t;
        }
        return out;
    }
};

} // namespace

class tst_live_mode : public QObject {
    Q_OBJECT
private slots:
    void popupCommands_data();
    void popupCommands();
    void allTargetsButtons();
    void rkl500OpeningAndFortyTargets();
    void failedOpening_data();
    void failedOpening();
    void wifiFailureOncePerCommand();
    void sharedPortLetGo_data();
    void sharedPortLetGo();
    void pollKeepsTheWindowWhole();
    void escapeKeepsTheWindow();
    void menuCommandOpensItModally();
};

void tst_live_mode::popupCommands_data()
{
    // leftIF picks which mouse button is the IF button, and menus says whether each click opened
    // the pop-up. serial holds the expected messages, one per changed target in target order.
    // changed lists the targets whose icon takes the command's state.
    QTest::addColumn<bool>("leftIF");
    QTest::addColumn<QList<Click>>("clicks");
    QTest::addColumn<QList<bool>>("menus");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<QByteArray>>("serial");
    QTest::addColumn<QList<int>>("changed");

    const auto L = Qt::LeftButton;
    const auto R = Qt::RightButton;
    const auto Ctrl = Qt::ControlModifier;
    // Only target 9 changes, so the earlier left and Ctrl-left clicks are not part of what Friend
    // acts on.
    QTest::newRow("left IF: 5, Ctrl 7, right 9, Friend")
        << true << QList<Click>{{false, 5, L}, {false, 7, L, Ctrl}, {false, 9, R}} << QList<bool>{true, false, true}
        << "Friend" << QList<QByteArray>{bytes({0xF3, 0x09})} << QList<int>{9};
    // The left click on 6 selects it without a menu and the Ctrl-right click adds 3; Down goes out
    // for 3 before 6.
    QTest::newRow("right IF: left 6, Ctrl-right 3, Down in target order")
        << false << QList<Click>{{false, 6, L}, {false, 3, R, Ctrl}} << QList<bool>{false, true} << "Down"
        << QList<QByteArray>{bytes({0xF0, 0x03}), bytes({0xF0, 0x06})} << QList<int>{3, 6};
    // With 10 columns, row 3 covers targets 21 to 30, of which only 25 exist. Ctrl-right on 4 adds
    // that target, so Foe goes to 4 and then 21 to 25, in target order.
    QTest::newRow("row 3, Escape, Ctrl-right 4, Foe")
        << false << QList<Click>{{true, 3, R}, {false, 4, R, Ctrl}} << QList<bool>{true, true} << "Foe"
        << QList<QByteArray>{bytes({0xF2, 0x04}), bytes({0xF2, 0x15}), bytes({0xF2, 0x16}),
                             bytes({0xF2, 0x17}), bytes({0xF2, 0x18}), bytes({0xF2, 0x19})}
        << QList<int>{4} + span(21, 25);
    // A row label pressed with the non-IF button opens nothing and selects nothing, so Edge has no
    // target.
    QTest::newRow("row with the other button: nothing, Edge sends nothing")
        << false << QList<Click>{{true, 2, L}} << QList<bool>{false} << "Edge" << QList<QByteArray>{}
        << QList<int>{};
}

void tst_live_mode::popupCommands()
{
    QFETCH(bool, leftIF);
    QFETCH(QList<Click>, clicks);
    QFETCH(QList<bool>, menus);
    QFETCH(QString, item);
    QFETCH(QList<QByteArray>, serial);
    QFETCH(QList<int>, changed);
    Live l(25, 10, true);
    l.settings().LeftClickIF = leftIF;
    l.settings().RightClickIF = !leftIF;
    frmLiveMode& w = l.open();
    QVERIFY(!w.PortError);
    QVERIFY(l.port().isOpen());
    QList<bool> opened;
    for (const Click& c : clicks)
        opened << l.click(c);
    QCOMPARE(opened, menus);

    QAction* action = nullptr;
    for (QAction* a : w.Target_Popup->actions()) {
        if (a->text() == item)
            action = a;
    }
    QVERIFY(action);
    action->trigger();
    QCOMPARE(l.written(), serial);
    const Action state = item == "Friend" ? Action::Friend
                       : item == "Down"   ? Action::Down
                       : item == "Foe"    ? Action::Foe
                                          : Action::Edge;
    // Every icon starts in Down, so checking Down could not tell the changed targets from the
    // rest.
    if (state != Action::Down)
        QCOMPARE(l.iconsIn(state), changed);
    // Every command clears the selection.
    QCOMPARE(l.selected(), QList<int>{});
}

void tst_live_mode::allTargetsButtons()
{
    Live l(12, 5, true);
    l.settings().RightClickIF = true;
    frmLiveMode& w = l.open();
    // All twelve icons start in Down.
    QCOMPARE(l.iconsIn(Action::Down), span(1, 12));
    l.click({false, 2, Qt::LeftButton});
    QTest::mouseClick(w.BtnFoe, Qt::LeftButton);
    QTest::mouseClick(w.BtnEdge, Qt::LeftButton);
    // Each button sends one message covering all targets, whatever is selected.
    QCOMPARE(l.written(), (QList<QByteArray>{bytes({0xF2, 0xE7}), bytes({0xF1, 0xE7})}));
    QCOMPARE(l.iconsIn(Action::Edge), span(1, 12));
    // The buttons leave the selection as it was.
    QCOMPARE(l.selected(), QList<int>{2});
}

void tst_live_mode::rkl500OpeningAndFortyTargets()
{
    Live l(40, 10, true, true);
    l.settings().RightClickIF = true;
    frmLiveMode& w = l.open();
    // Opening with RKL500 clears RadioUSB.
    QVERIFY(!l.settings().RadioUSB);
    const QList<QByteArray> opening{" \r",          "SPA00000000\r", "CPA00000000\r", "SPB00000000\r",
                                    "CPB00000000\r", "SPC00000000\r", "CPC00000000\r", "SPD00000000\r",
                                    "CPD0\r"};
    QCOMPARE(l.written(), opening);
    // The receive buffer is emptied before the first write.
    QVERIFY(l.port().operations().indexOf("empty receive") < l.port().operations().indexOf(QRegularExpression("write.*")));

    // Ctrl-right on each of the 40 targets builds one selection holding all of them.
    for (int t = 1; t <= 40; ++t)
        w.PicTarget_MouseDown(t, Qt::RightButton, Qt::ControlModifier, 10, 10);
    w.Target_Popup->hide();
    w.M_Foe->trigger();
    QList<QByteArray> foe = opening;
    // Only targets 1 to 32 get a line, with the letter from (t - 1) / 8 and the digit from (t - 1)
    // % 8. So target 1 gives SETPA0, 9 gives SETPB0 and 32 gives SETPD7. The icons of all 40 still
    // turn Foe.
    for (int t = 1; t <= 32; ++t)
        foe << QByteArray("SETP") + char('A' + (t - 1) / 8) + QByteArray::number((t - 1) % 8) + "\r";
    QCOMPARE(l.written(), foe);
    QCOMPARE(l.iconsIn(Action::Foe), span(1, 40));
    QCOMPARE(l.selected(), QList<int>{});
}

void tst_live_mode::failedOpening_data()
{
    QTest::addColumn<bool>("rkl500");
    QTest::addColumn<bool>("writeFails");   // the port opens, its writes fail
    QTest::newRow("USB radio, port refused") << false << false;
    QTest::newRow("RKL500, port refused") << true << false;
    QTest::newRow("RKL500, initialisation not written") << true << true;
}

void tst_live_mode::failedOpening()
{
    QFETCH(bool, rkl500);
    QFETCH(bool, writeFails);
    Live l(5, 5, true, rkl500, true);
    l.settings().TargetKDSeries = true;
    // Depending on the row, every port the window makes either refuses to open or opens and then
    // refuses writes.
    l.sc.ctx().serialPortFactory = [&l, writeFails] {
        auto port = std::make_unique<ScriptedSerialPort>(l.sc.clock);
        port->refuseOpen = !writeFails;
        port->refuseWrite = writeFails;
        return port;
    };
    frmLiveMode& w = l.open();
    // Both kinds of failure end as PortError, with one critical message and no icons or row
    // labels.
    QVERIFY(w.PortError);
    QCOMPARE(l.sc.t.prompts().messageTexts(), QStringList{"Comm Port 3 in use or invalid"});
    QCOMPARE(l.sc.t.prompts().lastMessage().icon, MsgIcon::Critical);
    QVERIFY(!w.Picture->PicTarget(1));
    QVERIFY(!w.Picture->LblRow(1));
    QVERIFY(!l.port().isOpen());

    // The state button sends its Wi-Fi frame only (here: the module is out
    // of reach, reported once); the hit buttons only say why they do nothing.
    l.port().refuseWrite = false;
    QTest::mouseClick(w.BtnFriend, Qt::LeftButton);
    QCOMPARE(l.wifiReports(), 1);
    const int shown = int(l.sc.t.prompts().shown.size());
    QTest::mouseClick(w.BtnGetHitScores, Qt::LeftButton);
    QTest::mouseClick(w.BtnClearHitScores, Qt::LeftButton);
    // The two hit buttons add one message each and no Wi-Fi report.
    QCOMPARE(int(l.sc.t.prompts().shown.size()), shown + 2);
    QVERIFY(l.sc.t.prompts().lastMessage().text.contains("could not be used"));
    QCOMPARE(l.wifiReports(), 1);
    QVERIFY(l.port().written().isEmpty());
}

void tst_live_mode::wifiFailureOncePerCommand()
{
    Live l(6, 3, false, false, true);
    l.settings().RightClickIF = true;
    l.settings().TargetKDSeries = true;
    frmLiveMode& w = l.open();
    QVERIFY(!w.PortError);
    // With the USB radio off, the serial port stays closed, and that does not count as a port
    // error.
    QVERIFY(!l.port().isOpen());
    for (int t : {2, 4, 5})
        l.click({false, t, Qt::RightButton, Qt::ControlModifier});
    w.M_Friend->trigger();
    // Three selected targets give one report, since the failure is told once per command; the
    // icons change anyway.
    QCOMPARE(l.wifiReports(), 1);
    QCOMPARE(l.iconsIn(Action::Friend), (QList<int>{2, 4, 5}));
    QCOMPARE(l.selected(), QList<int>{});
    QTest::mouseClick(w.BtnGetHitScores, Qt::LeftButton);
    QCOMPARE(l.wifiReports(), 2);
    // Getting hit scores reports once more, and target 6 then shows 0.
    QCOMPARE(w.Picture->PicTargetHits(6)->text, QStringLiteral("Hits: 0"));
}

void tst_live_mode::sharedPortLetGo_data()
{
    QTest::addColumn<int>("sharedOn");
    QTest::addColumn<bool>("sharedOpenAfter");
    QTest::newRow("same port: closed first") << 3 << false;
    QTest::newRow("another port: left open") << 4 << true;
}

// A shared link on the window's own port 3 is closed before the window opens its port; a shared
// link on port 4 is left open.
void tst_live_mode::sharedPortLetGo()
{
    QFETCH(int, sharedOn);
    QFETCH(bool, sharedOpenAfter);
    Live l(4, 4, true);
    l.sc.shared->setCommPort(sharedOn);
    QVERIFY(l.sc.shared->open());
    frmLiveMode& w = l.open();
    QVERIFY(!w.PortError);
    QCOMPARE(l.sc.shared->isOpen(), sharedOpenAfter);
    QVERIFY(l.port().isOpen());
}

void tst_live_mode::pollKeepsTheWindowWhole()
{
    Live l(3, 3, true);
    l.settings().TargetKDSeries = true;
    // A stored score is shown as soon as the window opens.
    l.sc.ctx().HitScoreData[3] = "1F";
    frmLiveMode& w = l.open();
    w.show();
    QCOMPARE(w.Picture->PicTargetHits(3)->text, QStringLiteral("Hits: 1F"));
    // The polls for targets 1 and 2 get replies after 100 ms and 10 ms; target 3 gets none and
    // keeps "1F".
    l.port().answer(bytes({0xFA, 0x01}), bytes({0xEA, 0x0C}), 100ms);
    l.port().answer(bytes({0xFA, 0x02}), bytes({0xEA, 0x00}), 10ms);
    // During the first wait the operator presses the button again, clicks a
    // target and closes the window.
    bool inputHeld = false;
    // Fires at 50 ms, inside the wait for target 1's reply. It records whether input is held, then
    // tries another poll, a Friend, a target press and a close.
    l.sc.clock.after(50ms, [&] {
        inputHeld = !w.BtnGetHitScores->isEnabled() && !w.BtnFriend->isEnabled() && !w.M_Down->isEnabled() &&
                    !w.Picture->PicMain->isEnabled();
        w.BtnGetHitScores_Click();
        w.BtnFriend_Click();
        w.PicTarget_MouseDown(2, Qt::RightButton, Qt::NoModifier, 0, 0);
        w.close();
    });
    QTest::mouseClick(w.BtnGetHitScores, Qt::LeftButton);
    QVERIFY(inputHeld);
    // Exactly three polls went out, one per target, so nothing done during the wait sent anything.
    QCOMPARE(l.port().written(), bytes({0xFA, 0x01, 0xFA, 0x02, 0xFA, 0x03}));
    QCOMPARE(w.Picture->PicTargetHits(1)->text, QStringLiteral("Hits: 12"));
    QCOMPARE(w.Picture->PicTargetHits(2)->text, QStringLiteral("Hits: 0"));
    QCOMPARE(w.Picture->PicTargetHits(3)->text, QStringLiteral("Hits: 1F"));
    QCOMPARE(l.selected(), QList<int>{});
    // The close asked for during the poll took effect when it ended.
    QVERIFY(!w.isVisible());
    QVERIFY(!l.port().isOpen());

    Live c(3, 3, true);
    c.settings().TargetKDSeries = true;
    c.sc.ctx().HitScoreData[2] = "7";
    frmLiveMode& w2 = c.open();
    QTest::mouseClick(w2.BtnClearHitScores, Qt::LeftButton);
    QCOMPARE(c.written(), QList<QByteArray>{bytes({0xFB, 0xE7})});
    // Clearing sends one message and blanks the stored score.
    QCOMPARE(w2.Picture->PicTargetHits(2)->text, QStringLiteral("Hits: "));
}

// Only Exit and the close box close the window, not Escape.
void tst_live_mode::escapeKeepsTheWindow()
{
    Live l(4, 4, true);
    frmLiveMode& w = l.open();
    w.show();
    for (QWidget* target : QList<QWidget*>{&w, w.BtnFriend, w.BtnExit, w.Picture->PicMain}) {
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY2(w.isVisible(), qPrintable(target->metaObject()->className()));
    }
    // Escape leaves the port open; Exit closes both the window and the port.
    QVERIFY(l.port().isOpen());
    w.BtnExit->click();
    QVERIFY(!w.isVisible());
    QVERIFY(!l.port().isOpen());
}

void tst_live_mode::menuCommandOpensItModally()
{
    ScriptedContext sc;
    // Counts of 0 are raised to 1 when the window opens.
    sc.ctx().settings.NumTargets = 0;
    sc.ctx().settings.Cols = 0;
    int opened = 0;
    // The hook counts once for any Live Mode window and once more when its title, port state and
    // single target match. Any other dialog returns 0 without counting.
    sc.ctx().modalHook = [&](QDialog& d) {
        auto* w = qobject_cast<frmLiveMode*>(&d);
        if (!w)
            return 0;
        ++opened;
        // No link configured: no port, one target.
        if (w->windowTitle() == "Live Mode" && !w->PortError && w->Picture->PicTarget(1) && !w->Picture->PicTarget(2))
            ++opened;
        d.reject();
        return d.result();
    };
    sc.ctx().form1().M_LiveMode_Click();
    // A count of two means the window was opened modally through the hook and passed the check.
    QCOMPARE(opened, 2);
    QCOMPARE(int(sc.ctx().settings.NumTargets), 1);
    QCOMPARE(int(sc.ctx().settings.Cols), 1);
}

QTEST_MAIN(tst_live_mode)
#include "tst_live_mode.moc"
