// Windows under a real X server with a window manager (run_under_wm.sh runs
// this program): the manager frames a window only some time after it is
// shown, and it decides from a window's size limits which buttons it offers.
// Offscreen, neither can be seen.
#include "base/twips.h"
#include "support/scripted_context.h"
#include "support/test_context.h"
#include "windows/app_context.h"
#include "windows/form_position.h"
#include "windows/main/face_time.h"
#include "windows/main/form1.h"
#include "windows/main/frm_about.h"
#include "windows/main/frm_display.h"
#include "windows/main/program_setup.h"
#include "windows/range/frm_live_mode.h"
#include "windows/range/frm_range_running.h"
#include "windows/receiver/frm_kd_send.h"
#include "windows/receiver/frm_kd_setup.h"
#include "windows/receiver/frm_radio_setup.h"
#include "windows/receiver/frm_retrieving.h"
#include "windows/receiver/frm_sending_radio.h"
#include "windows/receiver/frm_serial_target.h"
#include "windows/scores/frm_hit_score_option.h"
#include "windows/scores/frm_hit_scores.h"
#include "windows/scores/frm_print.h"
#include "windows/transmitter/frm_comm_ports.h"
#include "windows/transmitter/frm_program_number.h"
#include "windows/transmitter/frm_transfer_progress.h"

#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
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

// The actions that the window manager allows on a shown window.
QStringList allowedActions(QWidget& w)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w.winId()),
                                          QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    if (!xprop.waitForFinished(WmWait))
        return {};
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype eq = out.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {};
    QStringList actions;
    for (const QString& a : out.mid(eq + 1).split(QLatin1Char(',')))
        actions << a.trimmed();
    return actions;
}

// A dialog, made in a context; windows it needs beside it go into `owners`,
// which outlive it.
using Owners = std::vector<std::unique_ptr<QWidget>>;
using DialogFactory = std::function<std::unique_ptr<QDialog>(ScriptedContext&, Owners&)>;

template <class Owner>
Owner& own(ScriptedContext& c, Owners& owners)
{
    owners.push_back(std::make_unique<Owner>(c.ctx()));
    return static_cast<Owner&>(*owners.back());
}

} // namespace

Q_DECLARE_METATYPE(DialogFactory)

class tst_window_frames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reopeningKeepsPlaceAndSize_data();
    void reopeningKeepsPlaceAndSize();
    void fixedDialogsOfferNoMaximise_data();
    void fixedDialogsOfferNoMaximise();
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

void tst_window_frames::fixedDialogsOfferNoMaximise_data()
{
    QTest::addColumn<DialogFactory>("make");
    QTest::addColumn<bool>("resizable");
    const auto row = [](const char* name, bool resizable, const DialogFactory& make) {
        QTest::newRow(name) << make << resizable;
    };
    static std::int16_t programNumber = 1;
    static QString tag;
    row("About", false, [](ScriptedContext&, Owners&) { return std::make_unique<frmAbout>(); });
    row("Face Time", false, [](ScriptedContext& c, Owners&) { return std::make_unique<Face_time>(c.ctx()); });
    row("Setup", false, [](ScriptedContext& c, Owners&) { return std::make_unique<frmDisplay>(c.ctx()); });
    row("Program Setup", false,
        [](ScriptedContext& c, Owners&) { return std::make_unique<dialogs::Settings>(c.ctx()); });
    row("Com Ports", false, [](ScriptedContext& c, Owners&) { return std::make_unique<frmCommPorts>(c.ctx()); });
    row("Send", false, [](ScriptedContext&, Owners&) { return std::make_unique<frmSend>(programNumber); });
    row("Download", false, [](ScriptedContext&, Owners&) { return std::make_unique<frmDownload>(programNumber); });
    row("Communication Failed", false, [](ScriptedContext&, Owners&) { return std::make_unique<frmFailed>(); });
    row("Sending", false, [](ScriptedContext& c, Owners&) { return std::make_unique<frmSending>(c.ctx()); });
    row("Downloading", false,
        [](ScriptedContext& c, Owners&) { return std::make_unique<frmDownloading>(c.ctx()); });
    row("Download Hit Scores", false,
        [](ScriptedContext&, Owners&) { return std::make_unique<frmHitScore_Option>(tag); });
    row("Print", false, [](ScriptedContext& c, Owners& o) {
        return std::make_unique<frmPrint>(own<FrmHitScores>(c, o));
    });
    row("Raido Setup", false, [](ScriptedContext& c, Owners&) { return std::make_unique<frmRadioSetup>(c.ctx()); });
    row("Sending (radio)", false, [](ScriptedContext& c, Owners& o) {
        return std::make_unique<frmSendingRadio>(c.ctx(), own<frmRadioSetup>(c, o));
    });
    row("KD Setup target", false, [](ScriptedContext& c, Owners& o) {
        return std::make_unique<frmSerialTarget>(c.ctx(), own<frmKD_Setup>(c, o));
    });
    row("KD Setup reading", false, [](ScriptedContext& c, Owners& o) {
        return std::make_unique<frmRetrieving>(c.ctx(), own<frmKD_Setup>(c, o));
    });
    row("KD Setup sending", false, [](ScriptedContext& c, Owners& o) {
        return std::make_unique<frmKD_Send>(c.ctx(), own<frmKD_Setup>(c, o));
    });
    // The control case: a window that can be resized keeps its maximise.
    row("Live Mode (resizable)", true,
        [](ScriptedContext& c, Owners&) { return std::make_unique<frmLiveMode>(c.ctx()); });
}

// The window manager offers maximise (and resizing) only on a window whose
// size may change; a dialog of fixed size gets neither.
void tst_window_frames::fixedDialogsOfferNoMaximise()
{
    QFETCH(DialogFactory, make);
    QFETCH(bool, resizable);
    ScriptedContext sc;
    Owners owners;
    std::unique_ptr<QDialog> d = make(sc, owners);
    // The windows that do their job in a timer tick only show themselves here.
    for (QTimer* t : d->findChildren<QTimer*>())
        t->stop();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get(), WmWait));
    // The manager lists the allowed actions once it manages the window.
    QStringList actions;
    QVERIFY(QTest::qWaitFor([&] { return (actions = allowedActions(*d)).contains("_NET_WM_ACTION_CLOSE"); }, WmWait));
    QCOMPARE(actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ"), resizable);
    QCOMPARE(actions.contains("_NET_WM_ACTION_MAXIMIZE_VERT"), resizable);
    QCOMPARE(actions.contains("_NET_WM_ACTION_RESIZE"), resizable);
    d->hide();
}

QTEST_MAIN(tst_window_frames)
#include "tst_window_frames.moc"
