// The transmitter protocol on byte strings: requests, page counts, the send's
// records from a code file (split advances, refusals), acknowledgements, and
// the download's page parsing.
#include "links/transmitter/transmitter_protocol.h"

#include "support/bytes.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace qvn::kdx;

namespace {
QList<std::uint32_t> items(std::initializer_list<std::uint32_t> list)
{
    return QList<std::uint32_t>(list);
}
} // namespace

class tst_transmitter_protocol : public QObject {
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void pageCounts_data();
    void pageCounts();
    void acknowledgements_data();
    void acknowledgements();
    void codeFileItemsReadQuotedHex();
    void longAdvancesAreSplit_data();
    void longAdvancesAreSplit();
    void refusals();
    void pageCountFollowsSplitRecords();
    void hugeAdvancesAreRefusedWithoutBuildingThem();
    void emptyProgramPage();
    void downloadPagesCheckTheirSums();
};

void tst_transmitter_protocol::requests_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("S 7") << 'S' << 7 << bytes({0x53, 0x30, 0x37, 0x0D, 0x0A});
    QTest::newRow("S 10") << 'S' << 10 << bytes({0x53, 0x31, 0x30, 0x0D, 0x0A});
    // The row for 12 expects the same five bytes as the row for 10, so request numbers above 10
    // are expected to go out as 10.
    QTest::newRow("S typed 12") << 'S' << 12 << bytes({0x53, 0x31, 0x30, 0x0D, 0x0A});
    QTest::newRow("R 3") << 'R' << 3 << bytes({0x52, 0x30, 0x33, 0x0D, 0x0A});
    QTest::newRow("R 10") << 'R' << 10 << bytes({0x52, 0x31, 0x30, 0x0D, 0x0A});
    QTest::newRow("R 1") << 'R' << 1 << bytes({0x52, 0x30, 0x31, 0x0D, 0x0A});
}

void tst_transmitter_protocol::requests()
{
    QFETCH(char, letter);
    QFETCH(int, number);
    QFETCH(QByteArray, wire);
    QCOMPARE(transferRequest(letter, number), wire);
}

void tst_transmitter_protocol::pageCounts_data()
{
    QTest::addColumn<int>("dataBytes");
    QTest::addColumn<int>("pages");
    // A first page carries 254 data bytes after its two header bytes, and each further page
    // carries 256. So 254 bytes still take one page, 255 take two, 510 = 254 + 256 is the most for
    // two, and 254 + 254 * 256 is the most for 255 pages. Zero bytes still need one page.
    for (const auto& [l, n] : std::initializer_list<std::pair<int, int>>{
             {0, 1}, {2, 1}, {254, 1}, {255, 2}, {256, 2}, {510, 2}, {511, 3}, {512, 3}, {766, 3}, {767, 4},
             {254 + 254 * 256, 255}, {254 + 254 * 256 + 1, 256}})
        QTest::addRow("%d", l) << l << n;
}

void tst_transmitter_protocol::pageCounts()
{
    QFETCH(int, dataBytes);
    QFETCH(int, pages);
    QCOMPARE(pageCount(dataBytes), pages);
}

void tst_transmitter_protocol::acknowledgements_data()
{
    QTest::addColumn<QByteArray>("ack");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("9") << QByteArray("9") << true;
    QTest::newRow("5 chars") << QByteArray("2DONE") << true;
    // Only a leading digit from 1 to 9 accepts a page, whatever follows it, as the five-character
    // row shows. Zero, a letter, the character just past the digits and an empty reply are all
    // refusals.
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("letter") << QByteArray("A") << false;
    QTest::newRow(":") << QByteArray(":") << false;
    QTest::newRow("none") << QByteArray() << false;
}

void tst_transmitter_protocol::acknowledgements()
{
    QFETCH(QByteArray, ack);
    QFETCH(bool, accepted);
    QCOMPARE(pageAccepted(ack), accepted);
    // These checks run once per row. Only the answers 1 and 2, with or without text after them,
    // mean the slot already holds a program.
    QCOMPARE(slotHoldsProgram("1READY\r"), true);
    QCOMPARE(slotHoldsProgram("2"), true);
    QCOMPARE(slotHoldsProgram("3"), false);
    QCOMPARE(slotHoldsProgram("0"), false);
}

void tst_transmitter_protocol::codeFileItemsReadQuotedHex()
{
    // Each line is one quoted hexadecimal item. 12C reads as 300, wider than a byte, while xyz and
    // an empty pair of quotes read as 0 rather than being dropped. An empty file gives no items.
    const QByteArray file = "\"F3\"\r\n\"C8\"\r\n\"FD\"\r\n\"12C\"\r\n\"xyz\"\r\n\"\"\r\n";
    QCOMPARE(codeFileItems(file), items({0xF3, 0xC8, 0xFD, 0x12C, 0, 0}));
    QVERIFY(codeFileItems(QByteArray()).isEmpty());
}

void tst_transmitter_protocol::longAdvancesAreSplit_data()
{
    QTest::addColumn<std::uint32_t>("seconds");
    QTest::addColumn<QByteArray>("records");
    // An advance is split into records of at most 255 seconds. 256 becomes 255 + 1, 300 becomes
    // 255 + 45 (0x2D), and 600 becomes 255 + 255 + 90 (0x5A).
    QTest::newRow("255") << 255u << bytes({0xFD, 0xFF});
    QTest::newRow("256") << 256u << bytes({0xFD, 0xFF, 0xFD, 0x01});
    QTest::newRow("300") << 300u << bytes({0xFD, 0xFF, 0xFD, 0x2D});
    QTest::newRow("510") << 510u << bytes({0xFD, 0xFF, 0xFD, 0xFF});
    QTest::newRow("600") << 600u << bytes({0xFD, 0xFF, 0xFD, 0xFF, 0xFD, 0x5A});
}

void tst_transmitter_protocol::longAdvancesAreSplit()
{
    QFETCH(std::uint32_t, seconds);
    QFETCH(QByteArray, records);
    // The advance sits between two other records, so the expected bytes also show the split
    // records spliced in place with their neighbours unchanged.
    const SendData d = sendData(items({0xF3, 1, 0xFD, seconds, 0xF2, 1}));
    QCOMPARE(d.refusal, SendData::Refusal::None);
    QCOMPARE(d.bytes, bytes({0xF3, 1}) + records + bytes({0xF2, 1}));
}

void tst_transmitter_protocol::refusals()
{
    // A pause count of 255 is the largest accepted and 256 is refused. After 0xF3, any value of
    // 0x100 or more is refused as too large for a byte.
    QCOMPARE(sendData(items({0xFE, 255})).refusal, SendData::Refusal::None);
    QCOMPARE(sendData(items({0xFE, 256})).refusal, SendData::Refusal::TooManyPauses);
    QCOMPARE(sendData(items({0xF3, 0x100})).refusal, SendData::Refusal::ValueTooLarge);
    // 65,270 single-byte items fill exactly 255 pages. The two bytes appended below need a 256th
    // page and are refused.
    QList<std::uint32_t> longest(254 + 254 * 256, 0xF3);
    QCOMPARE(sendData(longest).pages, 255);
    QCOMPARE(sendData(longest).refusal, SendData::Refusal::None);
    longest << 0xF3 << 1;
    QCOMPARE(sendData(longest).refusal, SendData::Refusal::TooManyPages);
    QVERIFY(refusalText(SendData::Refusal::TooManyPauses).contains(QStringLiteral("more pauses")));
}

void tst_transmitter_protocol::pageCountFollowsSplitRecords()
{
    // 126 records fit page 1; one long advance turned into three records spills onto page 2.
    QList<std::uint32_t> it;
    for (int i = 0; i < 125; ++i)
        it << 0xF3 << 1;
    // 125 pairs make 250 bytes, and a 2-second advance adds 2 more, 252 in all, which fits the 254
    // of page 1. An advance of 600 seconds adds three records, 6 bytes, reaching 256 and spilling
    // onto page 2.
    QCOMPARE(sendData(it + items({0xFD, 2})).pages, 1);
    const SendData d = sendData(it + items({0xFD, 600}));
    QCOMPARE(d.bytes.size(), 256);
    QCOMPARE(d.pages, 2);
}

void tst_transmitter_protocol::hugeAdvancesAreRefusedWithoutBuildingThem()
{
    // 720 bytes of code file: forty advances of 0xFFFFFFFF seconds, which as
    // records of 255 seconds would fill 1.35 GB.
    QByteArray file;
    for (int i = 0; i < 40; ++i)
        file += "\"FD\"\r\n\"FFFFFFFF\"\r\n";
    // Each pair of lines is 6 + 12 = 18 characters, and 40 pairs make 720.
    QCOMPARE(file.size(), 720);
    const SendData d = sendData(codeFileItems(file));
    QCOMPARE(d.refusal, SendData::Refusal::TooManyPages);
    // The building stopped at the record that passed 255 pages.
    constexpr int MostBytes = FirstPageData + (MaxPages - 1) * PageData;
    // The size is two bytes past the capacity of MaxPages pages, exactly one record: the record
    // that crossed the limit.
    QCOMPARE(d.bytes.size(), MostBytes + 2);

    // A later fault of another kind is still the one reported, as when the
    // whole program is built.
    QCOMPARE(sendData(codeFileItems(file + "\"FE\"\r\n\"100\"\r\n")).refusal, SendData::Refusal::TooManyPauses);
    QCOMPARE(sendData(codeFileItems(file + "\"F3\"\r\n\"100\"\r\n")).refusal, SendData::Refusal::ValueTooLarge);
}

void tst_transmitter_protocol::emptyProgramPage()
{
    const SendPages p = sendPages(QByteArray(), 1);
    QCOMPARE(p.firstHeader, bytes({0x02, 0x01}));
    QCOMPARE(p.bodies.size(), size_t(1));
    QCOMPARE(p.bodies[0], QByteArray(254, '\0') + bytes({0x00, 0x03}));
}

void tst_transmitter_protocol::downloadPagesCheckTheirSums()
{
    // Byte 1 of the page header gives the page count, 4 here. Everything after the two header
    // bytes comes back as 254 bytes of records.
    QByteArray page(256, '\0');
    page[0] = 0x02;
    page[1] = 0x04;
    page[2] = static_cast<char>(0xF3);
    page[3] = 0x02;
    const QByteArray reply = QByteArray("1READY\r") + page + checksum(page);
    DownloadPage p = parseFirstReply(reply);
    QVERIFY(p.valid);
    QCOMPARE(p.pageCount, 4);
    QCOMPARE(p.records.size(), 254);
    QCOMPARE(p.records.left(2), bytes({0xF3, 0x02}));
    QByteArray spoilt = reply;
    // The reply is 7 + 256 + 2 = 265 bytes, so index 264 is the low checksum byte. Altering that
    // byte, or cutting it off, must make the first page invalid.
    spoilt[264] = static_cast<char>(spoilt[264] + 1);
    QVERIFY(!parseFirstReply(spoilt).valid);
    QVERIFY(!parseFirstReply(reply.left(264)).valid);
    // The largest sum, 256 * 255, still fits 16 bits: high byte first.
    const QByteArray further(256, static_cast<char>(0xFF));
    QCOMPARE(checksum(further), bytes({0xFF, 0x00}));
    // 256 * 255 = 65,280, which is 0xFF00. The same two bytes swapped must fail.
    QVERIFY(parseFurtherPage(further + bytes({0xFF, 0x00})).valid);
    QVERIFY(!parseFurtherPage(further + bytes({0x00, 0xFF})).valid);
}

QTEST_MAIN(tst_transmitter_protocol)
#include "tst_transmitter_protocol.moc"
