/*
 * Drives the main window, Form1, through a TestContext that can be seeded with the text of a
 * settings file and is started before its form is used. The tests check the menu tree and its
 * shortcuts, which menus and Config entries the [Settings] flags leave visible, which program
 * commands are off at start, how the window position is written to and read back from an INI
 * store, that exiting without edits asks nothing, that the manual is handed to the desktop as a
 * file URL, and what the about box shows. UrlRecorder catches desktop requests and the context's
 * modalHook catches modal dialogs, so no real document or dialog is opened.
 */
#include "support/test_context.h"
#include "windows/main/form1.h"
#include "windows/main/frm_about.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

// Records the documents the program asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL handed over, in order; the manual test expects exactly one.
    QList<QUrl> urls;
public slots:
    // While this object is registered as the file handler, QDesktopServices calls this slot by
    // name with each URL.
    void open(const QUrl& url) { urls << url; }
};

class tst_main_window : public QObject {
    Q_OBJECT
private slots:
    void menuTree();
    void availability_data();
    void availability();
    void programCommandsDisabledAtStart();
    void closingStoresPositionAndEndsProgram();
    void startRestoresStoredPosition();
    void exitWithoutEditsCloses();
    void manualOpensDocumentInProgramFolder();
    void aboutBox();
};

// Keeps only visible entries that are not separators, so the comparisons cover what the settings
// leave shown rather than everything the menus hold.
static QStringList visibleTexts(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions)
        if (a->isVisible() && !a->isSeparator())
            out << a->text();
    return out;
}

void tst_main_window::menuTree()
{
    TestContext t;
    t.start();
    Form1& f = t.ctx().form1();
    QCOMPARE(f.windowTitle(), QStringLiteral("Quorvane"));
    const QList<QAction*> file = f.M_File->actions();
    QStringList captions;
    for (QAction* a : file)
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions, (QStringList{"&New", "&Open", "&Close", "-", "Save &As", "&Save", "-", "&Exit"}));
    QCOMPARE(f.M_New->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(f.M_Open->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(f.M_Save->shortcut(), QKeySequence("Ctrl+S"));
    // Close has no shortcut, unlike New, Open and Save.
    QCOMPARE(f.M_Close->shortcut(), QKeySequence());
    QCOMPARE(f.M_Target->title(), QStringLiteral("&Transmitter"));
    QCOMPARE(f.M_Target->actions(), (QList<QAction*>{f.M_Send, f.M_Download}));
    QCOMPARE(f.M_Send->text(), QStringLiteral("Send"));
    QCOMPARE(f.M_Download->text(), QStringLiteral("Download"));
    QCOMPARE(f.M_Config->actions(),
             (QList<QAction*>{f.M_KD_SETUP, f.M_TargetSetup, f.M_ComPort, f.M_Ethernet, f.M_RadioSetup}));
    QCOMPARE(f.M_Help->actions(), (QList<QAction*>{f.M_Manual, f.M_About}));
    QCOMPARE(f.M_Manual->text(), QStringLiteral("&Manual"));
    QCOMPARE(f.M_About->text(), QStringLiteral("&About"));
    QCOMPARE(f.Popup_Menu->actions(), (QList<QAction*>{f.M_Face, f.M_Pause}));
    QCOMPARE(f.M_Face->text(), QStringLiteral("Face Time"));
    QCOMPARE(f.M_Pause->text(), QStringLiteral("Insert Pause"));
    // The popup menu holds its two actions but is not placed on the menu bar.
    QVERIFY(!f.menuBar()->actions().contains(f.Popup_Menu->menuAction()));
}

void tst_main_window::availability_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("bar");
    QTest::addColumn<QStringList>("config");
    // Each row is the body of the [Settings] section, with the menu-bar and Config captions it
    // should leave visible. Across the rows, Hit Scores appears exactly where KD-Series is True,
    // and Com Port appears with KDX-Radio or USB-Radio.
    QTest::newRow("no link, no KD-Series")
        << QByteArray("")
        << QStringList{"&File", "&Add Time", "&Live Mode", "&Run", "&Config", "&Help"}
        << QStringList{"Setup", "Radio Setup"};
    QTest::newRow("KD-Series with the transmitter")
        << QByteArray("KD-Series=True\nKDX-Radio=True\n")
        << QStringList{"&File", "&Add Time", "&Live Mode", "&Run", "&Transmitter", "&Hit Scores", "&Config", "&Help"}
        << QStringList{"Setup", "Com Port", "Radio Setup"};
    QTest::newRow("KD-Series with Wi-Fi")
        << QByteArray("KD-Series=True\nWiFi-Radio=True\n")
        << QStringList{"&File", "&Add Time", "&Live Mode", "&Run", "&Hit Scores", "&Config", "&Help"}
        << QStringList{"KD Setup", "Setup", "Wi-Fi Setup", "Radio Setup"};
    QTest::newRow("USB radio without KD-Series")
        << QByteArray("IO-Box=True\nUSB-Radio=True\n")
        << QStringList{"&File", "&Add Time", "&Live Mode", "&Run", "&Config", "&Help"}
        << QStringList{"Setup", "Com Port", "Radio Setup"};
    // The expected lists here match those of KDX-Radio being off: no Transmitter, and KD Setup
    // shown. The value TRUE is not taken as True.
    QTest::newRow("KD-Series with the USB radio, flags in wrong case")
        << QByteArray("KD-Series=True\nUSB-Radio=True\nKDX-Radio=TRUE\n")
        << QStringList{"&File", "&Add Time", "&Live Mode", "&Run", "&Hit Scores", "&Config", "&Help"}
        << QStringList{"KD Setup", "Setup", "Com Port", "Radio Setup"};
}

void tst_main_window::availability()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, bar);
    QFETCH(QStringList, config);
    TestContext t("[Settings]\n" + settings);
    t.start();
    Form1& f = t.ctx().form1();
    QCOMPARE(visibleTexts(f.menuBar()->actions()), bar);
    QCOMPARE(visibleTexts(f.M_Config->actions()), config);
    QVERIFY(f.M_LiveMode->isEnabled());
    // The Ethernet entry's enabled state follows the RadioWiFi setting read from the same settings
    // text.
    QCOMPARE(f.M_Ethernet->isEnabled(), t.ctx().settings.RadioWiFi);
}

void tst_main_window::programCommandsDisabledAtStart()
{
    TestContext t("[Settings]\nKDX-Radio=True\n");
    t.start();
    Form1& f = t.ctx().form1();
    QVERIFY(!f.M_Time->isEnabled());
    QVERIFY(!f.M_Run->isEnabled());
    QVERIFY(!f.M_Send->isEnabled());
    // Before any program is open, Download stays available while Time, Run and Send are off.
    QVERIFY(f.M_Download->isEnabled());
    QVERIFY(!t.ctx().doc.ProgramOpen);
    QCOMPARE(int(t.ctx().doc.ProgramLength), 30);
    QCOMPARE(t.ctx().doc.FileName, QString());
    // Tag holds "Main Form", the same name as the store section, when nothing has been stored; a
    // restored position clears it, as startRestoresStoredPosition checks.
    QCOMPARE(f.Tag, QStringLiteral("Main Form")); // no stored position yet
}

void tst_main_window::closingStoresPositionAndEndsProgram()
{
    TestContext t;
    t.start();
    Form1& f = t.ctx().form1();
    // The frame geometry is read only after the window is exposed, once the position has settled.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.move(30, 40);
    const QRect outer = f.frameGeometry();
    f.close();
    QVERIFY(t.ctx().programEnded);
    QSettings store(t.positionStoreFile(), QSettings::IniFormat);
    // Values are kept as text with a leading space, in pixels times 15: a frame at x 30 is stored
    // as " 450".
    QCOMPARE(store.value("Main Form/Left").toString(), QStringLiteral(" %1").arg(outer.left() * 15));
    QCOMPARE(store.value("Main Form/Width").toString(), QStringLiteral(" %1").arg(outer.width() * 15));
}

void tst_main_window::startRestoresStoredPosition()
{
    TestContext t;
    {
        // The inner scope destroys the QSettings so its values are written out before start()
        // reads them.
        QSettings store(t.positionStoreFile(), QSettings::IniFormat);
        store.setValue("Main Form/Left", " 600");
        store.setValue("Main Form/Top", " 450");
    }
    t.start();
    Form1& f = t.ctx().form1();
    // Stored values are divided by 15: " 600" and " 450" put the frame at (40, 30).
    QCOMPARE(f.frameGeometry().topLeft(), QPoint(40, 30));
    QCOMPARE(f.Tag, QString());
}

void tst_main_window::exitWithoutEditsCloses()
{
    TestContext t;
    t.start();
    Form1& f = t.ctx().form1();
    f.M_Exit->trigger();
    QVERIFY(!f.isVisible());
    QVERIFY(t.ctx().programEnded);
    // With no unsaved edits, Exit closes without any prompt.
    QVERIFY(t.prompts().shown.isEmpty());
}

void tst_main_window::manualOpensDocumentInProgramFolder()
{
    UrlRecorder rec;
    // The handler is registered before the context starts and removed right after the trigger, so
    // only the manual's request is caught.
    QDesktopServices::setUrlHandler("file", &rec, "open");
    TestContext t;
    t.start();
    t.ctx().form1().M_Manual->trigger();
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(rec.urls.size(), 1);
    QCOMPARE(rec.urls[0].toLocalFile(), t.path("qvn.doc"));
    QVERIFY(t.prompts().shown.isEmpty()); // no message, whatever happened
}

void tst_main_window::aboutBox()
{
    // versionText joins major, minor and patch with dots after the word Version.
    QCOMPARE(versionText(1, 3, 4), QStringLiteral("Version 1.3.4"));
    TestContext t;
    t.start();
    QString caption, title, version;
    bool okIsDefault = false;
    // The hook takes the place of running the dialog: it reads the labels, clicks OK and returns
    // the dialog's result as the result of the modal run.
    t.ctx().modalHook = [&](QDialog& d) {
        auto& about = dynamic_cast<frmAbout&>(d);
        caption = about.windowTitle();
        title = about.lblTitle->text();
        version = about.lblVersion->text();
        okIsDefault = about.cmdOK->isDefault();
        about.cmdOK->click();
        return about.result();
    };
    t.ctx().form1().M_About->trigger();
    QCOMPARE(caption, QStringLiteral("About Quorvane"));
    QCOMPARE(title, QStringLiteral("Quorvane"));
    // The version label is built from the same compile-time numbers.
    QCOMPARE(version, versionText(QVN_VERSION_MAJOR, QVN_VERSION_MINOR, QVN_VERSION_PATCH));
    QVERIFY(okIsDefault);
}

QTEST_MAIN(tst_main_window)
#include "tst_main_window.moc"
