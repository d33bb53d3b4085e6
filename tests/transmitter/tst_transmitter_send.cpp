// The program send against the simulated transmitter, byte for byte: request,
// pages with padding and checksums, acknowledgement waits, overwrite question,
// refusals and the abort byte, missing answers, programs that cannot be sent.
#include "links/serial/serial_exchange.h"
#include "links/transmitter/transmitter_transfer.h"
#include "sim/transmitter_sim.h"
#include "serial/serial_test_support.h"

#include <QFile>
#include "support/bytes.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// A code file whose item i is the byte i % 256 (written as the program writes
// items: quoted upper-case hexadecimal, CR LF).
QByteArray codeFileOf(int lines, QByteArray* data = nullptr)
{
    QByteArray file;
    for (int i = 0; i < lines; ++i) {
        const int v = (i * 7 + 1) % 256;
        file += '"' + QByteArray::number(v, 16).toUpper() + "\"\r\n";
        if (data)
            data->append(static_cast<char>(v));
    }
    return file;
}

QByteArray sum16(const QByteArray& b)
{
    // Adds the bytes as unsigned values and returns the total high byte first, matching the page
    // checksum. A 256-byte page sums to at most 65,280, so two bytes always hold the total.
    unsigned s = 0;
    for (char c : b)
        s += static_cast<unsigned char>(c);
    return bytes({int(s >> 8), int(s & 0xFF)});
}

// Each test builds its own fixture: a simulated transmitter plugged in at port 4, settings
// pointing at that port, and a code file path in the test's temporary directory.
struct SendFixture {
    WatchedTransmitter kdx;
    TestContext t;
    QString codeFile;
    // Counts calls of the failure callback handed to SendProgramToKDX. The tests see it called
    // once when the answer to the request is missing or short. It stays at 0 when the program is
    // refused before sending or the port cannot open.
    int failedShown = 0;

    SendFixture()
    {
        t.ctx().settings.ComPort = 4;
        plugIn(t, 4, kdx);
        codeFile = t.path(QStringLiteral("temp.kd40"));
    }
    void writeCode(const QByteArray& content)
    {
        QFile f(codeFile);
        // A failing open ends only this helper, after recording the test failure, so the file is
        // then not written.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    bool send(int programNumber)
    {
        return SendProgramToKDX(t.ctx(), programNumber, codeFile, [this] { ++failedShown; });
    }
    // What the device received, once it has settled.
    QByteArray wire()
    {
        return settledBytes(kdx);
    }
};

} // namespace

class tst_transmitter_send : public QObject {
    Q_OBJECT
private slots:
    // Every exchange kept to the transmitter's protocol.
    void cleanup() { verifyNoProtocolErrors(); }
    void pagesOnTheWire_data();
    void pagesOnTheWire();
    void lastAcknowledgementNeedsFiveCharacters();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void refusedPageAbortsAfterTheMessage();
    void missingAcknowledgementIsARefusal();
    void missingAnswerShowsFailureWindow();
    void shortAnswerIsMissing();
    void longAdvanceReachesTheDeviceInPieces();
    void unsendableProgramsWriteNothing_data();
    void unsendableProgramsWriteNothing();
    void closedPortThatCannotOpenWritesNothing();
    void opensAClosedPortItself();
    void pausesAfterOpeningThenEmptiesTheBuffers();
    void sendRightAfterADownloadKeepsItsClosingOne();
    void pacedDeviceTakesThreePages();
};

void tst_transmitter_send::pagesOnTheWire_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    // The rows sit on page boundaries: 254 items fill page 1 exactly, 256 and 510 need two pages,
    // and 512 needs three.
    QTest::newRow("empty") << 0 << 1;
    QTest::newRow("254") << 254 << 1;
    QTest::newRow("256") << 256 << 2;
    QTest::newRow("510") << 510 << 2;
    QTest::newRow("512") << 512 << 3;
}

void tst_transmitter_send::pagesOnTheWire()
{
    QFETCH(int, lines);
    QFETCH(int, pages);
    SendFixture f;
    QByteArray data;
    f.writeCode(codeFileOf(lines, &data));
    // The port is opened before the send here, unlike in the tests that leave the send to open it.
    QVERIFY(OpenComPort(f.t.ctx()));
    QVERIFY(f.send(7));

    QByteArray expected = bytes({0x53, 0x30, 0x37, 0x0D, 0x0A});
    // The first page is the header and then the first 254 items, zero-padded to 256 bytes and
    // followed by its two-byte sum. Each later page takes the next 256 items from offset 254 + (p
    // - 2) * 256 and is padded the same way. With 256 lines, page 2 holds items 254 and 255
    // followed by 254 zeros.
    QByteArray first = bytes({0x02, pages}) + data.left(254);
    first += QByteArray(256 - first.size(), '\0');
    expected += first + sum16(first);
    for (int p = 2; p <= pages; ++p) {
        QByteArray page = data.mid(254 + (p - 2) * 256, 256);
        page += QByteArray(256 - page.size(), '\0');
        expected += page + sum16(page);
    }
    QCOMPARE(f.wire(), expected);
    // An empty program still sends one page. Its sum is just the two header bytes, 0x02 + 0x01 =
    // 3.
    if (lines == 0)
        QCOMPARE(expected.mid(5 + 256, 2), bytes({0x00, 0x03}));
    QCOMPARE(f.kdx.lastSendPageCount(), pages);
    // The slot may hold padding past the program, so only its first lines bytes are compared.
    QCOMPARE(f.kdx.slot(7)->left(lines), data);
    QVERIFY(f.t.prompts().shown.isEmpty());
    QCOMPARE(f.failedShown, 0);
}

void tst_transmitter_send::lastAcknowledgementNeedsFiveCharacters()
{
    // Four characters after the last page are not an acknowledgement.
    SendFixture f;
    sim::TransmitterBehaviour b;
    // A 300-line program takes two pages. The device answers the last page with four characters
    // instead of five, so the send fails with the message and the wire ends with the abort byte.
    b.lastAckLength = 4;
    f.kdx.setBehaviour(b);
    f.writeCode(codeFileOf(300));
    QVERIFY(!f.send(2));
    QCOMPARE(f.t.prompts().messageTexts(), QStringList{QStringLiteral("Sending program failed try again")});
    QVERIFY(f.wire().endsWith('\xFF'));
}

void tst_transmitter_send::overwriteQuestion_data()
{
    QTest::addColumn<char>("answerChar");
    QTest::addColumn<int>("reply");   // MsgResult, or -1 for no question
    QTest::addColumn<bool>("sent");
    QTest::newRow("1, Yes") << '1' << int(MsgResult::Yes) << true;
    QTest::newRow("2, Yes") << '2' << int(MsgResult::Yes) << true;
    QTest::newRow("1, No") << '1' << int(MsgResult::No) << false;
    QTest::newRow("2, Cancel") << '2' << int(MsgResult::Cancel) << false;
    // Only the answers 1 and 2 lead to the question. With 0 or any other character the send goes
    // straight on without asking.
    QTest::newRow("empty slot") << '0' << -1 << true;
    QTest::newRow("other answer") << '7' << -1 << true;
}

void tst_transmitter_send::overwriteQuestion()
{
    QFETCH(char, answerChar);
    QFETCH(int, reply);
    QFETCH(bool, sent);
    SendFixture f;
    sim::TransmitterBehaviour b;
    b.slotFilledAnswer = answerChar;
    f.kdx.setBehaviour(b);
    f.kdx.setSlot(3, bytes({0xF3, 1}));
    f.writeCode("\"F2\"\r\n\"1\"\r\n");
    if (reply >= 0)
        f.t.prompts().answerMessage(MsgResult(reply));
    QCOMPARE(f.send(3), sent);
    if (reply >= 0) {
        QCOMPARE(f.t.prompts().shown.size(), 1);
        const MessageRequest& m = f.t.prompts().lastMessage();
        QCOMPARE(m.text, QStringLiteral("Over write current program in KDX?"));
        QCOMPARE(m.buttons, MsgButtons::YesNoCancel);
        QCOMPARE(m.icon, MsgIcon::None);
        QCOMPARE(m.title, QStringLiteral("Quorvane"));
    } else {
        QVERIFY(f.t.prompts().shown.isEmpty());
    }
    const QByteArray wire = f.wire();
    if (sent) {
        // The expected wire is the request followed by one 258-byte page, 256 bytes plus the sum,
        // for the two-item program.
        QCOMPARE(wire.size(), 5 + 258);
        QCOMPARE(f.kdx.slot(3)->left(2), bytes({0xF2, 1}));
    } else {
        // Declined: the abort byte and nothing else.
        QCOMPARE(wire, bytes({0x53, 0x30, 0x33, 0x0D, 0x0A, 0xFF}));
        QCOMPARE(f.kdx.slot(3)->left(2), bytes({0xF3, 1}));
        QVERIFY(f.kdx.lastSendAborted());
    }
}

void tst_transmitter_send::refusedPageAbortsAfterTheMessage()
{
    SendFixture f;
    sim::TransmitterBehaviour b;
    // The device refuses the first page of three, so the send stops there. The message comes
    // first, then the abort byte, and slot 5 is left empty.
    b.refusePage = 1;
    f.kdx.setBehaviour(b);
    f.writeCode(codeFileOf(600));   // three pages
    QVERIFY(!f.send(5));
    const MessageRequest& m = f.t.prompts().lastMessage();
    QCOMPARE(m.text, QStringLiteral("Sending program failed try again"));
    QCOMPARE(m.icon, MsgIcon::Information);
    QCOMPARE(m.buttons, MsgButtons::OK);
    const QByteArray wire = f.wire();
    QCOMPARE(wire.size(), 5 + 258 + 1);   // pages 2 and 3 are not sent
    QCOMPARE(wire.back(), '\xFF');
    QVERIFY(f.kdx.lastSendAborted());
    QVERIFY(!f.kdx.slot(5));
}

void tst_transmitter_send::missingAcknowledgementIsARefusal()
{
    SendFixture f;
    sim::TransmitterBehaviour b;
    // With no acknowledgement for page 2, the send waits out its limit of about one second and
    // then treats the silence as a refusal. Two pages and the abort byte reach the device.
    b.withholdAckPage = 2;
    f.kdx.setBehaviour(b);
    f.writeCode(codeFileOf(600));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!f.send(5));
    QVERIFY(timer.elapsed() >= 1000);
    QCOMPARE(f.t.prompts().messageTexts(), QStringList{QStringLiteral("Sending program failed try again")});
    const QByteArray wire = f.wire();
    QCOMPARE(wire.size(), 5 + 258 + 258 + 1);
    QCOMPARE(wire.back(), '\xFF');
}

void tst_transmitter_send::missingAnswerShowsFailureWindow()
{
    SendFixture f;
    sim::TransmitterBehaviour b;
    // A silent device never answers the request, so only the request's five bytes are written. The
    // failure callback runs once and no message is shown. The one-second wait plus the pause after
    // opening set the time window.
    b.silent = true;
    f.kdx.setBehaviour(b);
    f.writeCode(codeFileOf(10));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!f.send(1));
    const qint64 took = timer.elapsed();
    QVERIFY2(took >= 1000 && took < 1700, qPrintable(QString::number(took)));   // 0.1 s pause after opening
    QCOMPARE(f.failedShown, 1);
    QVERIFY(f.t.prompts().shown.isEmpty());
    QCOMPARE(f.wire(), QByteArray("S01\r\n"));
}

void tst_transmitter_send::shortAnswerIsMissing()
{
    SendFixture f;
    sim::TransmitterBehaviour b;
    // The answer to a send request is expected to be seven characters long. One character short
    // counts as no answer at all, with the same outcome as silence.
    b.shortBy = 1;   // 6 of 7 characters
    f.kdx.setBehaviour(b);
    f.writeCode(codeFileOf(10));
    QVERIFY(!f.send(1));
    QCOMPARE(f.failedShown, 1);
    QCOMPARE(f.wire(), QByteArray("S01\r\n"));
}

void tst_transmitter_send::longAdvanceReachesTheDeviceInPieces()
{
    SendFixture f;
    // The advance of 0x12C, 300 seconds, must arrive at the device as two records: 255 and 45.
    f.writeCode("\"F3\"\r\n\"1\"\r\n\"FD\"\r\n\"12C\"\r\n\"F2\"\r\n\"1\"\r\n");
    QVERIFY(f.send(4));
    QCOMPARE(f.kdx.slot(4)->left(8), bytes({0xF3, 1, 0xFD, 0xFF, 0xFD, 0x2D, 0xF2, 1}));
}

void tst_transmitter_send::unsendableProgramsWriteNothing_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("textPart");
    QTest::newRow("pause 256") << QByteArray("\"FE\"\r\n\"100\"\r\n") << QStringLiteral("more pauses");
    QByteArray huge;
    // 254 + 254 * 256 + 2 = 65,272 single-byte items, two more than 255 pages hold.
    for (int i = 0; i < 254 + 254 * 256 + 2; ++i)
        huge += "\"F3\"\r\n";
    QTest::newRow("256 pages") << huge << QStringLiteral("255 pages");
}

void tst_transmitter_send::unsendableProgramsWriteNothing()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, textPart);
    SendFixture f;
    f.writeCode(code);
    // These refusals come before anything is written. The tests expect one message naming the
    // reason, nothing on the wire and no failure callback.
    QVERIFY(!f.send(1));
    QCOMPARE(f.t.prompts().shown.size(), 1);
    QVERIFY(f.t.prompts().lastMessage().text.contains(textPart));
    QVERIFY(f.wire().isEmpty());
    QCOMPARE(f.failedShown, 0);
}

void tst_transmitter_send::closedPortThatCannotOpenWritesNothing()
{
    SendFixture f;
    f.writeCode(codeFileOf(10));
    // No device sits at port 4, so opening fails, and the port message is the only thing shown.
    leaveEmpty(f.t, 4);
    QVERIFY(!f.send(1));
    QCOMPARE(f.t.prompts().messageTexts(), QStringList{QStringLiteral("Comm Port 4 in use or invalid")});
    QCOMPARE(f.failedShown, 0);
    QVERIFY(f.wire().isEmpty());

    // A code file that cannot be read is a failure with its reason.
    SendFixture g;
    // g never writes its code file, so the path it sends from does not exist.
    QVERIFY(!g.send(1));
    QVERIFY(g.t.prompts().lastMessage().text.contains(QStringLiteral("cannot be read")));
    QVERIFY(g.wire().isEmpty());
}

void tst_transmitter_send::opensAClosedPortItself()
{
    SendFixture f;
    f.writeCode(codeFileOf(2));
    QVERIFY(!f.t.ctx().sharedPort().isOpen());
    QVERIFY(f.send(9));
    // The send must leave the port open, set to the program line's settings.
    QVERIFY(f.t.ctx().sharedPort().isOpen());   // and leaves it open
    QVERIFY(f.kdx.lastLineSettings().isProgramLine());
}

void tst_transmitter_send::pausesAfterOpeningThenEmptiesTheBuffers()
{
    // Opening empties both buffers; 0.1 s later, before the request, they are
    // emptied again, so that what the device said meanwhile is not read as
    // its answer.
    SendFixture f;
    f.writeCode(codeFileOf(2));
    QVERIFY(f.send(1));
    const std::vector<sim::Flush> flushes = f.kdx.flushes();
    // The request's time is that of the first byte the device received. The earliest flush comes
    // from opening the port.
    const sim::Clock::time_point request = f.kdx.received().front().at;
    QVERIFY(!flushes.empty());
    const sim::Clock::time_point opened = flushes.front().at;
    bool receive = false, send = false;
    for (const sim::Flush& e : flushes) {
        // 60 ms rather than 100: the device notes a flush when its thread gets to it.
        if (e.at - opened >= 60ms && e.at <= request) {
            receive = receive || e.receiveBuffer;
            send = send || e.sendBuffer;
        }
    }
    QVERIFY2(receive && send, "both buffers emptied after the pause, before the request");
}

void tst_transmitter_send::sendRightAfterADownloadKeepsItsClosingOne()
{
    // The download's closing "1" still waits in the send buffer (as in a USB
    // adapter) when the send empties that buffer: it must reach the device.
    SendFixture f;
    // The 20 ms write latency keeps written bytes waiting before the device gets them, so the
    // download's closing byte is still pending when the send begins.
    f.kdx.setWriteLatency(20ms);
    f.kdx.setSlot(2, bytes({0xF3, 1}));
    f.writeCode(codeFileOf(2));
    QVERIFY(OpenComPort(f.t.ctx()));
    QVERIFY(DownloadProgramFromKDX(f.t.ctx(), 2, 3).ok);
    QVERIFY(f.send(1));
    // The download request, its closing byte and the send's request must reach the device in that
    // order, and the device must have ended the download.
    QVERIFY(f.wire().startsWith("R02\r\n1S01\r\n"));
    QVERIFY(!f.kdx.downloadOpen());
}

void tst_transmitter_send::pacedDeviceTakesThreePages()
{
    // At 9600 baud each page spends about 0.27 s of the acknowledgement's
    // 1.0 s limit on the line; the send still goes through.
    SendFixture f;
    f.kdx.setPaced(true);
    QByteArray data;
    f.writeCode(codeFileOf(600, &data));
    QVERIFY(OpenComPort(f.t.ctx()));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(f.send(6));
    const qint64 took = timer.elapsed();
    QVERIFY2(took >= 820 && took < 1700, qPrintable(QString::number(took)));
    QCOMPARE(f.kdx.slot(6)->left(600), data);
    // The device saw its bytes at the line's pace.
    const auto in = f.kdx.received();
    // The device receives 5 request bytes and three 258-byte pages, 779 bytes in all. At about
    // 0.27 s per page, the three pages alone take about 0.8 s on the line, which sets the lower
    // bounds of 820 ms overall and 800 ms between the first and last byte received.
    QCOMPARE(in.size(), size_t(5 + 3 * 258));
    const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(in.back().at - in.front().at);
    QVERIFY(span.count() >= 800);
}

QTEST_MAIN(tst_transmitter_send)
#include "tst_transmitter_send.moc"
