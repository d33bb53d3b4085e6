// The transfer windows: the program-number windows and "Communication Failed".
#include "windows/transmitter/frm_program_number.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace qvn;

// Qt Test runs each private slot as one test case; a slot ending in _data supplies the rows for
// the slot of the same name without that suffix.
class tst_transmitter_windows : public QObject {
    Q_OBJECT
private slots:
    void plusAndMinusStayWithinOneToTen();
    void okTakesTheTypedNumber_data();
    void okTakesTheTypedNumber();
    void cancelLeavesTheNumber();
    void failedWindowTexts();
};

void tst_transmitter_windows::plusAndMinusStayWithinOneToTen()
{
    std::int16_t number = 0;
    // The window starts its box at "1" although the bound number is 0. The number is written only
    // when OK is pressed.
    frmSend w(number);
    QCOMPARE(w.windowTitle(), QStringLiteral("Send"));
    QCOMPARE(w.Label1->text(), QStringLiteral("Program Number"));
    QCOMPARE(w.Text1->text(), QStringLiteral("1"));
    // At 1, Minus leaves the box at 1, so 1 is the lower bound.
    w.CmdMinus->click();
    QCOMPARE(w.Text1->text(), QStringLiteral("1"));
    // Twelve Plus clicks from 1 would reach 13, but the box stops at 10.
    for (int i = 0; i < 12; ++i)
        w.CmdPlus->click();
    QCOMPARE(w.Text1->text(), QStringLiteral("10"));
    w.CmdMinus->click();
    QCOMPARE(w.Text1->text(), QStringLiteral("9"));
    // Typing does not move the counter: "+" goes on from 9.
    w.Text1->setText(QStringLiteral("3"));
    w.CmdPlus->click();
    QCOMPARE(w.Text1->text(), QStringLiteral("10"));
    w.OKButton->click();
    QCOMPARE(number, 10);
    QCOMPARE(w.result(), int(QDialog::Accepted));

    std::int16_t n2 = 0;
    // frmDownload is the same program-number window, titled "Download".
    frmDownload d(n2);
    QCOMPARE(d.windowTitle(), QStringLiteral("Download"));
}

void tst_transmitter_windows::okTakesTheTypedNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("number");
    QTest::newRow("7") << "7" << 7;
    QTest::newRow("12") << "12" << 12;
    // Leading blanks are skipped and digits are read up to the first non-digit, so " 4abc" gives
    // 4.
    QTest::newRow(" 4abc") << " 4abc" << 4;
    // Halfway values round to even: 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("2.5 half to even") << "2.5" << 2;
    QTest::newRow("3.5 half to even") << "3.5" << 4;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("empty") << "" << 0;
    // Negative text gives 0, and 99999 is held at 32767, the largest int16 value.
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("huge") << "99999" << 32767;
}

void tst_transmitter_windows::okTakesTheTypedNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, number);
    // Starting at -1 shows that OK wrote the number, even in the rows expecting 0.
    std::int16_t n = -1;
    frmSend w(n);
    w.Text1->setText(typed);
    w.OKButton->click();
    QCOMPARE(int(n), number);
}

void tst_transmitter_windows::cancelLeavesTheNumber()
{
    std::int16_t n = 0;
    frmDownload w(n);
    w.Text1->setText(QStringLiteral("5"));
    // Cancel drops the typed "5" and leaves the bound number at 0.
    w.CancelButton->click();
    QCOMPARE(n, 0);
    QCOMPARE(w.result(), int(QDialog::Rejected));
}

void tst_transmitter_windows::failedWindowTexts()
{
    frmFailed w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Communication Failed"));
    QCOMPARE(w.Label1->text(), QStringLiteral("Communications Failed"));
    QCOMPARE(w.Label2->text(), QStringLiteral("Make sure KDX is connected and is in PC Comm Mode"));
    QCOMPARE(w.Label3->text(), QStringLiteral("If this continues to happens. On the KDX exit all the way back to "
                                              "the main menu and enter PC Comm Mode again."));
    // Showing the window first means the isVisible check after OK proves that OK hid it.
    w.show();
    w.OKButton->click();
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(tst_transmitter_windows)
#include "tst_transmitter_windows.moc"
