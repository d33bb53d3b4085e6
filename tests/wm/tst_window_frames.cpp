// Windows under a real X server with a window manager (run_under_wm.sh runs
// this program): the manager frames a window only some time after it is
// shown, and it decides from a window's size limits which buttons it offers.
// Offscreen, neither can be seen.
#include "app/app_context.h"
#include "app/form_position.h"
#include "base/twips.h"
#include "editor/form1.h"
#include "range/frm_live_mode.h"
#include "range/frm_range_running.h"
#include "support/scripted_context.h"
#include "support/test_context.h"

#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace qvn;
using namespace qvn::test;

namespace {

constexpr int WmWait = 20000; // ms; generous, for a machine busy with other tests

// Exposed and framed by the window manager: the outer rectangle then differs
// from the client area.
bool framed(QWidget& w)
{
    return QTest::qWaitForWindowExposed(&w, WmWait)
        && QTest::qWaitFor([&] { return w.frameGeometry().size() != w.size(); }, WmWait);
}

QString text(const QRect& r)
{
    return QStringLiteral("%1 x %2 at %3, %4").arg(r.width()).arg(r.height()).arg(r.left()).arg(r.top());
}

// A window's stored entry, in pixels.
QRect storedOuter(const QString& folder, const QString& section)
{
    QSettings s(folder + QStringLiteral("/VRD.ini"), QSettings::IniFormat);
    s.beginGroup(section);
    const auto px = [&](const char* key) { return twipsToPixels(s.value(key).toString().trimmed().toInt()); };
    return {px("Left"), px("Top"), px("Width"), px("Height")};
}

using WhileShown = std::function<void(QWidget&)>;

// Opens the window whose entry is `section` as the program does (its loading
// restores its place), shows it, hands it to `whileShown`, and closes it as
// the operator does (its closing stores its place). The main window opens in
// a new start each time.
void openOnce(const QString& section, const QString& store, const WhileShown& whileShown)
{
    if (section == QStringLiteral("Main Form")) {
        TestContext t;
        setPositionStoreFolder(store);
        Form1& w = t.ctx().form1();
        w.show();
        whileShown(w);
        w.close();
        return;
    }
    ScriptedContext sc;
    setPositionStoreFolder(store);
    Settings& s = sc.ctx().settings;
    s.NumTargets = 6;
    s.Cols = 3;
    s.IconSize = QStringLiteral("Small");
    sc.ctx().modalHook = [&](QDialog& d) {
        d.setWindowModality(Qt::ApplicationModal);
        d.show();
        whileShown(d);
        if (auto* r = qobject_cast<frmRangeRunning*>(&d))
            r->BtnExit->click();
        else if (auto* l = qobject_cast<frmLiveMode*>(&d))
            l->BtnExit->click();
        return d.result();
    };
    if (section == QStringLiteral("Range Running"))
        sc.ctx().form1().M_Run_Click();
    else
        sc.ctx().form1().M_LiveMode_Click();
}

} // namespace

class tst_window_frames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reopeningKeepsPlaceAndSize_data();
    void reopeningKeepsPlaceAndSize();
};

void tst_window_frames::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_window_frames::reopeningKeepsPlaceAndSize_data()
{
    QTest::addColumn<QString>("section");
    QTest::newRow("main window") << QStringLiteral("Main Form");
    QTest::newRow("Range Running") << QStringLiteral("Range Running");
    QTest::newRow("Live Mode") << QStringLiteral("Live Mode");
}

// Before a window is shown its frame is not known yet; once the manager has
// framed it, its outer rectangle must be the stored one, not the stored one
// plus the frame, or the window grows at each opening.
void tst_window_frames::reopeningKeepsPlaceAndSize()
{
    QFETCH(QString, section);
    QTemporaryDir store;
    // The first opening has no stored place; its closing stores one.
    openOnce(section, store.path(), [](QWidget& w) { QVERIFY(framed(w)); });
    if (QTest::currentTestFailed())
        return;
    const QRect first = storedOuter(store.path(), section);
    QVERIFY2(first.width() > 0 && first.height() > 0, qPrintable(text(first)));

    for (int opening = 1; opening <= 20; ++opening) {
        QRect seen;
        openOnce(section, store.path(), [&](QWidget& w) {
            QVERIFY(framed(w));
            // A correction after the framing is fine; the place must then hold.
            (void)QTest::qWaitFor([&] { return w.frameGeometry() == first; }, 5000);
            QTest::qWait(50);
            seen = w.frameGeometry();
        });
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(seen == first, qPrintable(QStringLiteral("opening %1: %2, stored %3")
                                               .arg(opening).arg(text(seen), text(first))));
        QVERIFY2(storedOuter(store.path(), section) == first,
                 qPrintable(QStringLiteral("closing %1 stored %2 instead of %3")
                                .arg(opening)
                                .arg(text(storedOuter(store.path(), section)), text(first))));
    }
}

QTEST_MAIN(tst_window_frames)
#include "tst_window_frames.moc"
