// The Wi-Fi link's rules without a socket: the status table, the port box's
// text as a port, and the frame rule.
#include "links/wifi/wifi_address.h"
#include "links/wifi/wifi_frame.h"
#include "links/wifi/wifi_socket.h"
#include "links/wifi/wifi_status.h"

#include <QtTest>

using namespace qvn;

class tst_wifi_rules : public QObject {
    Q_OBJECT
private slots:
    void statusTable_data();
    void statusTable();
    void portText_data();
    void portText();
    void frameIsZeroThenTheMessage();
};

void tst_wifi_rules::statusTable_data()
{
    // Each row maps a socket state number to the status text, the button caption and whether the
    // address boxes can be edited.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("editable");
    // Only state 0 leaves the boxes editable, and the caption is "Connect" only for states 0, 8
    // and 9.
    QTest::newRow("0 closed") << 0 << "Closed" << "Connect" << true;
    QTest::newRow("6 connecting") << 6 << "Connecting" << "Disconnect" << false;
    QTest::newRow("7 connected") << 7 << "Connected" << "Disconnect" << false;
    QTest::newRow("8 closing") << 8 << "Closing" << "Connect" << false;
    QTest::newRow("9 error") << 9 << "Error" << "Connect" << false;
    // States without an entry of their own, such as 4 and 1, show "Unknown" with the caption
    // "Disconnect".
    QTest::newRow("4 resolving host") << 4 << "Unknown" << "Disconnect" << false;
    QTest::newRow("1 open") << 1 << "Unknown" << "Disconnect" << false;
}

void tst_wifi_rules::statusTable()
{
    QFETCH(int, state);
    QFETCH(QString, status);
    QFETCH(QString, caption);
    QFETCH(bool, editable);
    const SockStatusView v = sockStatusView(state);
    QCOMPARE(v.status, status);
    QCOMPARE(v.caption, caption);
    QCOMPARE(v.boxesEditable, editable);
}

void tst_wifi_rules::portText_data()
{
    QTest::addColumn<QString>("text");
    // These rows use 0 to mean that wifiPortNumber returned no value.
    QTest::addColumn<int>("port");   // 0: no port
    QTest::newRow("preset") << "31689" << 31689;
    // Blanks are trimmed, and 4000.5 rounds half to even, giving 4000.
    QTest::newRow("blanks around") << " 4000 " << 4000;
    QTest::newRow("fraction rounds half to even") << "4000.5" << 4000;
    QTest::newRow("highest") << "65535" << 65535;
    // 65536 does not fit a quint16, so it gives no port. Unlike the program-number box, trailing
    // letters ("80x") reject the whole text.
    QTest::newRow("above the range") << "65536" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-1" << 0;
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("number then letters") << "80x" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_wifi_rules::portText()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    const std::optional<quint16> got = wifiPortNumber(text);
    QCOMPARE(got ? int(*got) : 0, port);
}

void tst_wifi_rules::frameIsZeroThenTheMessage()
{
    // A frame is one zero byte followed by the message unchanged, so it is one byte longer. The
    // explicit lengths keep embedded zero bytes from ending the arrays early.
    QCOMPARE(WiFiFrame(QByteArray("\xF3\xE7")), QByteArray("\x00\xF3\xE7", 3));
    QCOMPARE(WiFiFrame(QByteArray("\xF6\x00\x18\x75\x03\x0C", 6)), QByteArray("\x00\xF6\x00\x18\x75\x03\x0C", 7));
    // Only the whole greeting counts: without its final star it is not recognised.
    QVERIFY(isWifiGreeting("*VRD_CONN*"));
    QVERIFY(!isWifiGreeting("*VRD_CONN"));
}

QTEST_MAIN(tst_wifi_rules)
#include "tst_wifi_rules.moc"
