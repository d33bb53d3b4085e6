// Saving and opening on the main window: a failed save keeps the old file and
// says so; a bad file leaves the open program as it was and says why.
#include "model/program/grid_layout.h"
#include "model/program/program_file.h"
#include "model/program/program_grid.h"
#include "support/test_context.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/main/program_file_commands.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;

class tst_program_file_mends : public QObject {
    Q_OBJECT
private slots:
    void failedSaveKeepsOldFile();
    void saveThenOpenRoundTrip();
    void badFileLeavesProgramAsItWas();
    void lastSecondIsStoredInOneMoreSecond_data();
    void lastSecondIsStoredInOneMoreSecond();
    void longestProgramCannotStoreItsLastSecond_data();
    void longestProgramCannotStoreItsLastSecond();
};

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
static QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets the counts in the settings and the document first, then has the window create its grid and
// lays the grid out with the same numbers.
static ProgramGrid& openProgram(TestContext& t, int length, int targets)
{
    t.ctx().settings.NumTargets = std::int16_t(targets);
    t.ctx().doc.ProgramLength = std::int16_t(length);
    ProgramGrid& g = t.ctx().form1().createGrid();
    SetupGrid(g, length, false, targets, 0);
    return g;
}

void tst_program_file_mends::failedSaveKeepsOldFile()
{
    TestContext t;
    t.start();
    ProgramGrid& g = openProgram(t, 3, 2);
    g.setWord(1, 1, QStringLiteral("Foe"));
    // A name so long that no temporary file can be made beside it: the
    // save fails before the rename.
    const QString path = t.path(QString(250, u'p'));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old program");
    }
    // A named, changed document, so the save goes to this path and a failed save has state to
    // keep.
    t.ctx().doc.FileName = path;
    t.ctx().doc.FileTitle = QStringLiteral("x.qvn");
    t.ctx().doc.FileChanged = true;
    t.ctx().form1().setWindowTitle(QStringLiteral("KD40 Programer "));
    // The answer is queued before the save raises its one message.
    t.prompts().answerMessage(MsgResult::OK);

    QVERIFY(!SaveProgram(t.ctx()));
    // The old file keeps its bytes, the document stays changed and the window title is not
    // updated.
    QCOMPARE(readAll(path), QByteArray("old program"));
    QVERIFY(t.ctx().doc.FileChanged);
    QCOMPARE(t.ctx().form1().windowTitle(), QStringLiteral("KD40 Programer "));
    QCOMPARE(t.prompts().shown.size(), 1);
    QVERIFY(t.prompts().lastMessage().text.contains(path));
    // Only the long-named original is in the folder, so nothing temporary is left behind.
    QCOMPARE(QDir(t.dir()).entryList(QDir::Files).filter(QStringLiteral("pppp")).size(), 1);
}

void tst_program_file_mends::saveThenOpenRoundTrip()
{
    TestContext t;
    t.start();
    ProgramGrid& g = openProgram(t, 3, 2);
    g.setWord(2, 2, QStringLiteral("Edge"));
    g.setPauseRow(3);
    const QString path = t.path(QStringLiteral("a.qvn"));
    t.ctx().doc.FileName = path;
    t.ctx().doc.FileTitle = QStringLiteral("a.qvn");
    t.ctx().doc.FileChanged = true;
    // A successful save clears FileChanged and puts the file title into the window title.
    QVERIFY(SaveProgram(t.ctx()));
    QVERIFY(!t.ctx().doc.FileChanged);
    QCOMPARE(t.ctx().form1().windowTitle(), QStringLiteral("KD40 Programer - a.qvn"));

    // The settings are changed first, so that opening has to overwrite them from the file's
    // header.
    t.ctx().settings.NumTargets = 8;
    t.ctx().settings.UseGroups = true;
    // A selection from before has to be reset by opening.
    t.ctx().doc.SelectedRow[1] = 2;
    QVERIFY(OpenProgram(t.ctx(), path, QStringLiteral("a.qvn")));
    ProgramGrid* back = t.ctx().form1().programGrid();
    QVERIFY(back);
    QCOMPARE(t.ctx().settings.NumTargets, 2);
    QVERIFY(!t.ctx().settings.UseGroups);
    QCOMPARE(t.ctx().doc.ProgramLength, 3);
    QCOMPARE(t.ctx().doc.SelectedRow[1], 0);
    QVERIFY(t.ctx().doc.ProgramOpen);
    QVERIFY(t.ctx().form1().M_Run->isEnabled());
    QCOMPARE(back->text(2, 2), QStringLiteral("Edge"));
    // The pause row comes back merged.
    QVERIFY(back->rowMerged(3));
    QCOMPARE(t.prompts().shown.size(), 0);
}

void tst_program_file_mends::badFileLeavesProgramAsItWas()
{
    TestContext t;
    t.start();
    ProgramGrid& g = openProgram(t, 3, 2);
    g.setWord(1, 2, QStringLiteral("Down"));
    t.ctx().doc.FileName = t.path(QStringLiteral("mine.qvn"));
    t.ctx().doc.FileTitle = QStringLiteral("mine.qvn");
    t.ctx().doc.FileChanged = true;
    t.ctx().settings.GroupNum[1] = 7;

    const QString bad = t.path(QStringLiteral("bad.qvn"));
    {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Two group columns over 2 seconds call for 4 cells, but only one follows, so the read
        // ends early.
        f.write("\"Target\",2\r\n\"Groups\",2\r\n1,1\r\n2,2\r\n\"Seconds\",2\r\n\"Foe\"\r\n");
    }
    t.prompts().answerMessage(MsgResult::OK);
    QVERIFY(!OpenProgram(t.ctx(), bad, QStringLiteral("bad.qvn")));
    // The refused open keeps the same grid object and its cells, the target and group settings,
    // and the document's name and change state.
    QCOMPARE(t.ctx().form1().programGrid(), &g);
    QCOMPARE(g.text(1, 2), QStringLiteral("Down"));
    QCOMPARE(t.ctx().settings.NumTargets, 2);
    QCOMPARE(t.ctx().settings.GroupNum[1], 7);
    QVERIFY(!t.ctx().settings.UseGroups);
    QCOMPARE(t.ctx().doc.FileName, t.path(QStringLiteral("mine.qvn")));
    QVERIFY(t.ctx().doc.FileChanged);
    QVERIFY(t.ctx().form1().M_Send->isEnabled());
    const QString text = t.prompts().lastMessage().text;
    // The message names the file and the reader's problem.
    QVERIFY2(text.contains(bad) && text.contains(QStringLiteral("ends early")), qPrintable(text));

    // A missing file is refused the same way.
    t.prompts().answerMessage(MsgResult::OK);
    QVERIFY(!OpenProgram(t.ctx(), t.path(QStringLiteral("none.qvn")), QStringLiteral("none.qvn")));
    QCOMPARE(t.ctx().form1().programGrid(), &g);
    QVERIFY(t.prompts().lastMessage().text.contains(t.path(QStringLiteral("none.qvn"))));
}

void tst_program_file_mends::lastSecondIsStoredInOneMoreSecond_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("saved") << true;
    QTest::newRow("save fails") << false;
}

void tst_program_file_mends::lastSecondIsStoredInOneMoreSecond()
{
    QFETCH(bool, writable);
    TestContext t;
    t.start();
    ProgramGrid& g = openProgram(t, 3, 2);
    g.setWord(2, 1, QStringLiteral("Edge"));
    g.setWord(4, 2, QStringLiteral("Foe"));   // second 3, the last row
    const QString path = t.path(writable ? QStringLiteral("a.qvn") : QString(250, u'p'));
    t.ctx().doc.FileName = path;
    t.ctx().doc.FileTitle = QStringLiteral("a.qvn");
    t.ctx().doc.FileChanged = false;
    t.ctx().form1().setWindowTitle(QStringLiteral("KD40 Programer "));
    if (!writable) {
        // As above: no temporary file can be made beside this name.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        t.prompts().answerMessage(MsgResult::OK);
    }

    // A file stores seconds 0 to length minus 1, so an action in the last second makes the save
    // add one empty second. The length grows from 3 to 4 whether or not the write succeeds.
    QCOMPARE(SaveProgram(t.ctx()), writable);
    // One more, empty second, as "&Add Time" would give it.
    QCOMPARE(t.ctx().doc.ProgramLength, 4);
    QCOMPARE(g.rows(), 6);
    // The new row 5 is labelled second 4, and row 4 keeps its Foe.
    QCOMPARE(g.text(5, 0), QStringLiteral("4"));
    QCOMPARE(g.text(4, 2), QStringLiteral("Foe"));
    if (!writable) {
        // The longer program is an unsaved change like any length change.
        QVERIFY(t.ctx().doc.FileChanged);
        QCOMPARE(t.ctx().form1().windowTitle(), QStringLiteral("KD40 Programer "));
        QCOMPARE(t.prompts().shown.size(), 1);
        return;
    }
    QVERIFY(!t.ctx().doc.FileChanged);
    QCOMPARE(t.ctx().form1().windowTitle(), QStringLiteral("KD40 Programer - a.qvn"));
    // The file now covers seconds 0 to 3 and says Seconds 4.
    QVERIFY(readAll(path).contains("\"Seconds\",4\r\n"));

    QVERIFY(OpenProgram(t.ctx(), path, QStringLiteral("a.qvn")));
    ProgramGrid* back = t.ctx().form1().programGrid();
    QCOMPARE(t.ctx().doc.ProgramLength, 4);
    QCOMPARE(back->text(2, 1), QStringLiteral("Edge"));
    QCOMPARE(back->text(4, 2), QStringLiteral("Foe"));
    QCOMPARE(t.prompts().shown.size(), 0);

    // A program whose last row is empty keeps its length.
    QVERIFY(SaveProgram(t.ctx()));
    QCOMPARE(t.ctx().doc.ProgramLength, 4);
    QVERIFY(readAll(path).contains("\"Seconds\",4\r\n"));
}

void tst_program_file_mends::longestProgramCannotStoreItsLastSecond_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("save without it") << true;
    QTest::newRow("do not save") << false;
}

void tst_program_file_mends::longestProgramCannotStoreItsLastSecond()
{
    QFETCH(bool, yes);
    TestContext t;
    t.start();
    // 32765 is the longest length a file may hold, so this program cannot grow by a second.
    ProgramGrid& g = openProgram(t, 32765, 1);
    g.setWord(1, 1, QStringLiteral("Friend"));
    g.setWord(32766, 1, QStringLiteral("Down"));   // second 32765
    const QString path = t.path(QStringLiteral("long.qvn"));
    t.ctx().doc.FileName = path;
    t.ctx().doc.FileTitle = QStringLiteral("long.qvn");
    t.ctx().doc.FileChanged = true;
    t.ctx().form1().setWindowTitle(QStringLiteral("KD40 Programer "));
    // One Yes/No question decides whether to save without the last second.
    t.prompts().answerMessage(yes ? MsgResult::Yes : MsgResult::No);

    QCOMPARE(SaveProgram(t.ctx()), yes);
    QCOMPARE(t.prompts().shown.size(), 1);
    const MessageRequest& asked = t.prompts().lastMessage();
    QVERIFY2(asked.text.contains(QStringLiteral("second 32765")) && asked.text.contains(QStringLiteral("cannot be stored")),
             qPrintable(asked.text));
    QCOMPARE(asked.buttons, MsgButtons::YesNo);
    // Neither answer changes the length or the grid.
    QCOMPARE(t.ctx().doc.ProgramLength, 32765);
    QCOMPARE(g.text(32766, 1), QStringLiteral("Down"));
    // The grid still holds a second the file does not: it stays changed.
    QVERIFY(t.ctx().doc.FileChanged);
    if (yes) {
        // Yes writes the file and updates the window title, although the document stays changed.
        QCOMPARE(t.ctx().form1().windowTitle(), QStringLiteral("KD40 Programer - long.qvn"));
        const QByteArray bytes = readAll(path);
        QVERIFY(bytes.startsWith("\"Target\",1\r\n\"Groups\",\"0\"\r\n\"Seconds\",32765\r\n\"Friend\"\r\n"));
    } else {
        QCOMPARE(t.ctx().form1().windowTitle(), QStringLiteral("KD40 Programer "));
        // No writes nothing at all.
        QVERIFY(!QFile::exists(path));
    }
}

QTEST_MAIN(tst_program_file_mends)
#include "tst_program_file_mends.moc"
