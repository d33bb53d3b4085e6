/*
 * Starts the application through the test context with no settings file, then checks that the
 * settings take their defaults, the open program has length 30 and the main window is shown.
 */
#include "app/app_context.h"
#include "editor/form1.h"
#include "support/test_context.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;

class tst_startup : public QObject {
    Q_OBJECT
private slots:
    void missingFileGivesDefaults();
};

void tst_startup::missingFileGivesDefaults()
{
    TestContext t;
    t.start();
    const Settings& s = t.ctx().settings;
    QCOMPARE(s.NumTargets, 0);
    QCOMPARE(s.ComPort, 1);
    QCOMPARE(s.IconSize, QStringLiteral("Medium"));
    QVERIFY(s.StartAtBottom);
    QVERIFY(s.RightClickIF);
    QCOMPARE(t.ctx().doc.ProgramLength, 30);
    QVERIFY(t.ctx().form1().isVisible());
}

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
