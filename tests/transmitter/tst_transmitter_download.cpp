// The download: the record processing that rebuilds a program, and the
// exchange with the simulated transmitter byte for byte (requests, the
// closing "1", skipped pages, failures).
#include "links/serial/serial_exchange.h"
#include "links/transmitter/transmitter_transfer.h"
#include "model/program/downloaded_program.h"
#include "sim/transmitter_sim.h"
#include "serial/serial_test_support.h"

#include "support/bytes.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// The column's words from row 1 down, "." for an empty cell.
QString column(const DownloadedProgram& p, int c)
{
    // Rows start at 1 because row 0 is the header; the last row is included, so a trailing empty
    // row shows as a final ".".
    QStringList words;
    for (int r = 1; r < p.rows(); ++r) {
        const QString w = actionWord(p.cell(r, c));
        words << (w.isEmpty() ? QStringLiteral(".") : w);
    }
    return words.join(u' ');
}

// One page then finish, which adds the closing empty row: the rows come to program length + 2.
DownloadedProgram built(int columns, const QByteArray& records)
{
    DownloadedProgram p(columns);
    p.addPage(records);
    p.finish();
    return p;
}

// The transmitter sits on COM2 and the port is opened before each test downloads.
struct DownloadFixture {
    WatchedTransmitter kdx;
    TestContext t;
    DownloadFixture()
    {
        t.ctx().settings.ComPort = 2;
        plugIn(t, 2, kdx);
        OpenComPort(t.ctx());
    }
    DownloadResult download(int number, int columns = 3)
    {
        // Three columns unless a test asks for another count.
        return DownloadProgramFromKDX(t.ctx(), number, columns);
    }
    QByteArray wire()
    {
        return settledBytes(kdx);
    }
};

} // namespace

class tst_transmitter_download : public QObject {
    Q_OBJECT
private slots:
    // Every exchange kept to the transmitter's protocol.
    void cleanup() { verifyNoProtocolErrors(); }
    // record processing
    void records_data();
    void records();
    void addedColumnsAndSkippedColumns();
    void pauseRowAddsTwoRows();
    void programLongerThanTheGridFails();
    // against the device
    void onePageProgram();
    void emptySlot();
    void endMarkerDoesNotStopTheRequests();
    void missingPagesAreAskedPastAndReported_data();
    void missingPagesAreAskedPastAndReported();
    void incompleteText_data();
    void incompleteText();
    void failingPortStopsTheDownloadAtOnce();
    void firstReplyFailures_data();
    void firstReplyFailures();
    void tooLongDownloadFailsWithMessage();
};

void tst_transmitter_download::records_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("cols");   // columns 1.. from row 1 down

    // Friend in column 2 only; rows 1 and 2 make a one-second program of 3 rows.
    QTest::newRow("F3 2 with 2 targets") << 2 << bytes({0xF3, 2}) << 1
                                         << QStringList{". .", "Friend ."};
    // F3 at 0 s, 3 s on, F2: the Friend carries down to the Foe; the last
    // row holds an action, so one empty row follows it.
    QTest::newRow("F3 FD F2") << 1 << bytes({0xF3, 1, 0xFD, 3, 0xF2, 1}) << 4
                              << QStringList{"Friend Friend Friend Foe ."};
    // Column 1's Friend carries into row 2 because a Foe follows it; column 2's Down has no later
    // action, so its rows 2 to 4 stay empty.
    QTest::newRow("no carry without a later action")
        << 2 << bytes({0xF3, 1, 0xF0, 2, 0xFD, 2, 0xF2, 1}) << 3
        << QStringList{"Friend Friend Foe .", "Down . . ."};
    // Edge in row 1, the pause in row 2, row 3 not carried, then 1 s on to Down in row 4: a length
    // of 4.
    QTest::newRow("carry from the last action, not across a pause")
        << 1 << bytes({0xF1, 1, 0xFE, 1, 0xFD, 1, 0xF0, 1}) << 4
        << QStringList{"Edge Pause . Down ."};
    // Advances alone make rows with nothing in them: 2 seconds, 3 rows under the header plus none
    // filled.
    QTest::newRow("advance only") << 1 << bytes({0xFD, 2}) << 2 << QStringList{". . ."};
    QTest::newRow("nothing") << 2 << QByteArray() << 1 << QStringList{". .", ". ."};
    // A record for column 0 (F2 0) ends the page: the FD 5 after it is never applied, so the
    // length stays 1.
    QTest::newRow("end marker stops the page")
        << 1 << bytes({0xF3, 1, 0xF2, 0, 0xFD, 5}) << 1 << QStringList{"Friend ."};
    // FE 0 is a pause, not an end: the pause takes row 2 and the Friend lands in row 3.
    QTest::newRow("pause ordinal 0 is no end marker")
        << 1 << bytes({0xFE, 0, 0xF3, 1}) << 3 << QStringList{". Pause Friend ."};
}

void tst_transmitter_download::records()
{
    QFETCH(int, columns);
    QFETCH(QByteArray, records);
    QFETCH(int, length);
    QFETCH(QStringList, cols);
    const DownloadedProgram p = built(columns, records);
    QVERIFY(p.fits());
    QCOMPARE(p.programLength(), length);
    QCOMPARE(p.rows(), length + 2);
    QCOMPARE(p.columns(), cols.size());
    for (int c = 1; c <= cols.size(); ++c)
        QCOMPARE(column(p, c), cols[c - 1]);
}

void tst_transmitter_download::addedColumnsAndSkippedColumns()
{
    // F3 names column 5 and F1 column 200; F2 201 adds nothing, since the column count stops at
    // 200.
    DownloadedProgram p = built(3, bytes({0xF3, 5, 0xF2, 201, 0xF1, 200}));
    QCOMPARE(p.columns(), 200);
    // The three given columns stay; the added columns begin at 4.
    QCOMPARE(p.firstAddedColumn(), 4);
    QCOMPARE(p.cell(1, 5), Action::Friend);
    QCOMPARE(p.cell(1, 200), Action::Edge);
    // Column 4 was added only to reach column 5 and holds no action.
    QCOMPARE(p.cell(1, 4), Action::None);
}

void tst_transmitter_download::pauseRowAddsTwoRows()
{
    // Current row 4 (three seconds on): rows 5 and 6 are added, 5 is the pause.
    DownloadedProgram p(3);
    p.addPage(bytes({0xFD, 3, 0xFE, 7}));
    // Three seconds on puts the current row at 4; the pause adds rows 5 and 6, which makes 7 rows
    // with the header.
    QCOMPARE(p.rows(), 7);
    QCOMPARE(p.pauseRows(), std::vector<int>{5});
    for (int c = 1; c <= 3; ++c)
        QCOMPARE(p.cell(5, c), Action::Pause);
    QCOMPARE(p.columns(), 3);   // no column for the ordinal
    // Pages add to the same program: the next record acts on row 6, the row after the pause.
    p.addPage(bytes({0xF0, 2}));
    QCOMPARE(p.cell(6, 2), Action::Down);
    p.finish();
    // finish adds the closing empty row, 7, which makes 8 rows and a length of 6.
    QCOMPARE(p.rows(), 8);
    QCOMPARE(p.programLength(), 6);
}

void tst_transmitter_download::programLongerThanTheGridFails()
{
    DownloadedProgram p(1);
    QByteArray page;
    // 128 advances of 255 s come to 32640 s.
    for (int i = 0; i < 128; ++i)
        page += bytes({0xFD, 255});   // 32640 s
    p.addPage(page);
    QVERIFY(p.fits());
    p.addPage(bytes({0xFD, 125}));   // second 32765: still fits
    QVERIFY(p.fits());
    // One second more, 32766, passes the limit.
    p.addPage(bytes({0xFD, 1}));
    QVERIFY(!p.fits());
}

void tst_transmitter_download::onePageProgram()
{
    DownloadFixture f;
    f.kdx.setSlot(3, bytes({0xF3, 1, 0xFD, 3, 0xF2, 1}));
    const DownloadResult r = f.download(3);
    QVERIFY(r.ok);
    QVERIFY(r.program);
    QCOMPARE(r.program->cell(4, 1), Action::Foe);
    // No "1" between pages, the closing "1" at the end.
    QCOMPARE(f.wire(), bytes({0x52, 0x30, 0x33, 0x0D, 0x0A, '1'}));
    QVERIFY(f.t.prompts().shown.isEmpty());
}

void tst_transmitter_download::emptySlot()
{
    DownloadFixture f;
    // Slot 10 was never filled in the simulated transmitter.
    const DownloadResult r = f.download(10);
    QVERIFY(r.ok);
    QVERIFY(!r.program);
    const MessageRequest& m = f.t.prompts().lastMessage();
    QCOMPARE(m.text, QStringLiteral("No program to download"));
    QCOMPARE(m.icon, MsgIcon::None);
    QCOMPARE(m.title, QStringLiteral("Quorvane"));
    // For an empty slot only the request goes out, with no closing "1".
    QCOMPARE(f.wire(), bytes({0x52, 0x31, 0x30, 0x0D, 0x0A}));
}

void tst_transmitter_download::endMarkerDoesNotStopTheRequests()
{
    DownloadFixture f;
    // Page 1 holds Friend, 1 s on, then the 0 0 end marker, padded out to the page's 254 bytes.
    QByteArray data = bytes({0xF3, 1, 0xFD, 1, 0, 0});
    data += QByteArray(254 - data.size(), '\0');
    data += bytes({0xF2, 2, 0xFD, 1});
    f.kdx.setSlot(1, data);   // two pages
    const DownloadResult r = f.download(1);
    QVERIFY(r.ok);
    // The end marker stops page 1's records, yet page 2 is still asked for: two pages, two "1"s.
    QCOMPARE(f.wire(), QByteArray("R01\r\n11"));
    // Page 2's records go on from row 2, where page 1's advance left off.
    QCOMPARE(r.program->cell(2, 2), Action::Foe);
    // Column 1's Friend is not carried into row 2: no later action in column 1 follows it.
    QCOMPARE(r.program->cell(2, 1), Action::None);
}

void tst_transmitter_download::missingPagesAreAskedPastAndReported_data()
{
    QTest::addColumn<int>("spoil");
    QTest::addColumn<int>("withhold");
    QTest::addColumn<QList<int>>("missing");
    QTest::newRow("all arrive") << 0 << 0 << QList<int>{};
    QTest::newRow("page 3 spoilt") << 3 << 0 << QList<int>{3};
    QTest::newRow("page 3 late") << 0 << 3 << QList<int>{3};
    // A spoilt page 4 and a withheld page 2 make two missing pages, listed in page order.
    QTest::newRow("pages 2 and 4") << 4 << 2 << QList<int>{2, 4};
}

void tst_transmitter_download::missingPagesAreAskedPastAndReported()
{
    QFETCH(int, spoil);
    QFETCH(int, withhold);
    QFETCH(QList<int>, missing);
    DownloadFixture f;
    // Four pages; each page's records act on a column of their own.
    QByteArray data(254 + 3 * 256, '\0');
    auto put = [&](int offset, int code, int col) {
        data[offset] = static_cast<char>(code);
        data[offset + 1] = static_cast<char>(col);
    };
    put(0, 0xF3, 1);
    put(254, 0xF2, 2);
    put(254 + 256, 0xF1, 3);
    put(254 + 512, 0xF0, 4);
    f.kdx.setSlot(6, data);
    sim::TransmitterBehaviour b;
    b.spoilPage = spoil;
    b.withholdPage = withhold;
    f.kdx.setBehaviour(b);
    const DownloadResult r = f.download(6);
    // Every page is asked for and the download closed; the grid keeps what arrived.
    QCOMPARE(f.wire(), QByteArray("R06\r\n1111"));
    QVERIFY(!f.kdx.downloadOpen());
    QVERIFY(r.ok);
    QCOMPARE(r.pageCount, 4);
    QCOMPARE(QList<int>(r.missingPages.begin(), r.missingPages.end()), missing);
    const Action words[] = {Action::Friend, Action::Foe, Action::Edge, Action::Down};
    for (int page = 1; page <= 4; ++page)
        QCOMPARE(r.program->cell(1, page), missing.contains(page) ? Action::None : words[page - 1]);
    QVERIFY(f.t.prompts().shown.isEmpty());   // the window tells, once the grid shows the program
}

void tst_transmitter_download::incompleteText_data()
{
    QTest::addColumn<QList<int>>("missing");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("text");
    const QString tail = QStringLiteral(" did not arrive from the KDX. The program in the grid is incomplete.");
    QTest::newRow("one") << QList<int>{3} << 4 << QStringLiteral("Page 3 of 4") + tail;
    QTest::newRow("two") << QList<int>{2, 4} << 4 << QStringLiteral("Pages 2 and 4 of 4") + tail;
    // Two pages are joined by "and"; from three on, commas come before the last "and".
    QTest::newRow("four") << QList<int>{3, 4, 5, 6} << 6 << QStringLiteral("Pages 3, 4, 5 and 6 of 6") + tail;
}

void tst_transmitter_download::incompleteText()
{
    QFETCH(QList<int>, missing);
    QFETCH(int, pages);
    QFETCH(QString, text);
    QCOMPARE(downloadIncompleteText(std::vector<int>(missing.begin(), missing.end()), pages), text);
}

void tst_transmitter_download::failingPortStopsTheDownloadAtOnce()
{
    // Pulled out when asked for page 3 of 6: nothing more is asked of a port
    // that fails, and pages 3 to 6 are missing.
    DownloadFixture f;
    // 254 + 5 * 256 bytes make six pages; only pages 1 and 2 carry records.
    QByteArray data(254 + 5 * 256, '\0');
    data[0] = char(0xF3);
    data[1] = 1;
    data[254] = char(0xF2);
    data[255] = 2;
    f.kdx.setSlot(5, data);
    sim::TransmitterBehaviour b;
    b.unplugAtPage = 3;
    f.kdx.setBehaviour(b);
    QElapsedTimer timer;
    timer.start();
    const DownloadResult r = f.download(5);
    const qint64 took = timer.elapsed();
    QVERIFY2(took < 1800, qPrintable(QString::number(took)));   // at most page 3's wait
    QVERIFY(r.ok);
    QCOMPARE(r.missingPages, (std::vector<int>{3, 4, 5, 6}));
    QCOMPARE(r.program->cell(1, 1), Action::Friend);
    QCOMPARE(r.program->cell(1, 2), Action::Foe);
    // Only the "1"s for pages 1 and 2 reached the transmitter; nothing followed the unplugging.
    QCOMPARE(f.kdx.receivedBytes(), QByteArray("R05\r\n11"));
}

void tst_transmitter_download::firstReplyFailures_data()
{
    QTest::addColumn<int>("kind");
    // kind picks one fault on the first reply: 0 no answer, 1 one byte short, 2 page 1 spoilt, 3
    // answered 1100 ms late.
    QTest::newRow("silent") << 0;
    QTest::newRow("short") << 1;
    QTest::newRow("bad checksum") << 2;
    QTest::newRow("late") << 3;
}

void tst_transmitter_download::firstReplyFailures()
{
    QFETCH(int, kind);
    DownloadFixture f;
    f.kdx.setSlot(2, bytes({0xF3, 1}));
    sim::TransmitterBehaviour b;
    b.silent = kind == 0;
    b.shortBy = kind == 1 ? 1 : 0;
    b.spoilPage = kind == 2 ? 1 : 0;
    b.late = kind == 3 ? 1100ms : 0ms;
    f.kdx.setBehaviour(b);
    QElapsedTimer timer;
    timer.start();
    const DownloadResult r = f.download(2);
    const qint64 took = timer.elapsed();
    QVERIFY(!r.ok);
    QVERIFY(!r.reasonShown);
    QVERIFY(!r.program);
    QVERIFY(f.t.prompts().shown.isEmpty());
    QCOMPARE(f.wire(), QByteArray("R02\r\n"));   // nothing more
    // Every kind except the bad checksum takes about a second, the first reply's wait; the bad
    // checksum fails as soon as the reply has come in.
    if (kind != 2)
        QVERIFY2(took >= 1000 && took < 1500, qPrintable(QString::number(took)));
}

void tst_transmitter_download::tooLongDownloadFailsWithMessage()
{
    // Page 1 fits, page 2 passes 32765 seconds, page 3 is asked for and left out.
    DownloadFixture f;
    QByteArray data;
    // Same layout as in the commands test: page 1 has 127 advances (32385 s), page 2 passes 32765
    // s, and page 3 holds one advance.
    for (int i = 0; i < 127 + 128 + 1; ++i)
        data += bytes({0xFD, 255});
    f.kdx.setSlot(8, data);
    const DownloadResult r = f.download(8);
    QVERIFY(!r.ok);
    // Unlike the first-reply failures, this failure shows its own message.
    QVERIFY(r.reasonShown);
    QVERIFY(!r.program);
    QCOMPARE(f.t.prompts().messageTexts(), QStringList{downloadTooLongText()});
    QCOMPARE(f.wire(), QByteArray("R08\r\n111"));
    QVERIFY(!f.kdx.downloadOpen());
}

QTEST_MAIN(tst_transmitter_download)
#include "tst_transmitter_download.moc"
