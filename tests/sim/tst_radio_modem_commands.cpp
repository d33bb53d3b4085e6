// The simulated radio modem's command mode: "+++" and the AT commands with
// their answers, the channel selected and stored, the way back to data mode,
// nothing passed to the targets meanwhile, and the modem's own faults.
#include "sim/pty_device.h"
#include "sim/radio_modem_sim.h"
#include "pty_line.h"
#include "support/bytes.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// Members are built in the order declared, so the modem exists before the line opens its device
// path.
struct ModemFixture {
    sim::RadioModemSim modem;
    PtyLine line{modem.devicePath()};
    void put(const QByteArray& bytes) { test::put(line, modem, bytes); }
};

} // namespace

class tst_radio_modem_commands : public QObject {
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void nothingReachesTheTargetsInCommandMode();
    void modemFaults_data();
    void modemFaults();
};

void tst_radio_modem_commands::commands_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("commandMode");   // afterwards
    QTest::addColumn<QString>("error");      // the one protocol error, empty for none

    // "+++" alone is answered with "OK" followed by CR and switches to command mode; the channel
    // is 0 until something selects another.
    QTest::newRow("enter") << QByteArray("+++") << QByteArray("OK\r") << 0 << 0 << true << QString();
    QTest::newRow("query the default channel") << QByteArray("+++ATHP\r") << QByteArray("OK\r0\r") << 0 << 0 << true
                                               << QString();
    // Four answers: one for "+++" and one for each of the three commands; ATWR stores channel 3,
    // and ATCN leaves command mode.
    QTest::newRow("program channel 3") << QByteArray("+++ATHP3\rATWR\rATCN\r") << QByteArray("OK\rOK\rOK\rOK\r") << 3
                                       << 3 << false << QString();
    // ATHP without a digit answers with the selected channel, 5 here; as no ATWR is sent, the
    // stored channel stays 0.
    QTest::newRow("select, query, leave without storing")
        << QByteArray("+++ATHP5\rATHP\rATCN\r") << QByteArray("OK\rOK\r5\rOK\r") << 5 << 0 << false << QString();
    // The LF after the CR gives neither a second answer nor an error.
    QTest::newRow("leave with CR LF") << QByteArray("+++ATCN\r\n") << QByteArray("OK\rOK\r") << 0 << 0 << false
                                      << QString();
    // Channel 7 is refused as a whole line, and the error lists every byte of that line in hex,
    // its CR included; the modem stays in command mode and the channel stays 0.
    QTest::newRow("no channel 7") << QByteArray("+++ATHP7\r") << QByteArray("OK\rERROR\r") << 0 << 0 << true
                                  << QStringLiteral("not a command: 41 54 48 50 37 0D");
    // Commands are matched by case, so "atcn" is an error and command mode stays on.
    QTest::newRow("lower case") << QByteArray("+++atcn\r") << QByteArray("OK\rERROR\r") << 0 << 0 << true
                                << QStringLiteral("not a command: 61 74 63 6E 0D");
}

void tst_radio_modem_commands::commands()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, answers);
    QFETCH(int, channel);
    QFETCH(int, stored);
    QFETCH(bool, commandMode);
    QFETCH(QString, error);
    ModemFixture f;
    f.put(written);
    // reply() also waits 150 ms for any byte past the expected ones; a stray byte makes the
    // comparison fail.
    QCOMPARE(f.line.reply(answers.size()), answers);
    QCOMPARE(f.modem.channel(), channel);
    QCOMPARE(f.modem.storedChannel(), stored);
    QCOMPARE(f.modem.inCommandMode(), commandMode);
    QCOMPARE(f.modem.protocolErrors(), error.isEmpty() ? QStringList() : QStringList{error});
    QVERIFY(f.modem.droppedBytes().empty());
    QVERIFY(f.modem.messages().empty());
}

void tst_radio_modem_commands::nothingReachesTheTargetsInCommandMode()
{
    ModemFixture f;
    f.modem.targets().setHitCount(5, 7);
    // Target 5 has a count of 7, so any reply to FA 5 would show up; each of the four bytes sent
    // in command mode gives one error, and F2 6 is sent after ATCN.
    f.put(QByteArray("+++") + bytes({0xF3, 5, 0xFA, 5}) + QByteArray("ATCN\r") + bytes({0xF2, 6}));
    // Six bytes are the two "OK" answers to "+++" and to ATCN; target 5 sends no count.
    QCOMPARE(f.line.reply(6), QByteArray("OK\rOK\r"));
    // F3 5 never reached target 5, so its state stays 0, while F2 6, sent in data mode, did reach
    // target 6.
    QCOMPARE(int(f.modem.targets().state(5)), 0);
    QCOMPARE(int(f.modem.targets().state(6)), 0xF2);
    QCOMPARE(f.modem.protocolErrors(),
             (QStringList{QStringLiteral("byte F3 in command mode"), QStringLiteral("byte 05 in command mode"),
                          QStringLiteral("byte FA in command mode"), QStringLiteral("byte 05 in command mode")}));
    QCOMPARE(f.modem.messages().size(), size_t(1));
    QCOMPARE(f.modem.commandLines().size(), size_t(2));
    QCOMPARE(f.modem.commandLines().back().text, QByteArray("ATCN"));
}

void tst_radio_modem_commands::modemFaults_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<int>("shortBy");
    QTest::addColumn<QByteArray>("okAnswer");
    QTest::addColumn<QByteArray>("channelAnswer");
    QTest::addColumn<QByteArray>("answers");   // to "+++" and "ATHP" CR
    const QByteArray ok("OK\r");
    // A silent modem answers nothing; reply(0) still waits its 150 ms for any byte.
    QTest::newRow("silent") << true << 0 << 0 << ok << QByteArray() << QByteArray();
    QTest::newRow("late") << false << 300 << 0 << ok << QByteArray() << QByteArray("OK\r0\r");
    // Cutting each answer short by one byte drops its CR: "OK" plus "0" gives "OK0".
    QTest::newRow("short") << false << 0 << 1 << ok << QByteArray() << QByteArray("OK0");
    QTest::newRow("garbage for OK") << false << 0 << 0 << QByteArray("KO\r") << QByteArray() << QByteArray("KO\r0\r");
    // An empty channelAnswer, as in the rows above, leaves the channel answer at "0" followed by
    // CR.
    QTest::newRow("no digit for the channel") << false << 0 << 0 << ok << QByteArray("X\r") << QByteArray("OK\rX\r");
}

void tst_radio_modem_commands::modemFaults()
{
    QFETCH(bool, silent);
    QFETCH(int, lateMs);
    QFETCH(int, shortBy);
    QFETCH(QByteArray, okAnswer);
    QFETCH(QByteArray, channelAnswer);
    QFETCH(QByteArray, answers);
    ModemFixture f;
    // The fields are given in the order of the columns: silence, delay, bytes cut off, and the two
    // answer texts.
    f.modem.setBehaviour({silent, std::chrono::milliseconds(lateMs), shortBy, okAnswer, channelAnswer});
    QElapsedTimer clock;
    clock.start();
    // The bytes are written directly instead of through put(), so the clock runs from the write
    // and nothing waits for the modem to take them.
    QVERIFY(f.line.write("+++ATHP\r"));
    if (lateMs > 0)
        QCOMPARE(f.line.read(1, std::chrono::milliseconds(lateMs / 2)), QByteArray());
    // The limit grows by the delay, so a late answer still falls inside it.
    QCOMPARE(f.line.reply(answers.size(), std::chrono::milliseconds(lateMs + 2000)), answers);
    QVERIFY(clock.elapsed() >= lateMs);
    QVERIFY(f.modem.inCommandMode());   // a silent modem takes its commands all the same
}

QTEST_MAIN(tst_radio_modem_commands)
#include "tst_radio_modem_commands.moc"
