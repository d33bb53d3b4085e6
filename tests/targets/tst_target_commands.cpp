// The target messages byte for byte: the two-byte commands, the hit-count
// request and the reading of its reply, the clear, and the RKL500 port strings.
#include "links/targets/target_commands.h"
#include "support/bytes.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;

using MaybeBytes = std::optional<QByteArray>;
// Registered so that QTest data columns can hold these types; an empty optional in a row means
// that nothing is sent, or that no count is read.
Q_DECLARE_METATYPE(MaybeBytes)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(qvn::Action)

class tst_target_commands : public QObject {
    Q_OBJECT
private slots:
    void targetCommand_data();
    void targetCommand();
    void allTargets_data();
    void allTargets();
    void hitCountRequestAndClear();
    void hitCountReply_data();
    void hitCountReply();
    void rkl500SingleOutput_data();
    void rkl500SingleOutput();
    void rkl500WholePorts_data();
    void rkl500WholePorts();
    void rkl500Initialisation();
};

// Each row pairs a state and a target with the two expected bytes: a state byte (Friend 0xF3, Foe
// 0xF2, Edge 0xF1, Down 0xF0), then the target number itself, so target 33 gives 0x21.
void tst_target_commands::targetCommand_data()
{
    QTest::addColumn<Action>("state");
    QTest::addColumn<int>("target");
    QTest::addColumn<MaybeBytes>("bytes");
    QTest::newRow("Friend 1") << Action::Friend << 1 << MaybeBytes(bytes({0xF3, 0x01}));
    QTest::newRow("Foe 10") << Action::Foe << 10 << MaybeBytes(bytes({0xF2, 0x0A}));
    QTest::newRow("Edge 33") << Action::Edge << 33 << MaybeBytes(bytes({0xF1, 0x21}));
    QTest::newRow("Down 200") << Action::Down << 200 << MaybeBytes(bytes({0xF0, 0xC8}));
    // No other address than a target number (or the all-targets one) goes out.
    QTest::newRow("target 0") << Action::Friend << 0 << MaybeBytes();
    // 201 is one past the highest target, 200. 231 is 0xE7, the address that the all-targets rows
    // use, so a single-target command must never produce it.
    QTest::newRow("target 201") << Action::Friend << 201 << MaybeBytes();
    QTest::newRow("target 231") << Action::Friend << 231 << MaybeBytes();
    QTest::newRow("negative") << Action::Friend << -1 << MaybeBytes();
    // Pause and an empty cell carry no state, so nothing goes out even with a valid target.
    QTest::newRow("pause") << Action::Pause << 5 << MaybeBytes();
    QTest::newRow("empty cell") << Action::None << 5 << MaybeBytes();
}

void tst_target_commands::targetCommand()
{
    QFETCH(Action, state);
    QFETCH(int, target);
    QFETCH(MaybeBytes, bytes);
    QCOMPARE(TargetCommand(state, target), bytes);
}

// The same state bytes as the single-target commands, with 0xE7 as the address; a pause again
// gives nothing.
void tst_target_commands::allTargets_data()
{
    QTest::addColumn<Action>("state");
    QTest::addColumn<MaybeBytes>("bytes");
    QTest::newRow("Friend") << Action::Friend << MaybeBytes(bytes({0xF3, 0xE7}));
    QTest::newRow("Foe") << Action::Foe << MaybeBytes(bytes({0xF2, 0xE7}));
    QTest::newRow("Edge") << Action::Edge << MaybeBytes(bytes({0xF1, 0xE7}));
    QTest::newRow("Down") << Action::Down << MaybeBytes(bytes({0xF0, 0xE7}));
    QTest::newRow("pause") << Action::Pause << MaybeBytes();
}

void tst_target_commands::allTargets()
{
    QFETCH(Action, state);
    QFETCH(MaybeBytes, bytes);
    QCOMPARE(TargetCommandForAll(state), bytes);
}

// The request is 0xFA followed by the target, bounded like the state commands: 1 and 200 give a
// request, 0 and 201 give nothing. The clear is one fixed message with the all-targets address.
void tst_target_commands::hitCountRequestAndClear()
{
    QCOMPARE(HitCountRequest(1), MaybeBytes(bytes({0xFA, 0x01})));
    QCOMPARE(HitCountRequest(200), MaybeBytes(bytes({0xFA, 0xC8})));
    QCOMPARE(HitCountRequest(0), MaybeBytes());
    QCOMPARE(HitCountRequest(201), MaybeBytes());
    QCOMPARE(ClearHitScores(), bytes({0xFB, 0xE7}));
}

// Only exactly two bytes starting with 0xEA give a count, and the second byte is read unsigned
// (0xFF is 255). A different first byte, an echoed request, or fewer or more bytes give none, so
// two replies run together are never read as one.
void tst_target_commands::hitCountReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<std::optional<int>>("count");
    QTest::newRow("7") << bytes({0xEA, 0x07}) << std::optional<int>(7);
    QTest::newRow("12") << bytes({0xEA, 0x0C}) << std::optional<int>(12);
    QTest::newRow("0") << bytes({0xEA, 0x00}) << std::optional<int>(0);
    QTest::newRow("255") << bytes({0xEA, 0xFF}) << std::optional<int>(255);
    QTest::newRow("other first byte") << bytes({0xEB, 0x07}) << std::optional<int>();
    QTest::newRow("request echoed") << bytes({0xFA, 0x07}) << std::optional<int>();
    QTest::newRow("one byte") << bytes({0xEA}) << std::optional<int>();
    QTest::newRow("nothing") << QByteArray() << std::optional<int>();
    QTest::newRow("two replies together") << bytes({0xEA, 0x07, 0xEA, 0x08}) << std::optional<int>();
    QTest::newRow("one byte too many") << bytes({0xEA, 0x07, 0x00}) << std::optional<int>();
}

void tst_target_commands::hitCountReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(std::optional<int>, count);
    QCOMPARE(parseHitCountReply(reply), count);
}

// From the rows, target t drives bit (t-1)%8 of port A+(t-1)/8: target 12 gives port B, bit 3.
// Friend and Foe use SET, Edge and Down use RES, and each string ends with a carriage return. Only
// targets 1 to 32 map to an output.
void tst_target_commands::rkl500SingleOutput_data()
{
    QTest::addColumn<Action>("state");
    QTest::addColumn<int>("target");
    QTest::addColumn<MaybeBytes>("text");
    QTest::newRow("1 Friend") << Action::Friend << 1 << MaybeBytes("SETPA0\r");
    QTest::newRow("8 Edge") << Action::Edge << 8 << MaybeBytes("RESPA7\r");
    QTest::newRow("9 Foe") << Action::Foe << 9 << MaybeBytes("SETPB0\r");
    QTest::newRow("12 Down") << Action::Down << 12 << MaybeBytes("RESPB3\r");
    QTest::newRow("17 Edge") << Action::Edge << 17 << MaybeBytes("RESPC0\r");
    QTest::newRow("24 Friend") << Action::Friend << 24 << MaybeBytes("SETPC7\r");
    QTest::newRow("25 Down") << Action::Down << 25 << MaybeBytes("RESPD0\r");
    QTest::newRow("32 Foe") << Action::Foe << 32 << MaybeBytes("SETPD7\r");
    QTest::newRow("33") << Action::Friend << 33 << MaybeBytes();
    QTest::newRow("200") << Action::Down << 200 << MaybeBytes();
    QTest::newRow("0") << Action::Friend << 0 << MaybeBytes();
    QTest::newRow("pause") << Action::Pause << 1 << MaybeBytes();
}

void tst_target_commands::rkl500SingleOutput()
{
    QFETCH(Action, state);
    QFETCH(int, target);
    QFETCH(MaybeBytes, text);
    QCOMPARE(RKL500PortCommand(state, target), text);
}

// The whole-port strings cover all four ports, setting every bit for Friend and Foe and clearing
// every bit for Edge and Down; a pause gives an empty list.
void tst_target_commands::rkl500WholePorts_data()
{
    QTest::addColumn<Action>("state");
    QTest::addColumn<QList<QByteArray>>("texts");
    const QList<QByteArray> set{"SPA11111111\r", "SPB11111111\r", "SPC11111111\r", "SPD11111111\r"};
    const QList<QByteArray> reset{"SPA00000000\r", "SPB00000000\r", "SPC00000000\r", "SPD00000000\r"};
    QTest::newRow("Friend") << Action::Friend << set;
    QTest::newRow("Foe") << Action::Foe << set;
    QTest::newRow("Edge") << Action::Edge << reset;
    QTest::newRow("Down") << Action::Down << reset;
    QTest::newRow("pause") << Action::Pause << QList<QByteArray>();
}

void tst_target_commands::rkl500WholePorts()
{
    QFETCH(Action, state);
    QFETCH(QList<QByteArray>, texts);
    QCOMPARE(RKL500WholePortCommands(state), texts);
}

void tst_target_commands::rkl500Initialisation()
{
    const QList<QByteArray> eight{"SPA00000000\r", "CPA00000000\r", "SPB00000000\r", "CPB00000000\r",
                                  "SPC00000000\r", "CPC00000000\r", "SPD00000000\r", "CPD0\r"};
    QCOMPARE(RKL500InitCommands(Rkl500Init::EightCommands), eight);
    // BlankLineFirst gives the same eight strings, preceded by a space and a carriage return.
    QCOMPARE(RKL500InitCommands(Rkl500Init::BlankLineFirst), QList<QByteArray>{bytes({0x20, 0x0D})} + eight);
}

QTEST_MAIN(tst_target_commands)
#include "tst_target_commands.moc"
