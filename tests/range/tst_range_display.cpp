// The "Range" window: its pop-up per target type and groups mode, the
// serial-number and group input boxes with their answer rules, the exact
// lines written to the settings file, its resize handling, and Setup
// opening it after a confirmed Setup with KD-Series targets.
#include "support/test_context.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/main/frm_display.h"
#include "windows/range/range_display.h"
#include "windows/range/range_picture.h"
#include "windows/range/range_viewport.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

using Answer = std::optional<QString>;
// Exercises the Range dialog end to end through a TestContext: each test writes a settings file,
// starts the context and builds a RangeDisplay over it, then clicks, triggers menu actions or
// resizes, and checks widgets, settings and file bytes. Input-box answers are queued on the
// context's prompts before an action fires, and the shown request is read back afterwards; an
// empty Answer stands for Cancel. Accepted changes must reach the settings in memory, the
// picture's labels and the file, and a fresh start must read them back. The last test hooks modal
// dialogs to drive Setup and see whether Range follows.
Q_DECLARE_METATYPE(Answer)

namespace {

// Builds a settings file with CRLF line ends: 7 targets in columns of 5, medium icons from the
// top, and target 5's serial number 77, written as " 5= 77", which the serial tests rewrite in
// place.
QByteArray cfg(bool kd, bool groups, int numGroups = 0)
{
    return QByteArray("[Settings]\r\nTargets=7\r\nCols=5\r\nIcon=Medium\r\nStart Location=Top\r\n") +
           "KD-Series=" + (kd ? "True" : "False") + "\r\nGroups=" + (groups ? "True" : "False") +
           "\r\nNum Groups=" + QByteArray::number(numGroups) + "\r\n[Serial Num]\r\n 5= 77\r\n";
}

// Starts a context on the given file and then points CfgFilePath at that file, so every save by
// the window under test lands in bytes the test can read back.
struct Started {
    explicit Started(const QByteArray& content) : t(content)
    {
        t.start();
        t.ctx().CfgFilePath = t.cfgPath();
    }
    TestContext t;
};

// Clicks icon t of the window's picture with a mouse button.
void clickIcon(RangeDisplay& d, int target, Qt::MouseButton button = Qt::LeftButton)
{
    // The click is sent to PicMain at the centre of the icon's pixel rectangle.
    const QRect icon = d.Picture->PicTarget(target)->pixels;
    QTest::mouseClick(d.Picture->PicMain, button, {}, icon.center());
}

} // namespace

class tst_range_display : public QObject {
    Q_OBJECT
private slots:
    void popupItems_data();
    void popupItems();
    void clicksThatOpenNothing();
    void serialNumber_data();
    void serialNumber();
    void group_data();
    void group();
    void countsBelowOneBecomeOne();
    void resizeCentresAndRefits();
    void failedWriteIsReportedOnce();
    void okCloses();
    void setupOpensItForKdSeries_data();
    void setupOpensItForKdSeries();
};

void tst_range_display::popupItems_data()
{
    QTest::addColumn<bool>("kd");
    QTest::addColumn<bool>("groups");
    QTest::addColumn<bool>("snEnabled");
    QTest::addColumn<bool>("groupShown");
    QTest::newRow("kd") << true << false << true << false;
    QTest::newRow("kd and groups") << true << true << true << true;
    QTest::newRow("groups only: serial greyed") << false << true << false << true;
}

void tst_range_display::popupItems()
{
    QFETCH(bool, kd);
    QFETCH(bool, groups);
    QFETCH(bool, snEnabled);
    QFETCH(bool, groupShown);
    Started s(cfg(kd, groups));
    RangeDisplay d(s.t.ctx());
    QCOMPARE(d.windowTitle(), QStringLiteral("Range"));
    QCOMPARE(d.Label1->text(), QStringLiteral("Click on Target to Enter Serial Number"));
    QCOMPARE(d.Target_Popup->title(), QStringLiteral("Popup"));
    QCOMPARE(d.M_SN->text(), QStringLiteral("Change Serial #"));
    QCOMPARE(d.M_Group->text(), QStringLiteral("Add to Group"));
    // The rows expect M_SN to be visible in every case and greyed only without KD-Series, while
    // M_Group is shown and enabled only with groups.
    QVERIFY(d.M_SN->isVisible());
    QCOMPARE(d.M_SN->isEnabled(), snEnabled);
    QCOMPARE(d.M_Group->isVisible(), groupShown);
    QCOMPARE(d.M_Group->isEnabled(), groupShown);

    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // A left click on target 6 must open the pop-up and make 6 the current target for the menu
    // actions.
    clickIcon(d, 6);
    QTRY_VERIFY(d.Target_Popup->isVisible());
    QCOMPARE(d.Picture->CurrentTarget, 6);
    d.Target_Popup->hide();
}

void tst_range_display::clicksThatOpenNothing()
{
    {
        Started s(cfg(true, false));
        RangeDisplay d(s.t.ctx());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // With KD-Series on, none of these opens the pop-up: a right click on an icon, a left
        // click on a target's number label, and a click on empty canvas at (2, 2).
        clickIcon(d, 3, Qt::RightButton);
        const QRect label = d.Picture->PicTargetNum(4)->pixels;
        QTest::mouseClick(d.Picture->PicMain, Qt::LeftButton, {}, label.center());
        QTest::mouseClick(d.Picture->PicMain, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!d.Target_Popup->isVisible());
        QCOMPARE(d.Picture->CurrentTarget, 7);   // left by the layout
    }
    // With both options off, even a left click on an icon opens nothing.
    Started s(cfg(false, false));
    RangeDisplay d(s.t.ctx());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    clickIcon(d, 3);
    QVERIFY(!d.Target_Popup->isVisible());
}

void tst_range_display::serialNumber_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("stored");   // -1: nothing changes
    // The rows expect answers rounded half to even and read up to the first non-number: 12.5 gives
    // 12, 999998.5 gives 999998, and "1875 abc" gives 1875; results of 999999 or more, negatives,
    // and letters are refused.
    QTest::newRow("1875") << Answer("1875") << 1875;
    QTest::newRow("12.5") << Answer("12.5") << 12;
    QTest::newRow("1875 and letters") << Answer("1875 abc") << 1875;
    QTest::newRow("999998.5") << Answer("999998.5") << 999998;
    QTest::newRow("999998.6 would be 999999") << Answer("999998.6") << -1;
    QTest::newRow("0.3") << Answer("0.3") << 0;
    QTest::newRow("999999") << Answer("999999") << -1;
    QTest::newRow("-5") << Answer("-5") << -1;
    QTest::newRow("letters") << Answer("abc") << -1;
    QTest::newRow("cancel") << Answer() << -1;
}

void tst_range_display::serialNumber()
{
    QFETCH(Answer, answer);
    QFETCH(int, stored);
    Started s(cfg(true, false));
    const QByteArray before = s.t.cfgContent();
    RangeDisplay d(s.t.ctx());
    // The label shows the 77 loaded from the file before any change.
    QCOMPARE(d.Picture->PicTargetSN(5)->text, QStringLiteral("SN 77"));
    // Picks target 5 directly instead of clicking it, so the action works on it.
    d.Picture->CurrentTarget = 5;
    // Queued before the trigger because the action asks and returns within trigger(); the request
    // it showed is read back below.
    s.t.prompts().answerInput(answer);
    d.M_SN->trigger();

    const InputRequest& shown = s.t.prompts().shown.last().input;
    QCOMPARE(shown.prompt, QStringLiteral("Enter Serial Number"));
    QCOMPARE(shown.title, QStringLiteral("Serial Number"));
    // The box offers the current number, 77, as its default text.
    QCOMPARE(shown.defaultText, QStringLiteral("77"));
    const Settings& st = s.t.ctx().settings;
    // A refused or cancelled answer must leave the setting, the label and the file bytes
    // untouched.
    if (stored < 0) {
        QCOMPARE(st.SerialNum[5], 77);
        QCOMPARE(d.Picture->PicTargetSN(5)->text, QStringLiteral("SN 77"));
        QCOMPARE(s.t.cfgContent(), before);
        return;
    }
    QCOMPARE(st.SerialNum[5], stored);
    QCOMPARE(d.Picture->PicTargetSN(5)->text, QStringLiteral("SN %1").arg(stored));
    QByteArray expected = before;
    // Only the value after " 5= " may change; every other byte of the file stays as it was.
    expected.replace("[Serial Num]\r\n 5= 77\r\n", "[Serial Num]\r\n 5= " + QByteArray::number(stored) + "\r\n");
    QCOMPARE(s.t.cfgContent(), expected);
    // The next start reads the number the view stored.
    TestContext next(s.t.cfgContent());
    next.start();
    QCOMPARE(next.ctx().settings.SerialNum[5], stored);
}

void tst_range_display::group_data()
{
    QTest::addColumn<int>("numGroups");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("group");      // -1: nothing changes
    QTest::addColumn<int>("numGroupsAfter");
    // A group above NumGroups raises NumGroups to it, and a lower one leaves it; 20.4 becomes 20
    // and lifts 0 to 20, while 0, 21 and Cancel change nothing because the range is 1 to 20.
    QTest::newRow("3 raises 2") << 2 << Answer("3") << 3 << 3;
    QTest::newRow("2 keeps 5") << 5 << Answer("2") << 2 << 5;
    QTest::newRow("20.4") << 0 << Answer("20.4") << 20 << 20;
    QTest::newRow("0") << 2 << Answer("0") << -1 << 2;
    QTest::newRow("21") << 2 << Answer("21") << -1 << 2;
    QTest::newRow("cancel") << 2 << Answer() << -1 << 2;
}

void tst_range_display::group()
{
    QFETCH(int, numGroups);
    QFETCH(Answer, answer);
    QFETCH(int, group);
    QFETCH(int, numGroupsAfter);
    Started s(cfg(true, true, numGroups));
    const QByteArray before = s.t.cfgContent();
    RangeDisplay d(s.t.ctx());
    // Groups mode labels the target by its group, which is 0 before one is given.
    QCOMPARE(d.Picture->PicTargetNum(5)->text, QStringLiteral("Group 0"));
    d.Picture->CurrentTarget = 5;
    s.t.prompts().answerInput(answer);
    d.M_Group->trigger();

    const InputRequest& shown = s.t.prompts().shown.last().input;
    QCOMPARE(shown.prompt, QStringLiteral("Group Number (1-20)"));
    // The request is expected to carry "0" as its title and no default text.
    QCOMPARE(shown.title, QStringLiteral("0"));
    QCOMPARE(shown.defaultText, QString());
    const Settings& st = s.t.ctx().settings;
    QCOMPARE(int(st.NumGroups), numGroupsAfter);
    if (group < 0) {
        QCOMPARE(st.GroupNum[5], 0);
        QCOMPARE(d.Picture->PicTargetNum(5)->text, QStringLiteral("Group 0"));
        QCOMPARE(s.t.cfgContent(), before);
        return;
    }
    QCOMPARE(int(st.GroupNum[5]), group);
    QCOMPARE(d.Picture->PicTargetNum(5)->text, QStringLiteral("Group %1").arg(group));
    QByteArray expected = before;
    // On save the count line is rewritten with a space after "=", so "Num Groups=2" becomes "Num
    // Groups= 3", and a [Group Num] section holding " 5= 3" is appended at the end.
    expected.replace("Num Groups=" + QByteArray::number(numGroups), "Num Groups= " + QByteArray::number(numGroupsAfter));
    expected += "[Group Num]\r\n 5= " + QByteArray::number(group) + "\r\n";
    QCOMPARE(s.t.cfgContent(), expected);
}

void tst_range_display::countsBelowOneBecomeOne()
{
    // Zero targets and negative columns in the file are read as 1 each; the lone icon sits at
    // (920, 370) twips, the first target's place, and no target 2 exists.
    Started s("[Settings]\r\nTargets=0\r\nCols=-4\r\nKD-Series=True\r\n");
    RangeDisplay d(s.t.ctx());
    QCOMPARE(s.t.ctx().settings.NumTargets, 1);
    QCOMPARE(s.t.ctx().settings.Cols, 1);
    QCOMPARE(d.Picture->PicTarget(1)->twips.topLeft(), QPoint(920, 370));
    QVERIFY(!d.Picture->PicTarget(2));
}

void tst_range_display::resizeCentresAndRefits()
{
    Started s(cfg(true, false));
    RangeDisplay d(s.t.ctx());
    // The picture fits itself once on construction and showing may add one more fit, so later
    // counts are taken relative to the count after show.
    QCOMPARE(d.Picture->refitCount(), 1);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const int refits = d.Picture->refitCount();
    QVERIFY(refits <= 2);

    d.resize(900, 700);
    // Each resize must cause exactly one more refit; QTRY polls until the count moves.
    QTRY_COMPARE(d.Picture->refitCount(), refits + 1);
    QCOMPARE(d.frameGeometry().size(), QSize(904, 704));   // a 2-pixel frame on this platform
    // W = 13560 twips: Label1 (4800) at 4380, OKButton (1215) at 6172.5,
    // half to even 6172; the viewport 13410 x 8560.
    QCOMPARE(d.Label1->x(), 4380 / 15);
    // 6172 twips at 15 twips per pixel is 411.47, so 411.
    QCOMPARE(d.OKButton->x(), 411);
    // 13410 / 15 = 894, and 8560 / 15 = 570.67, which becomes 571.
    QCOMPARE(d.Picture->picScrollBox->size(), QSize(894, 571));

    // Narrower than Label1: nothing moves, the re-fit still runs.
    const QPoint label = d.Label1->pos();
    const QPoint ok = d.OKButton->pos();
    // Ten pixels narrower than Label1, so centring it would give a negative x; the test expects
    // both widgets to stay where they were.
    d.resize(d.Label1->width() - 10, 400);
    QTRY_COMPARE(d.Picture->refitCount(), refits + 2);
    QCOMPARE(d.Label1->pos(), label);
    QCOMPARE(d.OKButton->pos(), ok);
}

void tst_range_display::failedWriteIsReportedOnce()
{
    Started s(cfg(true, true, 2));
    // The settings file's folder is gone: the group and the group count fail.
    s.t.ctx().CfgFilePath = s.t.path(QStringLiteral("gone/qvn.cfg"));
    RangeDisplay d(s.t.ctx());
    d.Picture->CurrentTarget = 5;
    s.t.prompts().answerInput(QStringLiteral("3"));
    d.M_Group->trigger();
    // Two saves fail, for the group and for the raised count, yet only one message may be shown.
    const QStringList texts = s.t.prompts().messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].startsWith(QStringLiteral("The settings could not be saved to")));
    // The change holds for this run all the same.
    QCOMPARE(s.t.ctx().settings.GroupNum[5], 3);
    QCOMPARE(s.t.ctx().settings.NumGroups, 3);
}

void tst_range_display::okCloses()
{
    Started s(cfg(true, false));
    RangeDisplay d(s.t.ctx());
    d.show();
    // Escape does not close it; only OK and the close box do.
    for (QWidget* target : QList<QWidget*>{&d, d.OKButton, d.Picture->PicMain}) {
        QTest::keyClick(target, Qt::Key_Escape);
        // The class name in the failure text tells which widget received the Escape.
        QVERIFY2(d.isVisible(), qPrintable(target->metaObject()->className()));
    }
    d.OKButton->click();
    QVERIFY(!d.isVisible());
    // Closing with OK accepts the dialog.
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void tst_range_display::setupOpensItForKdSeries_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("kd");
    QTest::addColumn<bool>("opened");
    QTest::newRow("OK with KD-Series") << true << true << true;
    QTest::newRow("OK without KD-Series") << true << false << false;
    QTest::newRow("Cancel") << false << true << false;
}

void tst_range_display::setupOpensItForKdSeries()
{
    QFETCH(bool, ok);
    QFETCH(bool, kd);
    QFETCH(bool, opened);
    Started s("[Settings]\r\nTargets=4\r\nCols=2\r\n");
    Form1& form = s.t.ctx().form1();
    QStringList windows;
    QString serialLabel;
    // Every modal dialog comes through this hook. It logs the title, answers Setup with the row's
    // choices, closes Range with OK, and returns the result that the button click left.
    s.t.ctx().modalHook = [&](QDialog& dlg) -> int {
        windows << dlg.windowTitle();
        if (auto* setup = qobject_cast<frmDisplay*>(&dlg)) {
            (kd ? setup->OptKD_Series : setup->OptIO_Box)->setChecked(true);
            (ok ? setup->OKButton : setup->CancelButton)->click();
        } else if (auto* range = qobject_cast<RangeDisplay*>(&dlg)) {
            // The settings file has no serial numbers, so target 4's label should read SN 0.
            serialLabel = range->Picture->PicTargetSN(4)->text;
            range->OKButton->click();
        }
        return dlg.result();
    };
    form.M_TargetSetup->trigger();
    // Range opens only after Setup is confirmed with KD-Series chosen.
    QCOMPARE(windows, opened ? QStringList({"Setup", "Range"}) : QStringList({"Setup"}));
    if (opened)
        QCOMPARE(serialLabel, QStringLiteral("SN 0"));
}

QTEST_MAIN(tst_range_display)
#include "tst_range_display.moc"
