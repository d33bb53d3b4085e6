// The Setup dialog: what it shows, the settings file keys OK writes and in
// which order, the limits of the typed counts, and the groups switch.
#include "files/ini_file.h"
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"
#include "support/test_context.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/main/frm_display.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

class tst_setup_dialog : public QObject {
    Q_OBJECT
private slots:
    void showsTheSettings();
    void okWritesTwelveKeysInOrder();
    void okWithAnUnwritableSettingsFileSaysSoOnce();
    void typedCounts_data();
    void typedCounts();
    void noIconChosenWritesNoIcon();
    void countButtons();
    void groupsSwitch_data();
    void groupsSwitch();
    void switchWithoutEditsKeepsTheProgram();
    void menuRulesAfterSetup();
    void escCancelsButTheCloseBoxSetsNothing();
};

// Collects the key of each line that has '=' after at least one character, trimmed, in file order
// and with repeats. This lets tests check both the order of writes and how often a key appears.
// Section headers have no '=' and are skipped.
static QStringList keysInFile(const QByteArray& content)
{
    QStringList keys;
    for (const QByteArray& line : content.split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            keys << QString::fromLatin1(line.left(eq)).trimmed();
    }
    return keys;
}

void tst_setup_dialog::showsTheSettings()
{
    // The file gives Targets=0 and no Cols, and both boxes show 1, the lowest count the dialog
    // allows.
    TestContext t("[Settings]\r\nTargets=0\r\nIcon=Large\r\nGroups=True\r\nKD-Series=True\r\nUSB-Radio=True\r\n"
                  "Start Location=Top\r\nLeftClickIF=True\r\n");
    t.start();
    frmDisplay d(t.ctx());
    QCOMPARE(d.Txt_NumTargets->text(), QStringLiteral("1"));
    QCOMPARE(d.Txt_NumCols->text(), QStringLiteral("1"));
    QVERIFY(d.optLarge->isChecked());
    QVERIFY(d.optGroups->isChecked());
    // Exactly one target type and one radio are checked, each matching the key set True in the
    // file.
    QVERIFY(d.OptKD_Series->isChecked() && !d.OptIO_Box->isChecked() && !d.OptRKL->isChecked());
    QVERIFY(d.cb_USB->isChecked() && !d.cb_KDX->isChecked() && !d.cb_Wifi->isChecked());
    QVERIFY(d.optTop->isChecked());
    QVERIFY(d.optLeftClick->isChecked());
    // GroupsAtLoad holds the groups choice read when the dialog opened.
    QVERIFY(d.GroupsAtLoad);
}

void tst_setup_dialog::okWritesTwelveKeysInOrder()
{
    TestContext t("[Settings]\r\n");
    t.start();
    // Pointing CfgFilePath at the test's file makes OK write where cfgContent reads.
    t.ctx().CfgFilePath = t.cfgPath();
    frmDisplay d(t.ctx());
    d.Txt_NumTargets->setText(QStringLiteral("12"));
    // The leading blank shows that the count is parsed while the text is written as typed.
    d.Txt_NumCols->setText(QStringLiteral(" 4"));
    d.optBottom->setChecked(true);
    d.optSmall->setChecked(true);
    d.optGroups->setChecked(true);
    d.OptRKL->setChecked(true);
    d.cb_KDX->setChecked(true);
    d.cb_Wifi->setChecked(true);
    d.optRightClick->setChecked(true);
    d.OKButton->click();

    QCOMPARE(d.result(), int(QDialog::Accepted));
    // OK leaves Tag as "True" on the main form; Cancel and Escape set "False".
    QCOMPARE(t.ctx().form1().Tag, QStringLiteral("True"));
    const QByteArray cfg = t.cfgContent();
    // Twelve keys, each written once, in this order; every radio and target option gets its own
    // key even when it is False.
    QCOMPARE(keysInFile(cfg), (QStringList{"Targets", "Cols", "Start Location", "Icon", "Groups", "IO-Box",
                                           "KD-Series", "RKL500", "KDX-Radio", "USB-Radio", "WiFi-Radio",
                                           "LeftClickIF"}));
    auto value = [&](const char* key) { return iniValue(cfg, QStringLiteral("Settings"), QString::fromLatin1(key)); };
    QCOMPARE(value("Cols"), QStringLiteral("4"));
    // iniValue gives "4" above, while the raw file still holds the blank that was typed before the
    // 4.
    QVERIFY(cfg.contains("Cols= 4"));   // the text as typed
    QCOMPARE(value("Start Location"), QStringLiteral("Bottom"));
    QCOMPARE(value("Icon"), QStringLiteral("Small"));
    QCOMPARE(value("Groups"), QStringLiteral("True"));
    QCOMPARE(value("IO-Box"), QStringLiteral("False"));
    QCOMPARE(value("KD-Series"), QStringLiteral("False"));
    QCOMPARE(value("RKL500"), QStringLiteral("True"));
    QCOMPARE(value("KDX-Radio"), QStringLiteral("True"));
    QCOMPARE(value("USB-Radio"), QStringLiteral("False"));
    QCOMPARE(value("WiFi-Radio"), QStringLiteral("True"));
    QCOMPARE(value("LeftClickIF"), QStringLiteral("False"));

    // The same OK also updates the in-memory Settings.
    const Settings& s = t.ctx().settings;
    QCOMPARE(s.NumTargets, 12);
    QCOMPARE(s.Cols, 4);
    QVERIFY(s.StartAtBottom);
    QCOMPARE(s.IconSize, QStringLiteral("Small"));
    QVERIFY(s.UseGroups && s.TargetRKL500 && !s.TargetIOBox && !s.TargetKDSeries);
    QVERIFY(s.RadioKDX && !s.RadioUSB && s.RadioWiFi);
    // RightClickIF is kept as the opposite of LeftClickIF.
    QVERIFY(!s.LeftClickIF && s.RightClickIF);
}

void tst_setup_dialog::okWithAnUnwritableSettingsFileSaysSoOnce()
{
    TestContext t("[Settings]\r\n");
    t.start();
    // The folder never exists, so every write to this path fails with the system's reason.
    const QString unwritable = t.path(QStringLiteral("no such folder/qvn.cfg"));
    t.ctx().CfgFilePath = unwritable;
    frmDisplay d(t.ctx());
    d.Txt_NumTargets->setText(QStringLiteral("12"));
    d.optLarge->setChecked(true);
    d.cb_Wifi->setChecked(true);
    d.OKButton->click();

    // Twelve writes failed: one message, naming the file and the reason.
    QCOMPARE(t.prompts().shown.size(), 1);
    const MessageRequest& m = t.prompts().lastMessage();
    QVERIFY2(m.text.contains(unwritable), qPrintable(m.text));
    QVERIFY2(m.text.contains(QStringLiteral("No such file or directory")), qPrintable(m.text));
    QCOMPARE(m.buttons, MsgButtons::OK);
    QCOMPARE(m.title, QStringLiteral("Quorvane"));
    // Nothing else changes: the settings hold for this run, OK is confirmed.
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(t.ctx().form1().Tag, QStringLiteral("True"));
    QCOMPARE(t.ctx().settings.NumTargets, 12);
    QCOMPARE(t.ctx().settings.IconSize, QStringLiteral("Large"));
    QVERIFY(t.ctx().settings.RadioWiFi);
    // The file at cfgPath is untouched because every write went to the unwritable path.
    QCOMPARE(t.cfgContent(), QByteArray("[Settings]\r\n"));
}

void tst_setup_dialog::typedCounts_data()
{
    // Targets are held between 1 and 200 and columns between 1 and 30, and halves go to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4. Leading zeros and surrounding blanks are read.
    // "5x" and an empty box are not numbers, so they keep the 9 and 3 already in the file, unlike
    // Program Setup, which reads "12 s" as 12.
    QTest::addColumn<QString>("targets");
    QTest::addColumn<QString>("cols");
    QTest::addColumn<int>("numTargets");
    QTest::addColumn<int>("numCols");

    QTest::newRow("0 becomes 1") << "0" << "0" << 1 << 1;
    QTest::newRow("above the tables") << "999" << "50" << 200 << 30;
    QTest::newRow("negative") << "-7" << "-1" << 1 << 1;
    QTest::newRow("halves to even") << "2.5" << "3.5" << 2 << 4;
    QTest::newRow("leading zeros and blanks") << "007" << " 5 " << 7 << 5;
    QTest::newRow("not a number keeps the value") << "5x" << "" << 9 << 3;
}

void tst_setup_dialog::typedCounts()
{
    QFETCH(QString, targets);
    QFETCH(QString, cols);
    QFETCH(int, numTargets);
    QFETCH(int, numCols);
    TestContext t("[Settings]\r\nTargets=9\r\nCols=3\r\n");
    t.start();
    t.ctx().CfgFilePath = t.cfgPath();
    frmDisplay d(t.ctx());
    d.Txt_NumTargets->setText(targets);
    d.Txt_NumCols->setText(cols);
    d.OKButton->click();
    QCOMPARE(t.ctx().settings.NumTargets, numTargets);
    QCOMPARE(t.ctx().settings.Cols, numCols);
    // The Targets key gets the typed text, trimmed, even when the count kept differs: "999" is
    // written while 200 is used, and "5x" is written while 9 stays.
    QCOMPARE(ReadIni(t.cfgPath(), QStringLiteral("Settings"), QStringLiteral("Targets")), targets.trimmed());
}

void tst_setup_dialog::noIconChosenWritesNoIcon()
{
    // "Huge" matches none of the three icon options, so none of them is checked.
    TestContext t("[Settings]\r\nIcon=Huge\r\n");
    t.start();
    t.ctx().CfgFilePath = t.cfgPath();
    // With all three target types off, no target option is checked either.
    t.ctx().settings.TargetKDSeries = t.ctx().settings.TargetIOBox = t.ctx().settings.TargetRKL500 = false;
    frmDisplay d(t.ctx());
    QVERIFY(!d.optSmall->isChecked() && !d.OptMed->isChecked() && !d.optLarge->isChecked());
    QVERIFY(!d.OptIO_Box->isChecked() && !d.OptRKL->isChecked() && !d.OptKD_Series->isChecked());
    d.OKButton->click();
    // OK with no icon option checked keeps the icon size read from the file and writes it back
    // once, rather than writing an empty value.
    QCOMPARE(t.ctx().settings.IconSize, QStringLiteral("Huge"));
    QCOMPARE(ReadIni(t.cfgPath(), QStringLiteral("Settings"), QStringLiteral("Icon")), QStringLiteral("Huge"));
    QCOMPARE(keysInFile(t.cfgContent()).count(QStringLiteral("Icon")), 1);
    // Each target-type key is still written, as False.
    for (const char* key : {"IO-Box", "KD-Series", "RKL500"})
        QCOMPARE(ReadIni(t.cfgPath(), QStringLiteral("Settings"), QString::fromLatin1(key)), QStringLiteral("False"));
}

void tst_setup_dialog::countButtons()
{
    TestContext t;
    t.start();
    frmDisplay d(t.ctx());
    d.Txt_NumTargets->setText(QStringLiteral("199"));
    // Command10 raises the target count and stops at 200, so two presses from 199 end at 200.
    d.Command10->click();
    d.Command10->click();
    QCOMPARE(d.Txt_NumTargets->text(), QStringLiteral("200"));
    d.Txt_NumTargets->setText(QStringLiteral("2"));
    // Command9 lowers the target count and stops at 1.
    d.Command9->click();
    d.Command9->click();
    QCOMPARE(d.Txt_NumTargets->text(), QStringLiteral("1"));
    d.Txt_NumCols->setText(QStringLiteral("29"));
    // Command8 and Command7 do the same for columns, within 1 to 30.
    d.Command8->click();
    d.Command8->click();
    QCOMPARE(d.Txt_NumCols->text(), QStringLiteral("30"));
    d.Txt_NumCols->setText(QStringLiteral("2"));
    d.Command7->click();
    d.Command7->click();
    QCOMPARE(d.Txt_NumCols->text(), QStringLiteral("1"));
    d.CancelButton->click();
    // Cancel sets Tag to "False".
    QCOMPARE(t.ctx().form1().Tag, QStringLiteral("False"));
}

void tst_setup_dialog::groupsSwitch_data()
{
    // answer is the reply to the save question, and cancelDialog cancels the save-file dialog.
    // closed and saved say whether the program was closed and the file written. saveFails points
    // the save at a missing folder.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cancelDialog");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("saveFails");

    QTest::newRow("Yes, file chosen") << int(MsgResult::Yes) << false << true << true << false;
    QTest::newRow("Yes, dialog cancelled") << int(MsgResult::Yes) << true << false << false << false;
    QTest::newRow("Yes, save fails") << int(MsgResult::Yes) << false << false << false << true;
    QTest::newRow("No") << int(MsgResult::No) << false << true << false << false;
    QTest::newRow("Cancel") << int(MsgResult::Cancel) << false << false << false << false;
}

void tst_setup_dialog::groupsSwitch()
{
    QFETCH(int, answer);
    QFETCH(bool, cancelDialog);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    QFETCH(bool, saveFails);

    TestContext t("[Settings]\r\nTargets=2\r\n");
    t.start();
    t.ctx().CfgFilePath = t.cfgPath();
    const QByteArray cfgBefore = t.cfgContent();
    t.ctx().doc.ProgramLength = 3;
    // Builds an open program's grid directly, then adds a word and sets FileChanged, so turning
    // groups on asks whether to save.
    SetupGrid(t.ctx().form1().createGrid(), 3, false, 2, 0);
    t.ctx().form1().programGrid()->setWord(1, 2, QStringLiteral("Edge"));
    t.ctx().doc.FileChanged = true;

    // Scripted replies are queued in the order the prompts appear: the save question, then the
    // file dialog, then the OK for the failure message.
    t.prompts().answerMessage(MsgResult(answer));
    // The "missing" folder is never created, so the save fails; the file checked later is in the
    // test folder and appears only after a successful save.
    const QString target = saveFails ? t.path(QStringLiteral("missing/switch.qvn")) : t.path(QStringLiteral("switch.qvn"));
    if (cancelDialog)
        t.prompts().cancelFile();
    else
        t.prompts().answerFile(target);
    if (saveFails)
        t.prompts().answerMessage(MsgResult::OK);
    frmDisplay d(t.ctx());
    d.optGroups->setChecked(true);
    d.OKButton->click();

    // The first prompt is the switch question even when a file dialog and a failure message follow
    // it.
    const MessageRequest& q = t.prompts().shown.first().message;
    QCOMPARE(q.text, QStringLiteral("Switching between Groups and Targets will close file. File is Changed do you want to save?"));
    QCOMPARE(q.buttons, MsgButtons::YesNoCancel);
    QCOMPARE(q.title, QStringLiteral("Quorvane"));
    if (answer == int(MsgResult::Yes)) {
        QCOMPARE(t.prompts().lastFile().filter, QStringLiteral("All Files (*.*)|*.*|Quorvane(*.qvn)|*.qvn"));
        // Filter index 2 picks the second pair in the filter string, the .qvn files.
        QCOMPARE(t.prompts().lastFile().filterIndex, 2);
        QVERIFY(t.prompts().lastFile().save);
    }
    // The dialog stays open when the question or the file dialog is cancelled or the save fails.
    // In those cases UseGroups keeps its old value and the settings file is left as it was.
    const bool stayed = answer == int(MsgResult::Cancel) || cancelDialog || saveFails;
    if (saveFails) {
        // The operator learns which file failed; the chosen name is kept.
        QVERIFY(t.prompts().lastMessage().text.contains(QStringLiteral("switch.qvn")));
        QCOMPARE(t.ctx().doc.FileName, target);
    }
    QCOMPARE(d.result(), stayed ? int(QDialog::Rejected) : int(QDialog::Accepted));
    // A closed program disables Run and clears FileChanged; a program that stays open leaves both
    // as they were.
    QCOMPARE(t.ctx().doc.ProgramOpen, !closed);
    QCOMPARE(t.ctx().form1().M_Run->isEnabled(), !closed);
    QCOMPARE(t.ctx().settings.UseGroups, !stayed);
    QCOMPARE(t.ctx().doc.FileChanged, !closed);
    if (stayed)
        QCOMPARE(t.cfgContent(), cfgBefore);
    QFile f(t.path(QStringLiteral("switch.qvn")));
    QCOMPARE(f.exists(), saved);
    if (saved) {
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The saved file describes 2 targets and no groups, as the grid was before the switch.
        QVERIFY(f.readAll().startsWith("\"Target\",2\r\n\"Groups\",\"0\"\r\n"));   // as the grid was
    }
}

void tst_setup_dialog::switchWithoutEditsKeepsTheProgram()
{
    // Without FileChanged no question is asked: the program stays open while groups and the new
    // target count take effect.
    TestContext t("[Settings]\r\nTargets=2\r\n");
    t.start();
    t.ctx().CfgFilePath = t.cfgPath();
    SetupGrid(t.ctx().form1().createGrid(), 3, false, 2, 0);
    frmDisplay d(t.ctx());
    d.optGroups->setChecked(true);
    d.Txt_NumTargets->setText(QStringLiteral("5"));
    d.OKButton->click();
    QCOMPARE(t.prompts().shown.size(), 0);
    QVERIFY(t.ctx().doc.ProgramOpen);
    QVERIFY(t.ctx().settings.UseGroups);
    QCOMPARE(t.ctx().settings.NumTargets, 5);
    // The open program keeps its form and columns when it is saved.
    t.ctx().doc.FileName = t.path(QStringLiteral("kept.qvn"));
    t.prompts().answerFile(t.path(QStringLiteral("kept.qvn")));
    t.ctx().form1().M_Save->trigger();
    QFile f(t.path(QStringLiteral("kept.qvn")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The saved header still gives 2 targets, no groups and 3 seconds, so the open grid keeps the
    // shape it was built with.
    QVERIFY(f.readAll().startsWith("\"Target\",2\r\n\"Groups\",\"0\"\r\n\"Seconds\",3\r\n"));
}

void tst_setup_dialog::menuRulesAfterSetup()
{
    TestContext t("[Settings]\r\n");
    t.start();
    t.ctx().CfgFilePath = t.cfgPath();
    Form1& form = t.ctx().form1();
    // The Target menu starts hidden.
    QVERIFY(!form.M_Target->menuAction()->isVisible());
    // modalHook answers each modal dialog in place of the operator. The Setup dialog is set to KDX
    // and KD-Series and confirmed, any other dialog is accepted, and its result is returned as the
    // dialog's.
    t.ctx().modalHook = [](QDialog& dlg) {
        // KD-Series targets: the range layout view follows the Setup dialog.
        if (auto* d = qobject_cast<frmDisplay*>(&dlg)) {
            d->cb_KDX->setChecked(true);
            d->OptKD_Series->setChecked(true);
            d->OKButton->click();
        } else {
            dlg.accept();
        }
        return dlg.result();
    };
    form.M_TargetSetup->trigger();
    QCOMPARE(form.Tag, QStringLiteral("True"));
    // After OK with KD-Series targets, the Target menu, hit scores and port commands are shown,
    // while the KD setup command stays hidden.
    QVERIFY(form.M_Target->menuAction()->isVisible());
    QVERIFY(form.M_HitScores->isVisible());
    QVERIFY(form.M_ComPort->isVisible());
    QVERIFY(!form.M_KD_SETUP->isVisible());
}

void tst_setup_dialog::escCancelsButTheCloseBoxSetsNothing()
{
    TestContext t;
    t.start();
    Form1& form = t.ctx().form1();
    form.Tag = QStringLiteral("True");   // left by an earlier OK
    {
        frmDisplay d(t.ctx());
        d.show();
        // Escape rejects the dialog and overwrites Tag with "False".
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(form.Tag, QStringLiteral("False"));
    }
    form.Tag = QStringLiteral("True");
    frmDisplay d(t.ctx());
    d.show();
    // close() hides the dialog without setting Tag, so the earlier "True" stays.
    d.close();
    QVERIFY(!d.isVisible());
    QCOMPARE(form.Tag, QStringLiteral("True"));
}

QTEST_MAIN(tst_setup_dialog)
#include "tst_setup_dialog.moc"
