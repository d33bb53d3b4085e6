// The transmitter's hit-score block on a scripted port and a manual clock:
// its texts in the hit-score table, a block that does not arrive, and the
// compacted listing the score grid shows.
#include "links/scores/hit_score_block.h"
#include "model/scores/score_listing.h"
#include "scores/score_test_files.h"
#include "support/scripted_serial_port.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// Each test builds its own Port, so the manual clock starts at zero and every table entry starts
// as "old"; an entry still reading "old" afterwards was never touched by the read.
struct Port {
    ManualClock clock;
    // The port takes the clock in its initializer, so clock has to be declared first: members are
    // built in declaration order.
    ScriptedSerialPort port{clock};
    HitScoreTable table;
    Port()
    {
        port.open();
        table.fill(QStringLiteral("old"));
    }
};

} // namespace

class tst_hit_score_block : public QObject {
    Q_OBJECT
private slots:
    void wholeBlockBecomesHexTexts_data();
    void wholeBlockBecomesHexTexts();
    void missingOrShortBlockKeepsTheScores_data();
    void missingOrShortBlockKeepsTheScores();
    void compactedListing_data();
    void compactedListing();
    void polledListingShowsEveryTarget();
};

void tst_hit_score_block::wholeBlockBecomesHexTexts_data()
{
    QTest::addColumn<int>("delayMs");   // of the block after the request
    // A block already arriving when the read starts is kept whole: the
    // reader does not empty the receive buffer after the request.
    QTest::newRow("at once") << 0;
    QTest::newRow("40 ms later") << 40;
}

void tst_hit_score_block::wholeBlockBecomesHexTexts()
{
    QFETCH(int, delayMs);
    Port p;
    // Table entry 0 takes the count byte as upper-case hex text without a leading zero, so 0x03
    // gives "3". Each listed target's entry gets its score the same way, so 0x25 gives "25" and
    // 0x05 gives "5".
    p.port.answer(HitScoreRequest(), block(0x03, {{5, 0x25}, {17, 0x05}, {120, 0x00}}),
                  std::chrono::milliseconds(delayMs));
    p.port.write(HitScoreRequest());
    QVERIFY(ReadHitScoreBlock(p.port, p.table));
    // Only the open and the request appear, with no buffer emptying after the write; that is why
    // the block sent at 0 ms is kept whole.
    QCOMPARE(p.port.operations(), QStringList({"open", "write 48 0d 0a"}));
    QCOMPARE(p.table[0], QStringLiteral("3"));
    QCOMPARE(p.table[5], QStringLiteral("25"));
    QCOMPARE(p.table[17], QStringLiteral("5"));
    QCOMPARE(p.table[120], QStringLiteral("0"));
    // Targets 1 to 200 that the block does not list read "FF", while entry 201 keeps "old", so the
    // read writes entries 0 to 200 and no further.
    QCOMPARE(p.table[1], QStringLiteral("FF"));
    QCOMPARE(p.table[200], QStringLiteral("FF"));
    QCOMPARE(p.table[201], QStringLiteral("old"));
    // The manual clock moved only until the block arrived: the read returns as soon as the whole
    // block is in, and does not wait out its limit.
    QCOMPARE(p.clock.elapsed(), std::chrono::milliseconds(delayMs));
}

void tst_hit_score_block::missingOrShortBlockKeepsTheScores_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("silent") << 0;
    QTest::newRow("one byte short") << HitScoreBlockLength - 1;
}

void tst_hit_score_block::missingOrShortBlockKeepsTheScores()
{
    QFETCH(int, length);
    Port p;
    // arrive delivers the bytes 10 ms in, with no request needed. left(0) sends nothing, and
    // left(HitScoreBlockLength - 1) sends all but the last byte.
    p.port.arrive(block(0x12, {{1, 0x10}}).left(length), 10ms);
    QVERIFY(!ReadHitScoreBlock(p.port, p.table));
    // A failed read still sets entry 0 to "0", while the target entries keep "old".
    QCOMPARE(p.table[0], QStringLiteral("0"));
    QCOMPARE(p.table[1], QStringLiteral("old"));
    // Both cases wait out the full 1.0 s limit before the read gives up.
    QCOMPARE(p.clock.elapsed(), 1000ms);
}

void tst_hit_score_block::compactedListing_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QStringList>("listed");   // "target=score", one grid row each
    QTest::newRow("three scores") << block(0x03, {{5, 0x25}, {17, 0x05}, {120, 0x99}})
                                  << QStringList({"5=25", "17=5", "120=99"});
    // The count byte 0x12 claims more scores than the one listed, yet only the listed target
    // appears: the rows follow the table, not the count.
    QTest::newRow("count above the listing") << block(0x12, {{1, 0x01}}) << QStringList({"1=1"});
    QTest::newRow("count below the listing") << block(0x01, {{2, 0x01}, {3, 0x02}}) << QStringList({"2=1", "3=2"});
    // Target 1's score 0x00 is still listed as "0"; only entries reading "FF" are left out.
    QTest::newRow("count 0 with scores") << block(0x00, {{1, 0x00}, {200, 0x42}}) << QStringList({"1=0", "200=42"});
    QTest::newRow("none listed") << block(0x05, {}) << QStringList();
}

void tst_hit_score_block::compactedListing()
{
    QFETCH(QByteArray, received);
    QFETCH(QStringList, listed);
    HitScoreTable table;
    storeHitScoreBlock(received, table);
    // The listing's first row is the grid header; each later row is {target, score} for one target
    // whose entry holds a score.
    const ScoreRows rows = qvn::compactedListing(table);
    QCOMPARE(rows.front(), scoreGridHeader());
    QStringList got;
    // Start at 1 so that the header row is skipped.
    for (size_t i = 1; i < rows.size(); ++i)
        got << rows[i][0] + u'=' + rows[i][1];
    QCOMPARE(got, listed);
}

void tst_hit_score_block::polledListingShowsEveryTarget()
{
    HitScoreTable table;
    table[3] = QStringLiteral("25");
    table[4] = QStringLiteral("0C");   // left by a transmitter download
    // polledListing gives a header row plus one row for each target from 1 to 4, each holding that
    // target's table text as it stands, so "0C" stays "0C".
    const ScoreRows rows = polledListing(table, 4);
    QCOMPARE(rows.size(), size_t(5));
    QCOMPARE(rows[3], (std::array<QString, 2>{QStringLiteral("3"), QStringLiteral("25")}));
    QCOMPARE(rows[4], (std::array<QString, 2>{QStringLiteral("4"), QStringLiteral("0C")}));
    // Target 1's entry was never set, so its score is an empty text rather than "FF".
    QCOMPARE(rows[1], (std::array<QString, 2>{QStringLiteral("1"), QString()}));
}

QTEST_MAIN(tst_hit_score_block)
#include "tst_hit_score_block.moc"
