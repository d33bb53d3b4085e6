// The Wi-Fi link against a simulated module on 127.0.0.1: connecting, the
// receive path and its greeting rule, command frames byte for byte and in
// order, socket errors, and closing the main window.
#include "links/wifi/wifi_frame.h"
#include "wifi/tst_wifi_fixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

class tst_wifi_link : public QObject {
    Q_OBJECT
private slots:
    void connectsAtOnceAndLogsTheGreeting();
    void greetingRule_data();
    void greetingRule();
    void receiveTextKeepsOnlyTheNewestBytes();
    void commandWhenConnectedSendsTheFrameAsItIs_data();
    void commandWhenConnectedSendsTheFrameAsItIs();
    void commandWhenClosedConnectsFirst();
    void connectWhileAnAttemptIsInProgressJoinsIt();
    void framesAskedForInsideTheConnectWaitGoOutInOrder();
    void framesLeaveWithoutDelay();
    void unresolvableAddressEndsWithNotConnected_data();
    void unresolvableAddressEndsWithNotConnected();
    void refusedConnectionShowsSocketErrorAndDropsTheFrame();
    void lostConnectionShowsSocketErrorAndClosesTheSocket();
    void closingTheMainWindowClosesAConnectedSocket();
};

void tst_wifi_link::connectsAtOnceAndLogsTheGreeting()
{
    WifiFixture f;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(f.connect());
    QVERIFY2(clock.elapsed() < 1000, "the connect wait must end as soon as the socket is connected");
    QTRY_COMPARE(f.log(), QStringLiteral("*VRD_CONN*\r\n"));
    QCOMPARE(f.form1().SockData, QByteArray());
    QVERIFY(f.prompts().shown.isEmpty());
    QCOMPARE(f.module.connectionCount(), 1);
}

void tst_wifi_link::greetingRule_data()
{
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<QByteArray>("sockData");
    QTest::newRow("greeting alone") << QByteArray("*VRD_CONN*") << QByteArray();
    QTest::newRow("greeting and one more") << QByteArray("*VRD_CONN*X") << QByteArray("*VRD_CONN*X");
    QTest::newRow("other letter case") << QByteArray("*vrd_conn*") << QByteArray("*vrd_conn*");
    QTest::newRow("reply bytes") << QByteArray("\xEA\x00\xFF", 3) << QByteArray("\xEA\x00\xFF", 3);
}

void tst_wifi_link::greetingRule()
{
    QFETCH(QByteArray, chunk);
    QFETCH(QByteArray, sockData);
    WifiFixture f(false);
    QVERIFY(f.connect());
    f.module.sendToClients(chunk);
    // Every chunk goes into the log with CR LF, one character per byte.
    QTRY_COMPARE(f.log(), QString::fromLatin1(chunk) + QStringLiteral("\r\n"));
    QCOMPARE(f.form1().SockData, sockData);
    QCOMPARE(f.form1().sock_GetData(), sockData);
    f.form1().sock_ClearData();
    QCOMPARE(f.form1().sock_GetData(), QByteArray());
}

void tst_wifi_link::receiveTextKeepsOnlyTheNewestBytes()
{
    // A module that keeps sending while nothing reads: 160 KiB in 20 chunks.
    WifiFixture f(false);
    QVERIFY(f.connect());
    QByteArray sent;
    for (int i = 0; i < 20; ++i) {
        QByteArray chunk(8 * 1024, char('a' + i));
        if (i == 19)
            chunk += "END";
        sent += chunk;
        f.module.sendToClients(chunk);
    }
    QTRY_VERIFY(f.form1().SockData.endsWith("END"));
    QCOMPARE(f.form1().SockData.size(), WifiLink::SockDataLimit);
    QVERIFY(f.form1().SockData == sent.right(WifiLink::SockDataLimit));
    // A text handed over whole (the Wi-Fi Setup window's log as it closes)
    // is cut the same way.
    f.ctx().wifi().replaceReceiveText(sent);
    QVERIFY(f.form1().SockData == sent.right(WifiLink::SockDataLimit));
    // The next reader empties it and gets its reply whole.
    f.form1().sock_ClearData();
    f.module.sendToClients("\xEA\x01\x02");
    QTRY_COMPARE(f.form1().SockData, QByteArray("\xEA\x01\x02"));
}

void tst_wifi_link::commandWhenConnectedSendsTheFrameAsItIs_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("all targets Friend") << QByteArray("\xF3\xE7");
    QTest::newRow("hit count of target 200") << QByteArray("\xFA\xC8");
    QTest::newRow("receiver read, serial 001875") << QByteArray("\xF6\x00\x18\x75\x01\xED", 6);
    QTest::newRow("serial number query") << QByteArray("\xF4\xC8\x00\x00\x00\x00", 6);
}

void tst_wifi_link::commandWhenConnectedSendsTheFrameAsItIs()
{
    QFETCH(QByteArray, message);
    WifiFixture f;
    QVERIFY(f.connect());
    // Connected: the boxes are not looked at.
    f.window().txtbxServerPort->setText(QStringLiteral("not a port"));
    const QByteArray frame = WiFiFrame(message);
    QCOMPARE(frame.size(), message.size() + 1);
    QCOMPARE(frame.at(0), '\0');
    frmEthernetSetup::EthernetCommand(f.ctx(), frame);
    QVERIFY(f.module.waitForFrames(1, 2s));
    QCOMPARE(f.module.received(), frame);
    QCOMPARE(f.module.frames().first().bytes, frame);
    QVERIFY(f.prompts().shown.isEmpty());
    QCOMPARE(f.module.connectionCount(), 1);
}

void tst_wifi_link::commandWhenClosedConnectsFirst()
{
    WifiFixture f;
    QCOMPARE(f.state(), SockState::Closed);
    QElapsedTimer clock;
    clock.start();
    frmEthernetSetup::EthernetCommand(f.ctx(), WiFiFrame(QByteArray("\xF0\x07")));
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(f.state(), SockState::Connected);
    QVERIFY(f.module.waitForFrames(1, 2s));
    QCOMPARE(f.module.received(), QByteArray("\x00\xF0\x07", 3));
    QVERIFY(f.prompts().shown.isEmpty());
    QTRY_COMPARE(quint8(f.targets.state(7)), quint8(0xF0));
}

void tst_wifi_link::connectWhileAnAttemptIsInProgressJoinsIt()
{
    // As when a timer tick sends a frame inside another caller's connect wait.
    WifiFixture f;
    WifiSocket& sock = *f.form1().sock;
    sock.RemoteHost = QStringLiteral("127.0.0.1");
    sock.RemotePort = f.module.port();
    QVERIFY(sock.Connect());
    if (f.state() != SockState::Connecting)
        QSKIP("the local connection completed at once");
    frmEthernetSetup::EthernetCommand(f.ctx(), WiFiFrame(QByteArray("\xF2\x01")));
    QCOMPARE(f.state(), SockState::Connected);
    QVERIFY(f.prompts().shown.isEmpty());
    QVERIFY(f.module.waitForFrames(1, 2s));
    QCOMPARE(f.module.received(), QByteArray("\x00\xF2\x01", 3));
    QCOMPARE(f.module.connectionCount(), 1);
}

void tst_wifi_link::framesAskedForInsideTheConnectWaitGoOutInOrder()
{
    // The first frame finds the socket closed and waits for its connection;
    // a timer tick inside that wait asks for a second frame, and one inside
    // the second's wait for a third.
    WifiFixture f;
    const QByteArray first = WiFiFrame(QByteArray("\xF0\x01"));
    const QByteArray second = WiFiFrame(QByteArray("\xF2\x02"));
    const QByteArray third = WiFiFrame(QByteArray("\xF3\x03"));
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { frmEthernetSetup::EthernetCommand(f.ctx(), third); });
        frmEthernetSetup::EthernetCommand(f.ctx(), second);
    });
    frmEthernetSetup::EthernetCommand(f.ctx(), first);
    QCOMPARE(f.state(), SockState::Connected);
    QVERIFY(f.module.waitForFrames(3, 2s));
    QCOMPARE(f.module.received(), first + second + third);
    QVERIFY(f.prompts().shown.isEmpty());
    QCOMPARE(f.module.connectionCount(), 1);
}

void tst_wifi_link::framesLeaveWithoutDelay()
{
    // Small writes are not held back to be gathered: the socket has
    // TCP_NODELAY on every connection, the first and a later one.
    WifiFixture f;
    WifiSocket& sock = *f.form1().sock;
    for (int connection = 1; connection <= 2; ++connection) {
        QVERIFY(f.connect());
        const qintptr fd = sock.descriptor();
        QVERIFY(fd >= 0);
        int noDelay = 0;
        socklen_t size = sizeof noDelay;
        QCOMPARE(::getsockopt(int(fd), IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
        QVERIFY2(noDelay != 0, qPrintable(QStringLiteral("connection %1").arg(connection)));
        frmEthernetSetup::EthernetDisconnect(f.ctx());
        QCOMPARE(f.state(), SockState::Closed);
    }
}

void tst_wifi_link::unresolvableAddressEndsWithNotConnected_data()
{
    QTest::addColumn<bool>("command");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("connect") << false << QStringList{QStringLiteral("Ethernet error: Not connected")};
    QTest::newRow("command") << true
                             << QStringList{QStringLiteral("Ethernet error: Not connected"),
                                            QStringLiteral("Error: ethernet not connected.  Check settings.")};
}

void tst_wifi_link::unresolvableAddressEndsWithNotConnected()
{
    // A name that no lookup can resolve (it holds blanks), so the lookup
    // fails at once without asking a name server.
    QFETCH(bool, command);
    QFETCH(QStringList, messages);
    TestContext t(QByteArray("[Settings]\r\nEthernetIP=no such module\r\nEthernetPort=31689\r\n"));
    t.start();
    QElapsedTimer clock;
    clock.start();
    if (command)
        frmEthernetSetup::EthernetCommand(t.ctx(), WiFiFrame(QByteArray("\xF3\xE7")));
    else
        frmEthernetSetup::EthernetConnect(t.ctx());
    // The wait runs to its end, then says so in the program's words.
    QVERIFY(clock.elapsed() >= 4900);
    QVERIFY(clock.elapsed() < 8000);
    QCOMPARE(t.prompts().messageTexts(), messages);
    QCOMPARE(t.prompts().shown.first().message.icon, MsgIcon::Critical);
    QCOMPARE(t.prompts().shown.first().message.title, QStringLiteral("Quorvane"));
    QCOMPARE(t.ctx().form1().sock->State(), SockState::Closed);
    // Nothing follows later.
    QTest::qWait(200);
    QCOMPARE(t.prompts().messageTexts(), messages);
}

void tst_wifi_link::refusedConnectionShowsSocketErrorAndDropsTheFrame()
{
    WifiFixture f;
    f.module.setRefuseConnections(true);
    QElapsedTimer clock;
    clock.start();
    frmEthernetSetup::EthernetCommand(f.ctx(), WiFiFrame(QByteArray("\xF3\xE7")));
    // The refusal arrives as a socket error; the connect wait still runs to its end.
    QVERIFY(clock.elapsed() >= 4900);
    QVERIFY(clock.elapsed() < 8000);
    const QStringList texts = f.prompts().messageTexts();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].startsWith(QStringLiteral("Socket Error 10061: ")), qPrintable(texts[0]));
    QCOMPARE(f.prompts().shown[0].message.title, QStringLiteral("Quorvane"));
    QCOMPARE(f.prompts().shown[0].message.buttons, MsgButtons::OK);
    const MessageRequest& last = f.prompts().lastMessage();
    QCOMPARE(last.text, QStringLiteral("Error: ethernet not connected.  Check settings."));
    QCOMPARE(last.icon, MsgIcon::Critical);
    QCOMPARE(last.buttons, MsgButtons::OK);
    QCOMPARE(last.title, QStringLiteral("Quorvane"));
    QCOMPARE(f.state(), SockState::Closed);
    QCOMPARE(f.module.connectionCount(), 0);
    QCOMPARE(f.module.received(), QByteArray());
}

void tst_wifi_link::lostConnectionShowsSocketErrorAndClosesTheSocket()
{
    WifiFixture f;
    QVERIFY(f.connect());
    f.module.resetConnections();
    QTRY_COMPARE(f.prompts().messageTexts().size(), 1);
    QVERIFY2(f.prompts().lastMessage().text.startsWith(QStringLiteral("Socket Error 10054: ")),
             qPrintable(f.prompts().lastMessage().text));
    QCOMPARE(f.prompts().lastMessage().icon, MsgIcon::None);
    QCOMPARE(f.state(), SockState::Closed);
    // The next command connects again and goes out.
    frmEthernetSetup::EthernetCommand(f.ctx(), WiFiFrame(QByteArray("\xFB\xE7")));
    QCOMPARE(f.state(), SockState::Connected);
    QVERIFY(f.module.waitForFrames(1, 2s));
    QCOMPARE(f.module.frames().first().bytes, QByteArray("\x00\xFB\xE7", 3));
    QCOMPARE(f.module.connectionCount(), 2);
    QCOMPARE(f.prompts().messageTexts().size(), 1);
}

void tst_wifi_link::closingTheMainWindowClosesAConnectedSocket()
{
    WifiFixture f;
    QVERIFY(f.connect());
    QTRY_COMPARE(f.module.openConnections(), 1);
    const QByteArray cfgBefore = f.t->cfgContent();
    f.form1().close();
    QVERIFY(f.ctx().programEnded);
    QCOMPARE(f.state(), SockState::Closed);
    QTRY_COMPARE(f.module.openConnections(), 0);
    // The Wi-Fi window is discarded without its own closing: no key is written.
    QCOMPARE(f.t->cfgContent(), cfgBefore);
}

QTEST_MAIN(tst_wifi_link)
#include "tst_wifi_link.moc"
