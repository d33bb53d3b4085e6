/*
 * Saves a window's outer rectangle to an INI file under a tag, and restores it from there. Each
 * test points the store at a new temporary folder in init and reads the file back through store().
 * The expected values show the format: each number is the pixel value times 15, written with a
 * leading space, and Left 1500 restores as 100 pixels. A restore that applies an entry empties the
 * tag, while a missing entry leaves both the window and the tag as they were. Missing, non-numeric
 * and out-of-range values each have a test of their own.
 */
#include "windows/form_position.h"

#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using namespace qvn;

class tst_form_position : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStartKeepsPlaceAndTag();
    void saveThenRestore();
    void minimisedKeepsPreviousEntry();
    void nonNumberGivesZero();
    void onlyLeftAndTopMoveWithoutResizing();
    void emptyTagDoesNothing();
    void hugeNumbersKeepTheirSign();
    void restoredBeforeShowingKeepsTheStoredOuterSize();
    void storedSizeIsLimitedToTheScreen_data();
    void storedSizeIsLimitedToTheScreen();

private:
    // Opens the same VRD.ini that SaveFormPosition and RestoreFormPosition use once init has set
    // the folder, so a test can seed entries and inspect what was written.
    QSettings store() { return QSettings(m_dir->filePath("VRD.ini"), QSettings::IniFormat); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_form_position::init()
{
    // A fresh folder for each test function, so no entry from one test reaches the next.
    m_dir = std::make_unique<QTemporaryDir>();
    setPositionStoreFolder(m_dir->path());
}

void tst_form_position::cleanup()
{
    // Undoes init's folder setting once the test function has finished.
    setPositionStoreFolder(QString());
}

void tst_form_position::firstStartKeepsPlaceAndTag()
{
    QWidget w;
    w.setGeometry(40, 50, 300, 200);
    QString tag = "Main Form";
    RestoreFormPosition(w, tag);
    QCOMPARE(tag, QStringLiteral("Main Form"));
    // With no entry stored, the window keeps its own geometry.
    QCOMPARE(w.geometry(), QRect(40, 50, 300, 200));
}

void tst_form_position::saveThenRestore()
{
    QWidget w;
    w.setGeometry(20, 30, 400, 250);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Outer rectangle including the frame, which is what gets saved.
    const QRect outer = w.frameGeometry();
    QString tag = "Main Form";
    SaveFormPosition(w, tag);
    QCOMPARE(tag, QStringLiteral("Main Form"));
    {
        auto s = store();
        s.beginGroup("Main Form");
        // For example, a top of 30 pixels is expected as " 450".
        QCOMPARE(s.value("Top").toString(), QStringLiteral(" %1").arg(outer.top() * 15));
        QCOMPARE(s.value("Left").toString(), QStringLiteral(" %1").arg(outer.left() * 15));
        QCOMPARE(s.value("Height").toString(), QStringLiteral(" %1").arg(outer.height() * 15));
        QCOMPARE(s.value("Width").toString(), QStringLiteral(" %1").arg(outer.width() * 15));
    }
    QWidget other;
    other.setGeometry(0, 0, 100, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    RestoreFormPosition(other, tag);
    // The tag is emptied here because an entry was applied, unlike the first-start case where it
    // stays.
    QCOMPARE(tag, QString());
    QCOMPARE(other.frameGeometry(), outer);
}

void tst_form_position::minimisedKeepsPreviousEntry()
{
    {
        auto s = store();
        s.setValue("Live Mode/Top", " 150");
    }
    QWidget w;
    w.showMinimized();
    // Save must see the minimised state, or it would overwrite the entry.
    QVERIFY(w.isMinimized());
    QString tag = "Live Mode";
    SaveFormPosition(w, tag);
    // A minimised window writes nothing: the seeded Top survives and no Left appears.
    QCOMPARE(store().value("Live Mode/Top").toString(), QStringLiteral(" 150"));
    QVERIFY(!store().contains("Live Mode/Left"));
}

void tst_form_position::nonNumberGivesZero()
{
    {
        auto s = store();
        s.setValue("Range Running/Left", "abc");
        s.setValue("Range Running/Top", " 300");
    }
    QWidget w;
    w.setGeometry(90, 90, 200, 100);
    QString tag = "Range Running";
    RestoreFormPosition(w, tag);
    // "abc" reads as 0, and " 300" becomes 300 / 15 = 20; with no Width or Height stored, only the
    // place changes.
    QCOMPARE(w.frameGeometry().topLeft(), QPoint(0, 20));
    QCOMPARE(tag, QString());
}

void tst_form_position::onlyLeftAndTopMoveWithoutResizing()
{
    {
        auto s = store();
        s.setValue("Main Form/Left", " 1500");
        s.setValue("Main Form/Top", "-150");
    }
    QWidget w;
    w.setGeometry(5, 5, 321, 123);
    QString tag = "Main Form";
    RestoreFormPosition(w, tag);
    // 1500 / 15 = 100 and -150 / 15 = -10; a missing Width and Height leave the size at 321 x 123.
    QCOMPARE(w.frameGeometry().topLeft(), QPoint(100, -10));
    QCOMPARE(w.size(), QSize(321, 123));
    QCOMPARE(tag, QString());
}

void tst_form_position::emptyTagDoesNothing()
{
    QWidget w;
    w.setGeometry(5, 5, 100, 100);
    QString tag;
    SaveFormPosition(w, tag);
    RestoreFormPosition(w, tag);
    // Neither call wrote any key to the store.
    QVERIFY(store().allKeys().isEmpty());
    QCOMPARE(w.geometry(), QRect(5, 5, 100, 100));
}

void tst_form_position::hugeNumbersKeepTheirSign()
{
    // Far beyond any screen: the window goes far right and far up, as stored,
    // without the value wrapping round to another place.
    {
        auto s = store();
        s.setValue("Main Form/Left", " 99999999999999999999");
        s.setValue("Main Form/Top", "-99999999999999999999");
    }
    QWidget w;
    w.setGeometry(5, 5, 100, 100);
    QString tag = "Main Form";
    RestoreFormPosition(w, tag);
    // The bounds only check that the sign and scale survive, not an exact value.
    QVERIFY2(w.frameGeometry().left() > 1000000, qPrintable(QString::number(w.frameGeometry().left())));
    QVERIFY2(w.frameGeometry().top() < -1000000, qPrintable(QString::number(w.frameGeometry().top())));
}

void tst_form_position::restoredBeforeShowingKeepsTheStoredOuterSize()
{
    // The main window restores while it loads, before it is shown: shown, its
    // outer size is the stored one, not the stored one plus its frame.
    {
        auto s = store();
        s.setValue("Main Form/Left", " 1500");
        s.setValue("Main Form/Top", " 1500");
        s.setValue("Main Form/Height", " 6000");
        s.setValue("Main Form/Width", " 9000");
    }
    QWidget w;
    QString tag = "Main Form";
    RestoreFormPosition(w, tag);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // 1500 / 15 = 100 for Left and Top, 9000 / 15 = 600 wide and 6000 / 15 = 400 high, compared
    // against the outer frame rather than the client area.
    QCOMPARE(w.frameGeometry(), QRect(100, 100, 600, 400));
}

void tst_form_position::storedSizeIsLimitedToTheScreen_data()
{
    // Whether the window is already shown when restore runs.
    QTest::addColumn<bool>("shownFirst");
    QTest::addColumn<QString>("left");
    // Left " 1500" restores to 100 pixels, which keeps the window on screen.
    QTest::newRow("restored while loading") << false << " 1500";
    QTest::newRow("restored on a shown window") << true << " 1500";
    // Off every screen: the place stays as stored, the size fits the primary screen.
    QTest::newRow("placed off-screen") << false << " 99999999";
}

void tst_form_position::storedSizeIsLimitedToTheScreen()
{
    QFETCH(bool, shownFirst);
    QFETCH(QString, left);
    {
        auto s = store();
        s.setValue("Main Form/Left", left);
        s.setValue("Main Form/Top", " 1500");
        s.setValue("Main Form/Height", " 999999999");
        s.setValue("Main Form/Width", " 999999999");
    }
    QWidget w;
    // Gives the shown case a small on-screen window before the oversized entry is applied.
    if (shownFirst) {
        w.setGeometry(10, 10, 200, 100);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    QString tag = "Main Form";
    RestoreFormPosition(w, tag);
    w.show();
    // Lets the show and the geometry change take effect before the frame is read.
    QApplication::processEvents();
    // The limit is the primary screen's available area, not its full size.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QRect outer = w.frameGeometry();
    QVERIFY2(outer.width() <= screen.width() && outer.height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2 on a screen of %3 x %4")
                            .arg(outer.width()).arg(outer.height()).arg(screen.width()).arg(screen.height())));
    // As large as the screen allows, and where it was stored.
    QCOMPARE(outer.size(), screen);
    // 99999999 / 15 is about 6666666.6, so the expected 6666667 means the division rounds to the
    // nearest pixel.
    QCOMPARE(outer.left(), left == QStringLiteral(" 1500") ? 100 : 6666667);
    QCOMPARE(outer.top(), 100);
    QCOMPARE(tag, QString());
}

QTEST_MAIN(tst_form_position)
#include "tst_form_position.moc"
