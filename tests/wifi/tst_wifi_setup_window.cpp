// The Wi-Fi Setup window: start-up's presetting of its boxes, the address it
// shows and connects to when loaded again, its Connect/Disconnect button and
// status, closing it (also inside its own connect wait, and when the settings
// file cannot be written), and the bound that its log shares with the receive
// text.
#include "files/ini_file.h"
#include "links/wifi/wifi_address.h"
#include "links/wifi/wifi_frame.h"
#include "support/manual_clock.h"
#include "wifi/tst_wifi_fixture.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

class tst_wifi_setup_window : public QObject {
    Q_OBJECT
private slots:
    void startupWritesTheStoredBoxes_data();
    void startupWritesTheStoredBoxes();
    void menuShowsTheWindowAndClosingWritesBothKeys();
    void closeBoxOfTheShownWindowUnloadsIt();
    void loadedAgainAfterClosingShowsTheWrittenAddress();
    void nextConnectionAfterClosingUsesTheWrittenAddress();
    void chunkAfterClosingLoadsTheWindowHiddenWithTheChunkTwice();
    void staleCaptionAfterAnotherWindowConnected();
    void portBoxWithLettersFailsAfterTheWaitWithoutASecondConnect();
    void closingInsideItsOwnConnectWaitKeepsTheLog();
    void closingWithAnUnwritableSettingsFileSaysSoOnce();
    void logAndReceiveTextKeepTheNewestBytes_data();
    void logAndReceiveTextKeepTheNewestBytes();
    void logBoxShowsWhatItKeeps();
};

void tst_wifi_setup_window::startupWritesTheStoredBoxes_data()
{
    QTest::addColumn<QByteArray>("cfg");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::newRow("stored") << QByteArray("[Settings]\r\nEthernetIP= 10.1.2.3 \r\nEthernetPort=4000\r\n")
                            << QStringLiteral("10.1.2.3") << QStringLiteral("4000");
    QTest::newRow("missing keys empty the boxes") << QByteArray("[Settings]\r\nTargets=3\r\n") << QString()
                                                  << QString();
}

void tst_wifi_setup_window::startupWritesTheStoredBoxes()
{
    QFETCH(QByteArray, cfg);
    QFETCH(QString, address);
    QFETCH(QString, port);
    TestContext t(cfg);
    t.start();
    frmEthernetSetup* w = t.ctx().ethernetSetupIfLoaded();
    QVERIFY(w);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->txtbxServerIP->text(), address);
    QCOMPARE(w->txtbxServerPort->text(), port);
    QCOMPARE(w->lblEthernetStatus->text(), QStringLiteral("Closed"));
    QCOMPARE(w->btnEthernetConnect->text(), QStringLiteral("Connect"));
    QVERIFY(w->txtbxServerIP->isEnabled() && w->txtbxServerPort->isEnabled());
    QCOMPARE(w->txtbxEthernetData->text(), QString());
    QCOMPARE(t.ctx().form1().sock->State(), SockState::Closed);
}

void tst_wifi_setup_window::menuShowsTheWindowAndClosingWritesBothKeys()
{
    TestContext t(QByteArray("[Settings]\r\nWiFi-Radio=True\r\nEthernetIP=10.1.2.3\r\nEthernetPort=4000\r\n"));
    t.start();
    Form1& f = t.ctx().form1();
    frmEthernetSetup::txtbxEthernetData_AppendText(t.ctx(), QStringLiteral("*VRD_CONN*"));
    frmEthernetSetup::txtbxEthernetData_AppendText(t.ctx(), QString::fromLatin1("\xEA\x05", 2));
    f.SockData = "consumed by a reader";
    int shown = 0;
    QStringList texts;
    t.ctx().modalHook = [&](QDialog& d) {
        ++shown;
        if (auto* w = qobject_cast<frmEthernetSetup*>(&d)) {
            texts << w->windowTitle() << w->lblServerIP->text() << w->lblServerPort->text() << w->lblStatus->text()
                  << w->txtbxServerIP->text();
        }
        d.reject();
        return 0;
    };
    f.M_Ethernet->trigger();
    QCOMPARE(shown, 1);
    // The window keeps what it held while hidden.
    QCOMPARE(texts, (QStringList{QStringLiteral("Wi-Fi Setup"), QStringLiteral("Server IP Address"),
                                 QStringLiteral("Server Port"), QStringLiteral("Ethernet Status:"),
                                 QStringLiteral("10.1.2.3")}));
    QVERIFY(!t.ctx().ethernetSetupIfLoaded());
    // Both keys written even though nothing changed; the log replaces the receive text.
    QCOMPARE(ReadIni(t.cfgPath(), QStringLiteral("Settings"), QStringLiteral("EthernetIP")), QStringLiteral("10.1.2.3"));
    QCOMPARE(ReadIni(t.cfgPath(), QStringLiteral("Settings"), QStringLiteral("EthernetPort")), QStringLiteral("4000"));
    QCOMPARE(f.SockData, QByteArray("*VRD_CONN*\r\n\xEA\x05\r\n"));
    QCOMPARE(f.sock->State(), SockState::Closed);
}

void tst_wifi_setup_window::closeBoxOfTheShownWindowUnloadsIt()
{
    TestContext t(QByteArray("[Settings]\r\nWiFi-Radio=True\r\n"));
    t.start();
    frmEthernetSetup& w = t.ctx().ethernetSetup();
    w.txtbxServerIP->setText(QStringLiteral("10.9.8.7"));
    bool visibleWhileShown = false;
    QTimer::singleShot(50, [&] {
        visibleWhileShown = w.isVisible() && w.isModal();
        w.close();
    });
    t.ctx().form1().M_Ethernet_Click();
    QVERIFY(visibleWhileShown);
    QVERIFY(!t.ctx().ethernetSetupIfLoaded());
    QCOMPARE(ReadIni(t.cfgPath(), QStringLiteral("Settings"), QStringLiteral("EthernetIP")), QStringLiteral("10.9.8.7"));
    QVERIFY(t.cfgContent().contains("EthernetPort="));   // the emptied box, written as it is
}

void tst_wifi_setup_window::loadedAgainAfterClosingShowsTheWrittenAddress()
{
    // No module anywhere: nothing here may start a connection attempt.
    TestContext t(QByteArray("[Settings]\r\nEthernetIP=10.1.2.3\r\nEthernetPort=4000\r\n"));
    t.start();
    frmEthernetSetup& first = t.ctx().ethernetSetup();
    first.txtbxServerPort->setText(QStringLiteral("4001"));   // the operator's change
    first.reject();
    QVERIFY(!t.ctx().ethernetSetupIfLoaded());
    t.ctx().form1().SockData = "before";
    frmEthernetSetup::txtbxEthernetData_AppendText(t.ctx(), QStringLiteral("line"));
    frmEthernetSetup* w = t.ctx().ethernetSetupIfLoaded();
    QVERIFY(w);
    QVERIFY(!w->isVisible());
    // What the window wrote to the settings file when it closed, not its presets.
    QCOMPARE(ReadIni(t.cfgPath(), QStringLiteral("Settings"), QStringLiteral("EthernetPort")), QStringLiteral("4001"));
    QCOMPARE(w->txtbxServerIP->text(), QStringLiteral("10.1.2.3"));
    QCOMPARE(w->txtbxServerPort->text(), QStringLiteral("4001"));
    QCOMPARE(w->txtbxEthernetData->text(), QStringLiteral("beforeline\r\n"));
    QCOMPARE(w->lblEthernetStatus->text(), QStringLiteral("Closed"));
    QCOMPARE(t.ctx().form1().sock->State(), SockState::Closed);
    QVERIFY(t.prompts().shown.isEmpty());

    // A window loaded before start-up filled it shows the presets: the
    // module's link-local default address and port 31689.
    TestContext fresh;
    frmEthernetSetup& preset = fresh.ctx().ethernetSetup();
    QCOMPARE(preset.txtbxServerIP->text(), WifiPresetAddress);
    QCOMPARE(preset.txtbxServerPort->text(), QStringLiteral("31689"));
    QVERIFY(QHostAddress(WifiPresetAddress).isInSubnet(QHostAddress(QStringLiteral("169.254.0.0")), 16));
}

void tst_wifi_setup_window::nextConnectionAfterClosingUsesTheWrittenAddress()
{
    // The module is at the stored address, not at the window's presets.
    WifiFixture f(false);
    f.window().reject();
    QVERIFY(!f.ctx().ethernetSetupIfLoaded());
    QElapsedTimer clock;
    clock.start();
    frmEthernetSetup::EthernetCommand(f.ctx(), WiFiFrame(QByteArray("\xF0\x07")));
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(f.state(), SockState::Connected);
    QVERIFY(f.module.waitForFrames(1, 2s));
    QCOMPARE(f.module.received(), QByteArray("\x00\xF0\x07", 3));
    QVERIFY(f.prompts().shown.isEmpty());
    frmEthernetSetup* w = f.ctx().ethernetSetupIfLoaded();
    QVERIFY(w);
    QCOMPARE(w->txtbxServerIP->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(w->txtbxServerPort->text(), QString::number(f.module.port()));
}

void tst_wifi_setup_window::chunkAfterClosingLoadsTheWindowHiddenWithTheChunkTwice()
{
    WifiFixture f(false);
    QVERIFY(f.connect());
    f.window().reject();
    QVERIFY(!f.ctx().ethernetSetupIfLoaded());
    f.module.sendToClients("AB");
    QTRY_VERIFY(f.ctx().ethernetSetupIfLoaded());
    frmEthernetSetup* w = f.ctx().ethernetSetupIfLoaded();
    QVERIFY(!w->isVisible());
    QCOMPARE(w->txtbxServerPort->text(), QString::number(f.module.port()));
    QCOMPARE(w->txtbxEthernetData->text(), QStringLiteral("ABAB\r\n"));
    QCOMPARE(f.form1().SockData, QByteArray("AB"));
    // Loaded while connected: the status shows it and the boxes are locked.
    QCOMPARE(w->lblEthernetStatus->text(), QStringLiteral("Connected"));
    QCOMPARE(w->btnEthernetConnect->text(), QStringLiteral("Disconnect"));
    QVERIFY(!w->txtbxServerIP->isEnabled());
}

void tst_wifi_setup_window::staleCaptionAfterAnotherWindowConnected()
{
    WifiFixture f(false);
    frmEthernetSetup& w = f.window();
    QVERIFY(f.connect());   // as the KD Setup window does
    f.module.sendToClients("Q");
    QTRY_COMPARE(f.form1().SockData, QByteArray("Q"));
    QCOMPARE(w.btnEthernetConnect->text(), QStringLiteral("Connect"));
    QCOMPARE(w.lblEthernetStatus->text(), QStringLiteral("Closed"));

    QElapsedTimer clock;
    clock.start();
    w.btnEthernetConnect->click();
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(f.form1().SockData, QByteArray());
    QCOMPARE(w.lblEthernetStatus->text(), QStringLiteral("Connected"));
    QCOMPARE(w.btnEthernetConnect->text(), QStringLiteral("Disconnect"));
    // Editability is decided only when the window loads.
    QVERIFY(w.txtbxServerIP->isEnabled());
    QCOMPARE(f.module.connectionCount(), 1);

    w.btnEthernetConnect->click();
    QCOMPARE(f.state(), SockState::Closed);
    QCOMPARE(w.lblEthernetStatus->text(), QStringLiteral("Closed"));
    QCOMPARE(w.btnEthernetConnect->text(), QStringLiteral("Connect"));
    QTRY_COMPARE(f.module.openConnections(), 0);
    QVERIFY(f.prompts().shown.isEmpty());
}

void tst_wifi_setup_window::portBoxWithLettersFailsAfterTheWaitWithoutASecondConnect()
{
    TestContext t(QByteArray("[Settings]\r\nEthernetIP=127.0.0.1\r\nEthernetPort=abc\r\n"));
    t.start();
    frmEthernetSetup& w = t.ctx().ethernetSetup();
    t.ctx().form1().SockData = "old";
    // Inside the wait the operator presses Connect again: the button is disabled.
    bool enabledInside = true;
    int messagesInside = -1;
    QTimer::singleShot(300, [&] {
        enabledInside = w.btnEthernetConnect->isEnabled();
        w.btnEthernetConnect->click();
        messagesInside = int(t.prompts().shown.size());
    });
    QElapsedTimer clock;
    clock.start();
    w.btnEthernetConnect->click();
    QVERIFY(clock.elapsed() >= 4900);
    QVERIFY(clock.elapsed() < 8000);
    QVERIFY(!enabledInside);
    QCOMPARE(messagesInside, 0);
    QCOMPARE(t.prompts().messageTexts(), QStringList{QStringLiteral("Ethernet error: Not connected")});
    QCOMPARE(t.prompts().lastMessage().icon, MsgIcon::Critical);
    QCOMPARE(t.prompts().lastMessage().title, QStringLiteral("Quorvane"));
    QCOMPARE(t.ctx().form1().SockData, QByteArray());
    QCOMPARE(w.lblEthernetStatus->text(), QStringLiteral("Closed"));
    QCOMPARE(w.btnEthernetConnect->text(), QStringLiteral("Connect"));
    QVERIFY(w.btnEthernetConnect->isEnabled());
}

void tst_wifi_setup_window::closingInsideItsOwnConnectWaitKeepsTheLog()
{
    // The port box holds letters, so the connect wait runs its 5 seconds (on
    // a manual clock); the operator closes the window 1 second into it.
    TestContext t(QByteArray("[Settings]\r\nWiFi-Radio=True\r\nEthernetIP=127.0.0.1\r\nEthernetPort=abc\r\n"));
    t.start();
    ManualClock clock;
    t.ctx().setClock(clock);
    const QString log = QString::fromLatin1("*VRD_CONN*\r\n\xEA\x05\r\n");
    frmEthernetSetup::txtbxEthernetData_AppendText(t.ctx(), QStringLiteral("*VRD_CONN*"));
    frmEthernetSetup::txtbxEthernetData_AppendText(t.ctx(), QString::fromLatin1("\xEA\x05"));
    frmEthernetSetup& w = t.ctx().ethernetSetup();
    bool closedInside = false;
    QTimer::singleShot(0, [&] {
        clock.after(1s, [&] {
            closedInside = true;
            w.close();
        });
        w.btnEthernetConnect->click();
    });
    t.ctx().form1().M_Ethernet_Click();
    QVERIFY(closedInside);
    QCOMPARE(t.prompts().messageTexts(), QStringList{QStringLiteral("Ethernet error: Not connected")});
    QVERIFY(!w.isVisible());
    QVERIFY(!t.ctx().ethernetSetupIfLoaded());
    // The log went into the receive text as the window closed, after the wait.
    QCOMPARE(t.ctx().form1().SockData, log.toLatin1());
    QCOMPARE(ReadIni(t.cfgPath(), QStringLiteral("Settings"), QStringLiteral("EthernetPort")), QStringLiteral("abc"));
    // Loaded again, the window is whole: the log, the status, a usable button.
    frmEthernetSetup& again = t.ctx().ethernetSetup();
    QCOMPARE(again.txtbxEthernetData->text(), log);
    QCOMPARE(again.lblEthernetStatus->text(), QStringLiteral("Closed"));
    QCOMPARE(again.btnEthernetConnect->text(), QStringLiteral("Connect"));
    QVERIFY(again.btnEthernetConnect->isEnabled());
}

void tst_wifi_setup_window::closingWithAnUnwritableSettingsFileSaysSoOnce()
{
    TestContext t(QByteArray("[Settings]\r\nEthernetIP=10.1.2.3\r\nEthernetPort=4000\r\n"));
    t.start();
    const QString unwritable = t.path(QStringLiteral("no such folder/qvn.cfg"));
    t.ctx().CfgFilePath = unwritable;
    frmEthernetSetup::txtbxEthernetData_AppendText(t.ctx(), QStringLiteral("line"));
    frmEthernetSetup& w = t.ctx().ethernetSetup();
    w.txtbxServerIP->setText(QStringLiteral("10.9.8.7"));
    w.reject();
    // One message for the two keys, naming the file and the reason.
    QCOMPARE(t.prompts().shown.size(), 1);
    const MessageRequest& m = t.prompts().lastMessage();
    QVERIFY2(m.text.contains(unwritable), qPrintable(m.text));
    QVERIFY2(m.text.contains(QStringLiteral("No such file or directory")), qPrintable(m.text));
    QCOMPARE(m.title, QStringLiteral("Quorvane"));
    // Nothing else changes: the window closed, the log is kept, and the next
    // loading shows what the operator typed.
    QVERIFY(!t.ctx().ethernetSetupIfLoaded());
    QCOMPARE(t.ctx().form1().SockData, QByteArray("line\r\n"));
    QCOMPARE(t.ctx().ethernetSetup().txtbxServerIP->text(), QStringLiteral("10.9.8.7"));
}

namespace {

enum class WindowWhileSending { Hidden, Shown, Closed };

// What the log and the receive text must hold: every chunk the link logs is
// followed by CR LF in the log, and a window loaded for a chunk starts its
// log with the receive text, which already ends with that chunk.
struct ExpectedWifiText {
    QString log;
    QByteArray received;
};

// A module's burst: `chunks` chunks of 8 KiB, each of one letter, the last
// ending with the marker.
QByteArray burst(int chunks, char firstLetter, const QByteArray& marker)
{
    QByteArray bytes;
    for (int i = 0; i < chunks; ++i)
        bytes += QByteArray(8 * 1024, char(firstLetter + i));
    return bytes + marker;
}

} // namespace

void tst_wifi_setup_window::logAndReceiveTextKeepTheNewestBytes_data()
{
    QTest::addColumn<WindowWhileSending>("window");
    QTest::newRow("window loaded hidden") << WindowWhileSending::Hidden;
    QTest::newRow("window shown") << WindowWhileSending::Shown;
    QTest::newRow("window closed, loaded again by the first chunk") << WindowWhileSending::Closed;
}

void tst_wifi_setup_window::logAndReceiveTextKeepTheNewestBytes()
{
    // A module that keeps sending while nothing reads: 160 KiB, two and a half
    // times the bound, then the window closes and is shown again, and more comes.
    QFETCH(WindowWhileSending, window);
    const qsizetype limit = WifiLink::SockDataLimit;
    WifiFixture f(false);
    QVERIFY(f.connect());
    WifiLink& link = f.ctx().wifi();
    ExpectedWifiText expected;
    link.logChunk = [&, logToWindow = link.logChunk](const QString& chunk) {
        if (!f.ctx().ethernetSetupIfLoaded())
            expected.log = QString::fromLatin1(link.SockData);
        expected.log += chunk + QStringLiteral("\r\n");
        expected.received += chunk.toLatin1();
        logToWindow(chunk);
    };
    const auto checkBothHoldTheirNewestBytes = [&] {
        frmEthernetSetup* w = f.ctx().ethernetSetupIfLoaded();
        QVERIFY(w);
        const QString log = w->txtbxEthernetData->text();
        QCOMPARE(log.size(), limit);
        QVERIFY(log == expected.log.right(limit));
        QCOMPARE(f.form1().SockData.size(), limit);
        QVERIFY(f.form1().SockData == expected.received.right(limit));
        // What the box shows is the same text, CR LF shown as one line break,
        // and it keeps no undo history of what it dropped.
        QVERIFY(w->txtbxEthernetData->toPlainText() == QString(log).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(!w->txtbxEthernetData->document()->isUndoAvailable());
    };

    if (window == WindowWhileSending::Shown)
        f.window().show();
    if (window == WindowWhileSending::Closed)
        f.window().reject();
    f.module.sendToClients(burst(20, 'a', "END1"));
    QTRY_VERIFY(f.form1().SockData.endsWith("END1"));
    QCOMPARE(f.ctx().ethernetSetupIfLoaded() && f.ctx().ethernetSetupIfLoaded()->isVisible(),
             window == WindowWhileSending::Shown);
    checkBothHoldTheirNewestBytes();
    if (QTest::currentTestFailed())
        return;

    // Closing puts the log into the receive text: its newest bytes, within the bound.
    const QString logAtClose = f.log();
    f.window().reject();
    QVERIFY(!f.ctx().ethernetSetupIfLoaded());
    QCOMPARE(f.form1().SockData.size(), limit);
    QVERIFY(f.form1().SockData == logAtClose.toLatin1());

    // Shown again, the window's log starts with the receive text, and what
    // arrives next pushes the oldest bytes out of both.
    frmEthernetSetup& again = f.window();
    again.show();
    QVERIFY(again.txtbxEthernetData->text() == logAtClose);
    expected.log = logAtClose;
    expected.received = f.form1().SockData;
    f.module.sendToClients(burst(3, 'A', "END2"));
    QTRY_VERIFY(f.form1().SockData.endsWith("END2"));
    checkBothHoldTheirNewestBytes();
    again.reject();
    QCOMPARE(f.form1().SockData.size(), limit);
}

void tst_wifi_setup_window::logBoxShowsWhatItKeeps()
{
    // Pieces of letters, CRs and LFs, so that cuts and appends split CR LF in
    // every way: the box shows the text it keeps, every CR LF as one line break.
    QRandomGenerator random(20261215);
    const QString alphabet = QStringLiteral("a\r\n");
    WifiLogBox box(7);
    box.setText(QStringLiteral("xab\r\ncd\r"));
    QCOMPARE(box.text(), QStringLiteral("ab\r\ncd\r"));
    QString all = box.text();
    for (int i = 0; i < 500; ++i) {
        QString piece;
        for (int n = random.bounded(1, 6); n > 0; --n)
            piece += alphabet.at(random.bounded(3));
        box.appendText(piece);
        all += piece;
        QCOMPARE(box.text(), all.right(7));
        QCOMPARE(box.toPlainText(), WifiLogText::viewOf(box.text()));
    }
}

QTEST_MAIN(tst_wifi_setup_window)
#include "tst_wifi_setup_window.moc"
