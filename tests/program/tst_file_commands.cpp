// The File commands with their save question, dialogs and captions, and the
// close box asking as Exit does.
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"
#include "support/test_context.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/main/program_file_commands.h"
#include "windows/main/program_grid_view.h"
#include "windows/main/program_setup.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

// Each test gets a fresh TestContext; modalHook answers the Program Setup dialog from setupLength,
// while the message and file prompts are answered from the answers queued on t->prompts() before
// each command.
class tst_file_commands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void questionAnswers_data();
    void questionAnswers();
    void newThenCancelLeavesNoProgram();
    void newThenLength();
    void closeNoResetsLengthAndName();
    void openYesSavesToItsFileThenAsks();
    void saveAndSaveAsDialogs();
    void saveAsksBeforeReplacingTheCompletedFile_data();
    void saveAsksBeforeReplacingTheCompletedFile();
    void closeBoxAsksAsExitDoes_data();
    void closeBoxAsksAsExitDoes();
    void saveWithoutProgram();

private:
    Form1& form() { return t->ctx().form1(); }
    DocumentState& doc() { return t->ctx().doc; }
    void openEdited();
    QByteArray fileText(const QString& name);

    std::unique_ptr<TestContext> t;
    // Counts the Program Setup dialogs shown since init, so a test can tell whether New went on to
    // ask for a length.
    int setupShown = 0;
    QString setupLength;   // typed into Program Setup before OK; empty: Cancel
    QString setupOffered;  // the length the dialog showed
};

// The save dialog that the save question opens lists two filters with the program files second, so
// filterIndex 2; Save, Save As and Open list only the program files, index 1.
const QString questionFilter = QStringLiteral("All Files (*.*)|*.*|Quorvane(*.qvn)|*.qvn");
const QString programFilter = QStringLiteral("Quorvane(*.qvn)|*.qvn");

void tst_file_commands::init()
{
    t = std::make_unique<TestContext>();
    t->start();
    // Two target columns: the saved file begins with "Target",2, and the grid New builds has 3
    // columns counting column 0.
    t->ctx().settings.NumTargets = 2;
    setupShown = 0;
    setupLength.clear();
    // Any dialog other than dialogs::Settings is rejected at once; Settings is counted, its
    // offered length recorded, then cancelled or given setupLength and accepted, and its result
    // returned as the dialog's outcome.
    t->ctx().modalHook = [this](QDialog& d) {
        auto* s = qobject_cast<dialogs::Settings*>(&d);
        if (!s)
            return int(QDialog::Rejected);
        ++setupShown;
        setupOffered = s->Text1->text();
        if (setupLength.isEmpty()) {
            s->CancelButton->click();
        } else {
            s->Text1->setText(setupLength);
            s->OKButton->click();
        }
        return s->result();
    };
}

void tst_file_commands::cleanup()
{
    t.reset();
}

// A 5-second, 2-column program with Friend at (1, 1), marked changed, under the caption of
// old.qvn, so a test can tell whether a command replaced the caption.
void tst_file_commands::openEdited()
{
    doc().ProgramLength = 5;
    SetupGrid(form().createGrid(), 5, false, 2, 0);
    form().programGrid()->setWord(1, 1, QStringLiteral("Friend"));
    doc().FileChanged = true;
    form().setWindowTitle(QStringLiteral("KD40 Programer - old.qvn"));
}

QByteArray tst_file_commands::fileText(const QString& name)
{
    // A missing or unreadable file reads as empty, which is how the tests tell that nothing was
    // saved.
    QFile f(t->path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// For each command: the answer to the question, whether the save dialog is
// cancelled, and whether the program is still open afterwards with its edits.
void tst_file_commands::questionAnswers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cancelDialog");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("ended");

    const int yes = int(MsgResult::Yes), no = int(MsgResult::No), cancel = int(MsgResult::Cancel);
    // Cancel keeps the program whatever the command; Exit keeps it open after Yes or No as well
    // and only sets programEnded, while New and Close drop it unless the save dialog is cancelled.
    QTest::newRow("New Cancel") << "New" << cancel << false << true << false << false;
    QTest::newRow("New Yes, dialog cancelled") << "New" << yes << true << true << false << false;
    QTest::newRow("New Yes") << "New" << yes << false << false << true << false;
    QTest::newRow("New No") << "New" << no << false << false << false << false;
    QTest::newRow("Close Cancel") << "Close" << cancel << false << true << false << false;
    QTest::newRow("Close Yes, dialog cancelled") << "Close" << yes << true << true << false << false;
    QTest::newRow("Close Yes") << "Close" << yes << false << false << true << false;
    QTest::newRow("Close No") << "Close" << no << false << false << false << false;
    QTest::newRow("Exit Cancel") << "Exit" << cancel << false << true << false << false;
    QTest::newRow("Exit Yes, dialog cancelled") << "Exit" << yes << true << true << false << false;
    QTest::newRow("Exit Yes") << "Exit" << yes << false << true << true << true;
    QTest::newRow("Exit No") << "Exit" << no << false << true << false << true;
}

void tst_file_commands::questionAnswers()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, cancelDialog);
    QFETCH(bool, stillOpen);
    QFETCH(bool, saved);
    QFETCH(bool, ended);

    openEdited();
    // The program already has a file name, yet Yes still opens the save dialog, which is answered
    // with new.qvn.
    doc().FileName = t->path(QStringLiteral("old.qvn"));
    t->prompts().answerMessage(MsgResult(answer));
    if (cancelDialog)
        t->prompts().cancelFile();
    else
        t->prompts().answerFile(t->path(QStringLiteral("new.qvn")));

    if (command == QStringLiteral("New"))
        form().M_New->trigger();
    else if (command == QStringLiteral("Close"))
        form().M_Close->trigger();
    else
        form().M_Exit->trigger();

    // The save question is always the first prompt, whatever the command.
    const MessageRequest& q = t->prompts().shown.first().message;
    QCOMPARE(q.text, QStringLiteral("File is Changed do you want to save?"));
    QCOMPARE(q.title, QStringLiteral("Quorvane"));
    QCOMPARE(q.buttons, MsgButtons::YesNoCancel);
    QCOMPARE(q.icon, MsgIcon::None);
    if (answer == int(MsgResult::Yes)) {
        // The dialog is shown even though the program has a file name.
        QCOMPARE(t->prompts().shown.size(), 2);
        const FileRequest& f = t->prompts().lastFile();
        QVERIFY(f.save);
        QCOMPARE(f.filter, questionFilter);
        QCOMPARE(f.filterIndex, 2);
    } else {
        QCOMPARE(t->prompts().shown.size(), 1);
    }
    QCOMPARE(doc().ProgramOpen, stillOpen);
    // The grid and the Run command exist only while a program is open.
    QCOMPARE(form().programGrid() != nullptr, stillOpen);
    QCOMPARE(form().M_Run->isEnabled(), stillOpen);
    // The check reads new.qvn, the name the dialog returned, not the program's own old.qvn.
    QCOMPARE(!fileText(QStringLiteral("new.qvn")).isEmpty(), saved);
    QCOMPARE(t->ctx().programEnded, ended);
    if (stillOpen && !saved)
        QVERIFY(doc().FileChanged);
    // After New drops the program, Program Setup is shown once and, with setupLength empty,
    // cancelled.
    if (command == QStringLiteral("New") && !stillOpen)
        QCOMPARE(setupShown, 1);
}

void tst_file_commands::newThenCancelLeavesNoProgram()
{
    // A name is set beforehand to show that cancelling Program Setup clears it.
    doc().FileName = QStringLiteral("x");
    form().M_New->trigger();
    QCOMPARE(setupShown, 1);
    // 30 is the length offered when no program has set one; the caption keeps a trailing space
    // when there is no file name.
    QCOMPARE(setupOffered, QStringLiteral("30"));
    QVERIFY(!doc().ProgramOpen);
    QVERIFY(!form().M_Time->isEnabled());
    QVERIFY(!form().M_Run->isEnabled());
    QVERIFY(!form().M_Send->isEnabled());
    QCOMPARE(form().windowTitle(), QStringLiteral("KD40 Programer "));
    QVERIFY(doc().FileName.isEmpty());
}

void tst_file_commands::newThenLength()
{
    setupLength = QStringLiteral("45");
    form().M_New->trigger();
    QVERIFY(doc().ProgramOpen);
    QCOMPARE(doc().ProgramLength, 45);
    // A length of 45 gives 47 rows, seconds 0 to 45 plus the row below.
    QCOMPARE(form().programGrid()->rows(), 47);
    QCOMPARE(form().programGrid()->cols(), 3);
    QVERIFY(form().M_Time->isEnabled() && form().M_Run->isEnabled() && form().M_Send->isEnabled());
    QVERIFY(!doc().FileChanged);
    QVERIFY(form().grdInfo->isVisible());
}

void tst_file_commands::closeNoResetsLengthAndName()
{
    openEdited();
    doc().FileName = t->path(QStringLiteral("old.qvn"));
    t->prompts().answerMessage(MsgResult::No);
    form().M_Close->trigger();
    QVERIFY(!doc().ProgramOpen);
    // No resets the length to 30, which New offers again, yet leaves the caption as it was.
    QCOMPARE(doc().ProgramLength, 30);
    QVERIFY(doc().FileName.isEmpty());
    QVERIFY(!doc().FileChanged);
    QCOMPARE(form().windowTitle(), QStringLiteral("KD40 Programer - old.qvn"));   // unchanged
    form().M_New->trigger();
    QCOMPARE(setupOffered, QStringLiteral("30"));
}

void tst_file_commands::openYesSavesToItsFileThenAsks()
{
    openEdited();
    doc().FileName = t->path(QStringLiteral("mine.qvn"));
    doc().FileTitle = QStringLiteral("mine.qvn");
    t->prompts().answerMessage(MsgResult::Yes);
    // Yes saves to the program's own file without a dialog, so the only other prompt is the
    // cancelled open dialog.
    t->prompts().cancelFile();   // the open dialog
    form().M_Open->trigger();
    QCOMPARE(t->prompts().shown.size(), 2);
    const FileRequest& f = t->prompts().lastFile();
    QVERIFY(!f.save);
    QCOMPARE(f.filter, programFilter);
    QCOMPARE(f.filterIndex, 1);
    // The saved text starts with the target count line, ended by CR LF.
    QVERIFY(fileText(QStringLiteral("mine.qvn")).startsWith("\"Target\",2\r\n"));
    QVERIFY(!doc().FileChanged);
    QCOMPARE(form().windowTitle(), QStringLiteral("KD40 Programer - mine.qvn"));

    // Now open it back (no question: nothing changed).
    t->prompts().answerFile(t->path(QStringLiteral("mine.qvn")));
    form().M_Open->trigger();
    QCOMPARE(t->prompts().shown.size(), 3);
    QCOMPARE(form().programGrid()->text(1, 1), QStringLiteral("Friend"));
}

void tst_file_commands::saveAndSaveAsDialogs()
{
    openEdited();
    doc().FileName.clear();
    t->prompts().cancelFile();
    // Without a file name Save shows the dialog; cancelling keeps the edits unsaved.
    form().M_Save->trigger();   // no name yet: the dialog; cancelled
    QCOMPARE(t->prompts().shown.size(), 1);
    QCOMPARE(t->prompts().lastFile().filter, programFilter);
    QVERIFY(t->prompts().lastFile().save);
    QVERIFY(doc().FileChanged);

    t->prompts().answerFile(t->path(QStringLiteral("a.qvn")));
    form().M_Save->trigger();
    QCOMPARE(doc().FileName, t->path(QStringLiteral("a.qvn")));
    QCOMPARE(doc().FileTitle, QStringLiteral("a.qvn"));
    QCOMPARE(form().windowTitle(), QStringLiteral("KD40 Programer - a.qvn"));
    QVERIFY(!doc().FileChanged);

    doc().FileChanged = true;
    // With a name Save writes at once, shown by the prompt count staying at 2.
    form().M_Save->trigger();   // a name: no dialog
    QCOMPARE(t->prompts().shown.size(), 2);
    QVERIFY(!doc().FileChanged);

    t->prompts().answerFile(t->path(QStringLiteral("b.qvn")));
    form().M_Save_As->trigger();   // always the dialog
    QCOMPARE(t->prompts().shown.size(), 3);
    // Save As writes the same bytes under the new name and moves the caption to it.
    QCOMPARE(fileText(QStringLiteral("a.qvn")), fileText(QStringLiteral("b.qvn")));
    QCOMPARE(form().windowTitle(), QStringLiteral("KD40 Programer - b.qvn"));
}

void tst_file_commands::saveAsksBeforeReplacingTheCompletedFile_data()
{
    QTest::addColumn<QString>("command");    // "Save As", "Save" without a name, or New's save
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");   // a file there before the save
    QTest::addColumn<bool>("asked");         // the program asks before replacing it
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<QString>("written");    // the file the save writes; empty: none
    QTest::newRow("Save As, no extension, its file exists, Yes")
        << "Save As" << "prog" << "prog.qvn" << true << MsgResult::Yes << "prog.qvn";
    QTest::newRow("Save As, no extension, its file exists, No")
        << "Save As" << "prog" << "prog.qvn" << true << MsgResult::No << "";
    QTest::newRow("Save As, no extension in a dotted folder, exists, No")
        << "Save As" << "a.b/prog" << "a.b/prog.qvn" << true << MsgResult::No << "";
    QTest::newRow("Save As, no extension, nothing there")
        << "Save As" << "prog" << "" << false << MsgResult::No << "prog.qvn";
    QTest::newRow("Save As, no extension, only the typed name exists")
        << "Save As" << "prog" << "prog" << false << MsgResult::No << "prog.qvn";
    // The dialog itself asked before returning a name it will replace.
    QTest::newRow("Save As, extension typed, file exists")
        << "Save As" << "prog.qvn" << "prog.qvn" << false << MsgResult::No << "prog.qvn";
    QTest::newRow("Save without a name, exists, Yes")
        << "Save" << "prog" << "prog.qvn" << true << MsgResult::Yes << "prog.qvn";
    QTest::newRow("Save without a name, exists, No")
        << "Save" << "prog" << "prog.qvn" << true << MsgResult::No << "";
    QTest::newRow("New's save, exists, No")
        << "New" << "prog" << "prog.qvn" << true << MsgResult::No << "";
}

void tst_file_commands::saveAsksBeforeReplacingTheCompletedFile()
{
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(bool, asked);
    QFETCH(MsgResult, answer);
    QFETCH(QString, written);
    openEdited();
    doc().FileName.clear();
    // The dotted folder a.b serves the row whose typed name has no extension but sits inside a
    // folder with a dot.
    QVERIFY(QDir(t->dir()).mkpath("a.b"));
    if (!existing.isEmpty()) {
        QFile e(t->path(existing));
        QVERIFY(e.open(QIODevice::WriteOnly));
        // The file in the way holds other bytes, so a replacement shows in the folder snapshot.
        e.write("earlier\r\n");
    }
    // Every file of the folder with its bytes.
    auto files = [this] {
        QMap<QString, QByteArray> all;
        for (const QString& d : {QString(), QStringLiteral("a.b/")})
            for (const QString& name : QDir(t->path(d)).entryList(QDir::Files | QDir::Hidden))
                all[d + name] = fileText(d + name);
        return all;
    };
    QMap<QString, QByteArray> expected = files();

    // New asks its save question first; Yes leads to the save dialog and the replace question
    // after it.
    if (command == "New")
        t->prompts().answerMessage(MsgResult::Yes);   // save the changes first
    if (asked)
        t->prompts().answerMessage(answer);
    t->prompts().answerFile(t->path(typed));
    if (command == "Save As")
        form().M_Save_As->trigger();
    else if (command == "Save")
        form().M_Save->trigger();
    else
        form().M_New->trigger();
    QCOMPARE(t->prompts().unanswered, 0);

    QStringList messages;
    if (command == "New")
        messages << "File is Changed do you want to save?";
    if (asked)
        messages << QFileInfo(existing).fileName() + " already exists.\nDo you want to replace it?";
    QCOMPARE(t->prompts().messageTexts(), messages);
    if (asked) {
        const MessageRequest& q = t->prompts().lastMessage();
        QCOMPARE(q.title, QStringLiteral("Save As"));
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        QCOMPARE(q.icon, MsgIcon::Warning);
        QCOMPARE(q.defaultButton, std::optional<MsgResult>(MsgResult::No));
    }

    // When nothing is written, the folder matches the snapshot and New does not go on to Program
    // Setup.
    if (written.isEmpty()) {
        // Nothing written; the program keeps its edits, its name and its caption.
        QCOMPARE(files(), expected);
        QVERIFY(doc().ProgramOpen);
        QVERIFY(doc().FileChanged);
        QCOMPARE(doc().FileName, QString());
        QCOMPARE(form().windowTitle(), QStringLiteral("KD40 Programer - old.qvn"));
        QCOMPARE(setupShown, 0);
        return;
    }
    QCOMPARE(doc().FileName, t->path(written));
    QCOMPARE(doc().FileTitle, QFileInfo(written).fileName());
    QCOMPARE(form().windowTitle(), "KD40 Programer - " + QFileInfo(written).fileName());
    QVERIFY(!doc().FileChanged);
    // The file holds the program, byte for byte as a save under a fresh name writes it.
    QTemporaryDir other;
    doc().FileName = other.filePath("reference.qvn");
    QVERIFY(SaveProgram(t->ctx()));
    QFile reference(doc().FileName);
    QVERIFY(reference.open(QIODevice::ReadOnly));
    expected[written] = reference.readAll();
    QCOMPARE(files(), expected);
}

void tst_file_commands::closeBoxAsksAsExitDoes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ended");
    // Yes is left out here: it would open the save dialog on top of the question.
    QTest::newRow("Cancel keeps running") << int(MsgResult::Cancel) << false;
    QTest::newRow("No ends") << int(MsgResult::No) << true;
}

void tst_file_commands::closeBoxAsksAsExitDoes()
{
    QFETCH(int, answer);
    QFETCH(bool, ended);
    openEdited();
    t->prompts().answerMessage(MsgResult(answer));
    // The close box goes through the same save question as Exit; on Cancel the window stays shown.
    form().close();
    QCOMPARE(t->prompts().shown.size(), 1);
    QCOMPARE(t->prompts().lastMessage().text, QStringLiteral("File is Changed do you want to save?"));
    QCOMPARE(t->ctx().programEnded, ended);
    QCOMPARE(form().isVisible(), !ended);

    // No unsaved edits: no question.
    TestContext other;
    other.start();
    other.ctx().form1().close();
    QVERIFY(other.ctx().programEnded);
    QCOMPARE(other.prompts().shown.size(), 0);
}

void tst_file_commands::saveWithoutProgram()
{
    // Save As with no program open shows one message, answered OK, and no file dialog; no program
    // file is written.
    t->prompts().answerMessage(MsgResult::OK);
    form().M_Save_As->trigger();
    QCOMPARE(t->prompts().shown.size(), 1);
    QCOMPARE(t->prompts().shown[0].kind, ShownPrompt::Message);
    QCOMPARE(QDir(t->dir()).entryList({QStringLiteral("*.qvn")}, QDir::Files).size(), 0);
}

QTEST_MAIN(tst_file_commands)
#include "tst_file_commands.moc"
