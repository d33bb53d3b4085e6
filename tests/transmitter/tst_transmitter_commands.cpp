// Transmitter > Send and Download through the main window, the windows and
// the simulated transmitter: what the operator sees, what the device
// receives, what the grid holds afterwards.
#include "windows/main/form1.h"
#include "model/program/grid_layout.h"
#include "model/program/program_codes.h"
#include "model/program/program_grid.h"
#include "windows/transmitter/frm_program_number.h"
#include "windows/transmitter/frm_transfer_progress.h"
#include "links/serial/serial_exchange.h"
#include "links/transmitter/transmitter_protocol.h"
#include "links/transmitter/transmitter_transfer.h"
#include "sim/transmitter_sim.h"
#include "serial/serial_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include "support/bytes.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// Main window, transmitter on COM1, the code file's folder in the test's folder.
struct TransferFixture {
    // The simulated transmitter that plugIn attaches to port 1; wire() reads back what it
    // received.
    WatchedTransmitter kdx;
    TestContext t;
    // act types this into the program number window before pressing OK, so by default every
    // transfer names program 1.
    QString typedNumber = QStringLiteral("1");
    // When set, act presses Cancel in the program number window instead of typing a number.
    bool cancelNumber = false;
    // How long act leaves the failure window open before OK; while it waits, events keep turning,
    // so a transfer that ran again would show up on the wire.
    int holdFailedMs = 0;
    bool closeProgress = false;   // the operator closes the progress window at once
    QStringList windows;   // titles of the modal windows, in order
    // The TMP value from before the fixture; the destructor restores it, even after a test has
    // redirected TMP again.
    QByteArray oldTmp;

    // Two targets and no groups unless a test asks otherwise; port 1 here matches the port the
    // simulated transmitter is plugged into.
    explicit TransferFixture(int targets = 2, bool groups = false, int numGroups = 0)
    {
        oldTmp = qgetenv("TMP");
        // Pointed at the test's folder before any command runs; sendWithoutCodeFile later points
        // it at a folder that does not exist.
        qputenv("TMP", t.dir().toLocal8Bit());
        Settings& s = t.ctx().settings;
        s.ComPort = 1;
        s.NumTargets = static_cast<std::int16_t>(targets);
        s.UseGroups = groups;
        s.NumGroups = static_cast<std::int16_t>(numGroups);
        s.RadioKDX = true;
        plugIn(t, 1, kdx);
        // Every modal window the code opens goes through act, and act's return, the dialog's own
        // result, is handed back through the hook.
        t.ctx().modalHook = [this](QDialog& d) { return act(d); };
    }
    ~TransferFixture() { qputenv("TMP", oldTmp); }

    int act(QDialog& d)
    {
        // The title is noted before anything is pressed, so a cancelled window is still counted in
        // `windows`.
        windows << d.windowTitle();
        if (auto* n = qobject_cast<frmProgramNumber*>(&d)) {
            if (cancelNumber) {
                n->CancelButton->click();
            } else {
                n->Text1->setText(typedNumber);
                n->OKButton->click();
            }
        } else if (auto* f = qobject_cast<frmFailed*>(&d)) {
            if (holdFailedMs)
                QTest::qWait(holdFailedMs);   // the modal window keeps events turning
            f->OKButton->click();
        } else if (auto* p = qobject_cast<TransferProgressWindow*>(&d)) {
            if (closeProgress) {
                p->show();   // as exec() shows it
                p->close();
                QTest::qWait(700);   // past the first tick: it must not run the job
                return d.result();
            }
            // qWaitFor keeps events turning, so the window's timer can run the transfer; after 20
            // s the test goes on and fails on its own comparisons.
            if (!QTest::qWaitFor([p] { return p->finished(); }, 20000))
                qWarning("transfer window did not finish");
        }
        return d.result();
    }

    Form1& main() { return t.ctx().form1(); }

    // An open program of `length` seconds with the given cells.
    ProgramGrid& openProgram(int length)
    {
        // For a length of 3 the grid comes out with 5 rows, header row 0 and rows 1 to 4, as
        // progressWindowClosedBeforeItsJob checks.
        t.ctx().doc.ProgramLength = static_cast<std::int16_t>(length);
        ProgramGrid& g = main().createGrid();
        const Settings& s = t.ctx().settings;
        SetupGrid(g, length, s.UseGroups, s.NumTargets, s.NumGroups);
        return g;
    }
    // Tests compare this pointer with an earlier grid to tell whether a download replaced the open
    // program or kept it.
    ProgramGrid* grid() { return main().programGrid(); }
    QByteArray wire()
    {
        return settledBytes(kdx);
    }
};

} // namespace

class tst_transmitter_commands : public QObject {
    Q_OBJECT
private slots:
    // Every exchange kept to the transmitter's protocol.
    void cleanup() { verifyNoProtocolErrors(); }
    void sendSucceeds();
    void sendCancelledSendsNothing();
    void sendWithoutAnswerRunsOnce();
    void sendWithoutPort();
    void progressWindowClosedBeforeItsJob();
    void sendWithoutCodeFile();
    void downloadRebuildsTheGrid();
    void downloadAddsColumnsAndPauseRows();
    void downloadedProgramSendsTheSameRecords();
    void downloadWithAMissingPageKeepsTheRestAndSaysSo();
    void downloadFailureLeavesEmptyProgramAndRunsOnce();
    void downloadOfEmptySlot();
    void downloadWithoutPort();
    void downloadTooLong();
    void downloadAsksTheSaveQuestion();
    void downloadedProgramIsSavedOnlyThroughTheDialog();
    void kdSetupClosesTheSharedPort();
};

void tst_transmitter_commands::sendSucceeds()
{
    TransferFixture f;
    ProgramGrid& g = f.openProgram(3);
    // The Friend sits in row 1 (second 0) and the Foe in row 4 (second 3), so the slot should read
    // F3 1, then an advance FD 3, then F2 1.
    g.setWord(1, 1, QStringLiteral("Friend"));
    g.setWord(4, 1, QStringLiteral("Foe"));
    f.typedNumber = QStringLiteral("7");
    f.main().M_Send_Click();
    // Only the number window and the progress window open; no failure window appears.
    QCOMPARE(f.windows, (QStringList{"Send", "Sending"}));
    // Tag holds "True" after a transfer that succeeded and "False" after one that failed.
    QCOMPARE(f.main().Tag, QStringLiteral("True"));
    const MessageRequest& m = f.t.prompts().lastMessage();
    QCOMPARE(m.text, QStringLiteral("Program 7 sent successful"));
    QCOMPARE(m.title, QStringLiteral("Successful"));
    QCOMPARE(m.icon, MsgIcon::None);
    QCOMPARE(f.kdx.slot(7)->left(8), bytes({0xF3, 1, 0xFD, 3, 0xF2, 1, 0, 0}));
    // The request names the slot in two digits, "S07", ahead of the program's bytes.
    QVERIFY(f.wire().startsWith("S07\r\n\x02\x01"));
}

void tst_transmitter_commands::sendCancelledSendsNothing()
{
    TransferFixture f;
    f.openProgram(3);
    f.cancelNumber = true;
    // A marker value, so that any write to Tag by a cancelled Send would show.
    f.main().Tag = QStringLiteral("x");
    f.main().M_Send_Click();
    QCOMPARE(f.windows, QStringList{"Send"});
    // The cancelled number is not taken: ProgramNumber stays at its starting 0.
    QCOMPARE(f.main().ProgramNumber, 0);
    QCOMPARE(f.main().Tag, QStringLiteral("x"));
    QVERIFY(f.t.prompts().shown.isEmpty());
    QVERIFY(f.t.ctx().sharedPort().isOpen());   // Send opened it before asking
    QVERIFY(f.wire().isEmpty());
}

void tst_transmitter_commands::sendWithoutAnswerRunsOnce()
{
    TransferFixture f;
    f.openProgram(2);
    sim::TransmitterBehaviour b;
    b.silent = true;
    // The transmitter never answers, so the send can only end in the failure window.
    f.kdx.setBehaviour(b);
    // The failure window is kept open past the sending window's ticks; a single "S01" request on
    // the wire shows the job did not run a second time meanwhile.
    f.holdFailedMs = 1300;   // more than two ticks of the sending window
    f.main().M_Send_Click();
    QCOMPARE(f.windows, (QStringList{"Send", "Sending", "Communication Failed"}));
    QCOMPARE(f.main().Tag, QStringLiteral("False"));
    QVERIFY(f.t.prompts().shown.isEmpty());   // no success message
    QCOMPARE(f.wire(), QByteArray("S01\r\n"));
}

void tst_transmitter_commands::sendWithoutPort()
{
    TransferFixture f;
    f.openProgram(2);
    // With port 1 left empty, opening it fails, as the two messages below show.
    leaveEmpty(f.t, 1);
    f.main().M_Send_Click();
    QCOMPARE(f.main().Tag, QStringLiteral("False"));
    // Send's own opening and the send's each tell; nothing else is shown.
    QCOMPARE(f.t.prompts().messageTexts(), (QStringList{"Comm Port 1 in use or invalid",
                                                        "Comm Port 1 in use or invalid"}));
    // The progress window still opens: its job is where the second port message comes from.
    QCOMPARE(f.windows, (QStringList{"Send", "Sending"}));
    QVERIFY(f.wire().isEmpty());
}

void tst_transmitter_commands::progressWindowClosedBeforeItsJob()
{
    // Closed before its first tick, a progress window cancels its transfer:
    // no success is reported for a send that never happened, and a download
    // leaves the open program as it was.
    TransferFixture f;
    ProgramGrid& g = f.openProgram(3);
    g.setWord(1, 1, QStringLiteral("Friend"));
    f.closeProgress = true;
    f.main().M_Send_Click();
    // The closed progress window reports failure, and no success message follows.
    QCOMPARE(f.windows, (QStringList{"Send", "Sending"}));
    QCOMPARE(f.main().Tag, QStringLiteral("False"));
    QVERIFY(f.t.prompts().shown.isEmpty());

    f.kdx.setSlot(3, bytes({0xF2, 2}));
    f.main().M_Download_Click();
    QCOMPARE(f.main().Tag, QStringLiteral("False"));
    // The download leaves the same grid object in place with its 5 rows and its Friend.
    QCOMPARE(f.grid(), &g);
    QCOMPARE(g.rows(), 5);
    QCOMPARE(g.text(1, 1), QStringLiteral("Friend"));
    QVERIFY(f.wire().isEmpty());
}

void tst_transmitter_commands::sendWithoutCodeFile()
{
    TransferFixture f;
    f.openProgram(2);
    // The code file's folder now does not exist, so writing the program fails before anything
    // reaches the port.
    qputenv("TMP", (f.t.dir() + QStringLiteral("/missing/folder")).toLocal8Bit());
    f.main().M_Send_Click();
    QCOMPARE(f.main().Tag, QStringLiteral("False"));
    // Exactly one message is shown, the write failure, and no port message follows.
    QCOMPARE(f.t.prompts().shown.size(), 1);
    QVERIFY(f.t.prompts().lastMessage().text.startsWith(QStringLiteral("The program could not be written")));
    QVERIFY(f.wire().isEmpty());
}

void tst_transmitter_commands::downloadRebuildsTheGrid()
{
    TransferFixture f;
    // Slot 3 holds Friend in column 1 at second 0, an advance of 3 seconds, then Foe in column 1.
    f.kdx.setSlot(3, bytes({0xF3, 1, 0xFD, 3, 0xF2, 1}));
    f.typedNumber = QStringLiteral("3");
    f.main().M_Download_Click();
    QCOMPARE(f.windows, (QStringList{"Download", "Downloading"}));
    QCOMPARE(f.main().Tag, QStringLiteral("True"));
    QVERIFY(f.t.prompts().shown.isEmpty());
    // A downloaded program counts as open, so Send is enabled for it.
    QVERIFY(f.t.ctx().doc.ProgramOpen);
    QVERIFY(f.main().M_Send->isEnabled());
    ProgramGrid& g = *f.grid();
    // The Foe's row is followed by one empty row: length = rows - 2.
    QCOMPARE(g.rows(), 6);
    QCOMPARE(g.cols(), 3);
    QCOMPARE(f.t.ctx().doc.ProgramLength, 4);
    const QStringList words{"Friend", "Friend", "Friend", "Foe", ""};
    for (int r = 1; r <= 5; ++r) {
        // Column 0 numbers the seconds: row r shows r - 1.
        QCOMPARE(g.text(r, 0), QString::number(r - 1));
        QCOMPARE(g.text(r, 1), words[r - 1]);
        QCOMPARE(g.text(r, 2), QString());
    }
    // Rows 2 and 3 carry the Friend down to the Foe, and the carried cells take the Friend colour
    // too.
    QCOMPARE(g.backColor(2, 1), gridcolor::Friend);
    QCOMPARE(g.backColor(4, 1), gridcolor::Foe);
    QCOMPARE(g.text(0, 1), QStringLiteral("Target # 1"));
    // After the request comes one "1", the closing one, for this one-page program.
    QCOMPARE(f.wire(), QByteArray("R03\r\n1"));
}

void tst_transmitter_commands::downloadAddsColumnsAndPauseRows()
{
    // With 0 targets and 3 groups, the program starts with the group columns 1 to 3.
    TransferFixture f(0, true, 3);   // a program by 3 groups
    // Edge in column 2, 3 seconds on, a pause with ordinal 1, then Down in column 5, which is past
    // the three group columns.
    f.kdx.setSlot(1, bytes({0xF1, 2, 0xFD, 3, 0xFE, 1, 0xF0, 5}));
    f.main().M_Download_Click();
    ProgramGrid& g = *f.grid();
    // Column 5 forces two added target columns, 4 and 5, beside the groups, which makes 6 columns
    // with column 0.
    QCOMPARE(g.cols(), 6);
    QCOMPARE(g.text(0, 3), QStringLiteral("Groups # 3"));
    QCOMPARE(g.text(0, 4), QStringLiteral("Target # 4"));
    QCOMPARE(g.text(0, 5), QStringLiteral("Target # 5"));
    // Current row 4 when the pause came: row 5 is the pause, row 6 goes on.
    for (int c = 1; c <= 3; ++c) {
        QCOMPARE(g.text(5, c), QStringLiteral("Pause"));
        QCOMPARE(g.backColor(5, c), gridcolor::Black);
        QCOMPARE(g.foreColor(5, c), gridcolor::White);
    }
    QVERIFY(g.rowMerged(5));
    QCOMPARE(g.mergeCells(), ProgramGrid::MergeMode::RestrictRows);
    QCOMPARE(g.text(6, 5), QStringLiteral("Down"));
    // The pause row takes a second of its own: it is labelled 4, and the row after it is labelled
    // 5.
    QCOMPARE(g.text(5, 0), QStringLiteral("4"));
    QCOMPARE(g.text(6, 0), QStringLiteral("5"));
    QCOMPARE(g.text(2, 2), QString());   // no later action in column 2: nothing carried
    QCOMPARE(f.t.ctx().doc.ProgramLength, g.rows() - 2);
}

void tst_transmitter_commands::downloadedProgramSendsTheSameRecords()
{
    // Three targets, so every column these records name already exists.
    TransferFixture f(3);
    // (A pause does not come back as it went: the download puts the pause row
    // one second after the current row, and the code file writes that second.)
    const QByteArray records = bytes({0xF3, 1, 0xF0, 3, 0xFD, 2, 0xF2, 1, 0xF3, 2, 0xF1, 3,
                                      0xFD, 0xFF, 0xFD, 0x2D, 0xF0, 1});
    f.kdx.setSlot(4, records);
    f.typedNumber = QStringLiteral("4");
    f.main().M_Download_Click();
    ProgramGrid& g = *f.grid();
    // Saving keeps every action: the last row, which a file does not store, is empty.
    for (int c = 1; c < g.cols(); ++c)
        QCOMPARE(g.text(g.rows() - 1, c), QString());
    // The grid goes back through the code file bytes and the send encoding, which should rebuild
    // the downloaded records byte for byte.
    const kdx::SendData again = kdx::sendData(kdx::codeFileItems(programCodeBytes(g)));
    QCOMPARE(again.bytes, records);
}

void tst_transmitter_commands::downloadWithAMissingPageKeepsTheRestAndSaysSo()
{
    TransferFixture f;
    // The first page holds 254 bytes and every later page 256, so 254 + 2 * 256 bytes is three
    // pages.
    QByteArray data(254 + 2 * 256, '\0');   // three pages
    data[0] = char(0xF3);
    data[1] = 1;
    data[254] = char(0xF2);
    data[255] = 2;
    // Page 3's Down in column 1 also falls at second 0, because no advance comes before it; it
    // replaces page 1's Friend in row 1.
    data[254 + 256] = char(0xF0);
    data[254 + 257] = 1;
    f.kdx.setSlot(5, data);
    sim::TransmitterBehaviour b;
    // Page 2 is withheld, so its Foe in column 2 never arrives.
    b.withholdPage = 2;
    f.kdx.setBehaviour(b);
    f.typedNumber = QStringLiteral("5");
    f.main().M_Download_Click();
    // Not a failed transfer: the grid holds what arrived, the operator is told what did not.
    QCOMPARE(f.windows, (QStringList{"Download", "Downloading"}));
    QCOMPARE(f.main().Tag, QStringLiteral("True"));
    QCOMPARE(f.t.prompts().shown.size(), 1);
    const MessageRequest& m = f.t.prompts().lastMessage();
    QCOMPARE(m.text, QStringLiteral("Page 2 of 3 did not arrive from the KDX. The program in the grid is incomplete."));
    QCOMPARE(m.icon, MsgIcon::Warning);
    QCOMPARE(m.title, QStringLiteral("Quorvane"));
    ProgramGrid& g = *f.grid();
    QCOMPARE(g.text(1, 1), QStringLiteral("Down"));
    // The cell page 2 would have set stays empty.
    QCOMPARE(g.text(1, 2), QString());
    // One "1" goes out for each of the three pages, the withheld page included, and the download
    // is then closed.
    QCOMPARE(f.wire(), QByteArray("R05\r\n111"));
    QVERIFY(!f.kdx.downloadOpen());
}

void tst_transmitter_commands::downloadFailureLeavesEmptyProgramAndRunsOnce()
{
    TransferFixture f;
    // An open program with a Foe in it, to show that a failed download does not keep it.
    ProgramGrid& old = f.openProgram(10);
    old.setWord(1, 1, QStringLiteral("Foe"));
    f.kdx.setSlot(2, bytes({0xF3, 1}));
    sim::TransmitterBehaviour b;
    b.silent = true;
    f.kdx.setBehaviour(b);
    f.holdFailedMs = 1300;
    f.typedNumber = QStringLiteral("2");
    f.main().M_Download_Click();
    QCOMPARE(f.windows, (QStringList{"Download", "Downloading", "Communication Failed"}));
    QCOMPARE(f.main().Tag, QStringLiteral("False"));
    ProgramGrid& g = *f.grid();
    // What is left is an empty program of one second: 3 rows, with nothing in row 1.
    QCOMPARE(g.rows(), 3);
    QCOMPARE(g.text(1, 1), QString());
    QCOMPARE(f.t.ctx().doc.ProgramLength, 1);
    // Only the request went out; holding the failure window open for 1300 ms brought no second
    // request.
    QCOMPARE(f.wire(), QByteArray("R02\r\n"));
}

void tst_transmitter_commands::downloadOfEmptySlot()
{
    TransferFixture f;
    f.typedNumber = QStringLiteral("12");   // the request names slot 10
    f.main().M_Download_Click();
    // An empty slot is not a failure: Tag reads "True" and a message says there was nothing to
    // download.
    QCOMPARE(f.main().Tag, QStringLiteral("True"));
    QCOMPARE(f.t.prompts().messageTexts(), QStringList{"No program to download"});
    QCOMPARE(f.windows, (QStringList{"Download", "Downloading"}));
    // The grid holds an empty program of one second.
    QCOMPARE(f.grid()->rows(), 3);
    QCOMPARE(f.t.ctx().doc.ProgramLength, 1);
    QCOMPARE(f.wire(), QByteArray("R10\r\n"));
}

void tst_transmitter_commands::downloadWithoutPort()
{
    TransferFixture f;
    leaveEmpty(f.t, 1);
    f.main().M_Download_Click();
    QCOMPARE(f.main().Tag, QStringLiteral("False"));
    // Unlike Send, which reports the port twice, Download reports it once.
    QCOMPARE(f.t.prompts().messageTexts(), QStringList{"Comm Port 1 in use or invalid"});
    QCOMPARE(f.windows, (QStringList{"Download", "Downloading"}));
    QCOMPARE(f.grid()->rows(), 3);
    QVERIFY(f.wire().isEmpty());
}

void tst_transmitter_commands::downloadTooLong()
{
    // Too long from page 2 of 3 on: page 3 is still asked for and the
    // download closed, also when the closing "1" waits in the send buffer
    // while the window empties it.
    TransferFixture f;
    // The delay keeps each "1" in the send buffer for a while, which is the case the comment above
    // names.
    f.kdx.setWriteLatency(40ms);
    QByteArray data;
    // 127 advances fill page 1 (32385 s), 128 fill page 2 and pass 32765 s, and one more advance
    // makes page 3.
    for (int i = 0; i < 127 + 128 + 1; ++i)
        data += bytes({0xFD, 0xFF});
    f.kdx.setSlot(1, data);
    f.main().M_Download_Click();
    // All three pages are still asked for, and the download is closed.
    QCOMPARE(f.wire(), QByteArray("R01\r\n111"));
    QVERIFY(!f.kdx.downloadOpen());
    QCOMPARE(f.main().Tag, QStringLiteral("False"));
    QCOMPARE(f.t.prompts().messageTexts(),
             QStringList{"The program in the KDX is too long for the editor: it runs longer than 32765 "
                         "seconds. The grid stays empty."});
    QCOMPARE(f.t.prompts().lastMessage().icon, MsgIcon::Warning);
    QCOMPARE(f.windows, (QStringList{"Download", "Downloading"}));   // no failure window
    QCOMPARE(f.grid()->rows(), 3);
    QCOMPARE(f.t.ctx().doc.ProgramLength, 1);
}

void tst_transmitter_commands::downloadAsksTheSaveQuestion()
{
    TransferFixture f;
    ProgramGrid& g = f.openProgram(5);
    g.setWord(1, 1, QStringLiteral("Edge"));
    // A changed file makes Download ask the save question before anything else.
    f.t.ctx().doc.FileChanged = true;
    f.kdx.setSlot(1, bytes({0xF3, 2}));
    // Cancel stops the download before any window opens or any byte goes out.
    f.t.prompts().answerMessage(MsgResult::Cancel);
    f.main().M_Download_Click();
    const MessageRequest& m = f.t.prompts().lastMessage();
    QCOMPARE(m.text, QStringLiteral("File is Changed do you want to save?"));
    QCOMPARE(m.buttons, MsgButtons::YesNoCancel);
    QVERIFY(f.windows.isEmpty());
    // The open program is untouched by the cancelled question.
    QCOMPARE(f.grid()->text(1, 1), QStringLiteral("Edge"));
    QVERIFY(f.wire().isEmpty());

    // Yes with a cancelled save dialog keeps the program as it is.
    f.t.prompts().answerMessage(MsgResult::Yes);
    f.t.prompts().cancelFile();
    f.main().M_Download_Click();
    QVERIFY(f.windows.isEmpty());
    QCOMPARE(f.grid()->text(1, 1), QStringLiteral("Edge"));

    // Yes and a file: saved, then downloaded.
    const QString file = f.t.path(QStringLiteral("kept.qvn"));
    f.t.prompts().answerMessage(MsgResult::Yes);
    f.t.prompts().answerFile(file);
    f.main().M_Download_Click();
    QVERIFY(QFile::exists(file));
    QCOMPARE(f.windows, (QStringList{"Download", "Downloading"}));
    // Slot 1 holds F3 2, so the Friend lands in column 2 of the downloaded program.
    QCOMPARE(f.grid()->text(1, 2), QStringLiteral("Friend"));

    f.windows.clear();
    // Marked changed again so that the question comes back; a downloaded program itself leaves
    // FileChanged false.
    f.t.ctx().doc.FileChanged = true;
    f.t.prompts().answerMessage(MsgResult::No);
    f.main().M_Download_Click();
    QCOMPARE(f.windows, (QStringList{"Download", "Downloading"}));
    QCOMPARE(f.grid()->text(1, 2), QStringLiteral("Friend"));
    // Answered No, the program is not saved, and the download replaces the Edge with the slot's
    // Friend.
    QCOMPARE(f.grid()->text(1, 1), QString());
}

void tst_transmitter_commands::downloadedProgramIsSavedOnlyThroughTheDialog()
{
    TransferFixture f;
    const QString old = f.t.path(QStringLiteral("old.qvn"));
    const QByteArray oldBytes = "\"Target\",2\r\n\"Groups\",\"0\"\r\n\"Seconds\",1\r\n\"Edge\"\r\n\"\"\r\n";
    {
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(oldBytes);
    }
    f.t.prompts().answerFile(old);
    f.main().M_Open_Click();
    // The title names the opened file.
    QCOMPARE(f.main().windowTitle(), QStringLiteral("KD40 Programer - old.qvn"));

    // The downloaded program is not the file's: it has no file name.
    f.kdx.setSlot(2, bytes({0xF3, 2}));
    f.typedNumber = QStringLiteral("2");
    f.main().M_Download_Click();
    QCOMPARE(f.grid()->text(1, 2), QStringLiteral("Friend"));
    QCOMPARE(f.main().windowTitle(), QStringLiteral("KD40 Programer "));
    // The downloaded program carries no file name and no pending change, so Save has to ask where
    // to write it.
    QVERIFY(f.t.ctx().doc.FileName.isEmpty());
    QVERIFY(!f.t.ctx().doc.FileChanged);

    // Save asks where; cancelled, nothing is written.
    const int filesBefore = f.t.prompts().shown.size();
    f.t.prompts().cancelFile();
    f.main().M_Save_Click();
    QCOMPARE(f.t.prompts().shown.size(), filesBefore + 1);
    // The last file prompt was a save prompt; the earlier answer for old.qvn is not reused.
    QVERIFY(f.t.prompts().lastFile().save);
    QFile file(old);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The cancelled save left the opened file exactly as it was written.
    QCOMPARE(file.readAll(), oldBytes);
    file.close();
    QCOMPARE(f.main().windowTitle(), QStringLiteral("KD40 Programer "));

    // Saved where the operator says.
    const QString fresh = f.t.path(QStringLiteral("fresh.qvn"));
    f.t.prompts().answerFile(fresh);
    f.main().M_Save_Click();
    QCOMPARE(f.main().windowTitle(), QStringLiteral("KD40 Programer - fresh.qvn"));
    QVERIFY(QFile::exists(fresh));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Saving to fresh.qvn did not touch old.qvn either.
    QCOMPARE(file.readAll(), oldBytes);
}

void tst_transmitter_commands::kdSetupClosesTheSharedPort()
{
    TransferFixture f;
    // The shared port is opened first, so the check below shows KD setup closing it.
    QVERIFY(OpenComPort(f.t.ctx()));
    f.main().M_KD_SETUP_Click();
    QVERIFY(!f.t.ctx().sharedPort().isOpen());
}

QTEST_MAIN(tst_transmitter_commands)
#include "tst_transmitter_commands.moc"
