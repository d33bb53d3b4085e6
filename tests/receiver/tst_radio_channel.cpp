// The radio channel's plain logic: the modem's AT commands and answers, the
// KD40 reply, the serial-number checks of the two buttons and the tick
// schedule of the sequence.
#include "model/receiver/kd40_channel.h"
#include "model/receiver/radio_channel_schedule.h"
#include "model/receiver/radio_command_mode.h"
#include "support/bytes.h"

#include <QtTest>
#include <map>

using namespace qvn;
using namespace qvn::test;

// Registers std::optional<int> so it can serve as a test data column, where an empty optional
// means no channel was found.
Q_DECLARE_METATYPE(std::optional<int>)

class tst_radio_channel : public QObject {
    Q_OBJECT
private slots:
    void modemCommandsByteForByte();
    void modemAnswer_data();
    void modemAnswer();
    void receiverReply_data();
    void receiverReply();
    void serialNumberChecks_data();
    void serialNumberChecks();
    void serialPairs();
    void schedule_data();
    void schedule();
};

void tst_radio_channel::modemCommandsByteForByte()
{
    QCOMPARE(enterCommandMode(), QByteArray("+++"));
    // The channel is passed as text and ends up inside the command.
    QCOMPARE(setChannelCommand("3"), QByteArray::fromHex("41544850330D"));   // ATHP3 CR
    QCOMPARE(queryChannelCommand(), QByteArray("ATHP\r"));
    QCOMPARE(storeCommand(), QByteArray("ATWR\r"));
    QCOMPARE(leaveCommandMode(), QByteArray("ATCN\r"));
}

void tst_radio_channel::modemAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<std::optional<int>>("channel");
    // Channels 0 to 6 are taken, with a trailing CR, a trailing LF or nothing after the digit; 7,
    // letters and an empty answer give no channel.
    QTest::newRow("5 CR") << QByteArray("5\r") << std::optional<int>(5);
    QTest::newRow("0 LF") << QByteArray("0\n") << std::optional<int>(0);
    QTest::newRow("6") << QByteArray("6") << std::optional<int>(6);
    QTest::newRow("7 is no channel") << QByteArray("7\r") << std::optional<int>();
    QTest::newRow("letter") << QByteArray("OK") << std::optional<int>();
    QTest::newRow("empty") << QByteArray() << std::optional<int>();
}

void tst_radio_channel::modemAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(std::optional<int>, channel);
    QCOMPARE(channelFromModemAnswer(answer), channel);
}

void tst_radio_channel::receiverReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<std::optional<int>>("channel");
    // Only the sixth byte decides: rows that differ in the first five bytes still give that byte's
    // channel, 0x0A and 0x10 give none, and a five-byte reply gives none.
    QTest::newRow("0x05") << bytes({0xF6, 0x13, 0x00, 0x01, 0x23, 0x05}) << std::optional<int>(5);
    QTest::newRow("0x06") << bytes({0xF6, 0x13, 0x00, 0x01, 0x23, 0x06}) << std::optional<int>(6);
    QTest::newRow("0x00") << bytes({0, 0, 0, 0, 0, 0}) << std::optional<int>(0);
    QTest::newRow("0x0A reads as 0 but is none") << bytes({0, 0, 0, 0, 0, 0x0A}) << std::optional<int>();
    QTest::newRow("0x10") << bytes({0, 0, 0, 0, 0, 0x10}) << std::optional<int>();
    QTest::newRow("short") << bytes({0, 0, 0, 0, 5}) << std::optional<int>();
}

void tst_radio_channel::receiverReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(std::optional<int>, channel);
    QCOMPARE(channelFromReceiverReply(reply), channel);
}

void tst_radio_channel::serialNumberChecks_data()
{
    // The two checks differ: programming refuses anything below 1875, empty and 0 included, while
    // reading refuses only 0 and empty; both refuse more than six digits and any character other
    // than 0 to 9.
    const QString below1875 = QStringLiteral("Only works on SN 1875 and higher");
    const QString zero = QStringLiteral("Must enter a Vailid SN greater than 0");
    const QString tooLong =
        QStringLiteral("The KD40 SN has more than six digits: a receiver's serial number has six at most.");
    const QString digitsOnly = QStringLiteral("The KD40 SN may hold only the digits 0 to 9.");
    QTest::addColumn<QString>("sn");
    QTest::addColumn<QString>("programRefusal");
    QTest::addColumn<QString>("readRefusal");
    QTest::newRow("1875") << "1875" << "" << "";
    QTest::newRow("1874") << "1874" << below1875 << "";
    QTest::newRow("1") << "1" << below1875 << "";
    QTest::newRow("0") << "0" << below1875 << zero;
    QTest::newRow("empty") << "" << below1875 << zero;
    QTest::newRow("999999") << "999999" << "" << "";
    // Seven characters are accepted here because leading zeros are not counted as digits of the
    // serial number.
    QTest::newRow("leading zeros do not count") << "0001875" << "" << "";
    QTest::newRow("seven digits") << "1234567" << tooLong << tooLong;
    QTest::newRow("sign") << "-2000" << digitsOnly << digitsOnly;
    QTest::newRow("fraction") << "1875.5" << digitsOnly << digitsOnly;
}

void tst_radio_channel::serialNumberChecks()
{
    QFETCH(QString, sn);
    QFETCH(QString, programRefusal);
    QFETCH(QString, readRefusal);
    // value_or(QString()) turns "no refusal" into an empty string, so an empty expected column
    // means the serial number is accepted.
    QCOMPARE(kd40ProgramRefusal(sn).value_or(QString()), programRefusal);
    QCOMPARE(kd40ReadRefusal(sn).value_or(QString()), readRefusal);
}

void tst_radio_channel::serialPairs()
{
    QCOMPARE(kd40SerialPairs("1875"), (SerialPairs{"00", "18", "75"}));
    // The number is padded on the left to six digits and cut into three two-digit pairs: "123"
    // becomes "000123", which is "00", "01", "23".
    QCOMPARE(kd40SerialPairs("123"), (SerialPairs{"00", "01", "23"}));
    QCOMPARE(kd40SerialPairs("0001875"), (SerialPairs{"00", "18", "75"}));
    QCOMPARE(kd40SerialPairs("999999"), (SerialPairs{"99", "99", "99"}));
    // Not a serial number: empty pairs, which travel as zero bytes.
    QCOMPARE(kd40SerialPairs("1234567"), SerialPairs{});
    QCOMPARE(kd40SerialPairs(""), SerialPairs{});
    // The pairs go straight into ParameterWrite and ParameterRead, with the message bytes given
    // byte for byte.
    QCOMPARE(ParameterWrite(kd40SerialPairs("1875"), RadioChannelParameter, 2), bytes({0xF6, 0, 0x18, 0x75, 0x13, 2}));
    QCOMPARE(ParameterRead(kd40SerialPairs("123"), RadioChannelParameter), bytes({0xF6, 0, 0x01, 0x23, 0x13, 0xED}));
}

using Steps = std::map<int, RadioStep>;
// Maps a tick value to the step expected at that value, so a whole schedule can be one data
// column.
Q_DECLARE_METATYPE(Steps)

void tst_radio_channel::schedule_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Steps>("steps");
    // The modem programs at 20 and discards its answers at 15; a modem read only queries at 20; a
    // KD40 program requests at 29, and a KD40 read also collects the reply at 25.
    QTest::newRow("USB program") << "USB Radio" << "Program"
                                 << Steps{{20, RadioStep::ProgramModem}, {15, RadioStep::DiscardModemAnswers}};
    QTest::newRow("USB read") << "USB Radio" << "Read" << Steps{{20, RadioStep::QueryModem}};
    QTest::newRow("KD40 program") << "KD40 Radio" << "Program" << Steps{{29, RadioStep::RequestReceiver}};
    QTest::newRow("KD40 read") << "KD40 Radio" << "Read"
                               << Steps{{29, RadioStep::RequestReceiver}, {25, RadioStep::CollectReceiverReply}};
    // Any radio text but "KD40 Radio" is the modem; any Tag but "Program" reads.
    QTest::newRow("other radio text") << "kd40 radio" << "Program"
                                      << Steps{{20, RadioStep::ProgramModem}, {15, RadioStep::DiscardModemAnswers}};
    QTest::newRow("other tag") << "KD40 Radio" << ""
                               << Steps{{29, RadioStep::RequestReceiver}, {25, RadioStep::CollectReceiverReply}};
}

void tst_radio_channel::schedule()
{
    QFETCH(QString, radio);
    QFETCH(QString, tag);
    QFETCH(Steps, steps);
    Steps got;
    // Counts down from RadioSequenceSteps to 0 and keeps only values whose step is not None; the
    // comparison is of the whole map, so a step at any other value fails the row.
    for (int v = RadioSequenceSteps; v >= 0; --v) {
        const RadioStep step = radioStepAt(radioKindFromText(radio), radioOperationFromTag(tag), v);
        if (step != RadioStep::None)
            got[v] = step;
    }
    QVERIFY(got == steps);
}

QTEST_GUILESS_MAIN(tst_radio_channel)
#include "tst_radio_channel.moc"
