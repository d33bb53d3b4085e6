// The dialogs of fixed size keep one size, and their buttons one place, in
// every state they pass through while open: a control that hides or shows
// leaves its room, and a text that changes still shows whole. (Radio Setup's
// radio box is tested with the window's other tests.)
#include "support/dialog_places.h"
#include "support/scripted_context.h"
#include "links/serial/port_search.h"
#include "windows/app_context.h"
#include "windows/main/face_time.h"
#include "windows/main/frm_display.h"
#include "windows/main/program_setup.h"
#include "windows/transmitter/frm_comm_ports.h"
#include "windows/transmitter/frm_program_number.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace qvn;
using namespace qvn::test;

namespace {

using DialogFactory = std::function<std::unique_ptr<QDialog>(ScriptedContext&)>;
// One state change, as the operator or the window's own work makes it.
using Step = std::function<void(QDialog&)>;
using Steps = QList<std::pair<QString, Step>>;

// Adapts a step written for a concrete dialog type to the generic Step. The cast is unchecked, so
// the row's factory must build a D.
template <class D>
Step on(std::function<void(D&)> f)
{
    return [f](QDialog& d) { f(static_cast<D&>(d)); };
}

// A count of zero or less clicks nothing; each click goes through QTest, as the operator's would.
void clickTimes(QPushButton* b, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(b, Qt::LeftButton);
}

// The search run at once on ports that all refuse to open, after earlier
// searches found what `finds` sets.
DialogFactory commPorts(std::function<void(PortSearchState&)> finds)
{
    // Runs when the test builds the dialog, so each row gets its own ScriptedContext.
    return [finds](ScriptedContext& s) {
        s.ctx().settings.ComPort = 1;
        s.shared->refuseOpen = true;
        // Fills in the earlier search results before the dialog is built from the context.
        finds(s.ctx().portSearch());
        auto w = std::make_unique<frmCommPorts>(s.ctx());
        // Stopped so the search runs only when a step calls the tick itself, never on the timer's
        // own schedule.
        w->Timer1->stop();
        return w;
    };
}

// One tick of the window's timer performs the search that the rows' factories set up.
const Step search = on<frmCommPorts>([](frmCommPorts& w) { w.Timer1_Timer(); });

// Every label that is shown has the room its text asks for.
QStringList clippedLabels(QDialog& d)
{
    QStringList out;
    for (QLabel* l : d.findChildren<QLabel*>()) {
        // A label is reported if it is narrower or shorter than its size hint. Hidden labels are
        // skipped, since they take no room.
        if (l->isVisible() && (l->width() < l->sizeHint().width() || l->height() < l->sizeHint().height()))
            out << QStringLiteral("\"%1\" %2 x %3, needs %4 x %5")
                       .arg(l->text())
                       .arg(l->width())
                       .arg(l->height())
                       .arg(l->sizeHint().width())
                       .arg(l->sizeHint().height());
    }
    return out;
}

} // namespace

// addColumn and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(DialogFactory)
Q_DECLARE_METATYPE(Steps)

class tst_fixed_dialogs : public QObject {
    Q_OBJECT
private slots:
    void oneSizeInEveryState_data();
    void oneSizeInEveryState();
};

void tst_fixed_dialogs::oneSizeInEveryState_data()
{
    QTest::addColumn<DialogFactory>("make");
    QTest::addColumn<Steps>("steps");
    // Static so that the captureless factory lambda can name it and it still exists after this
    // function returns.
    static std::int16_t programNumber = 1;

    QTest::newRow("Com Ports, nothing found")
        << commPorts([](PortSearchState&) {}) << Steps{{QStringLiteral("search"), search}};
    QTest::newRow("Com Ports, transmitter found")
        << commPorts([](PortSearchState& p) { p.KDXPort = 3; }) << Steps{{QStringLiteral("search"), search}};
    // The longest result text.
    QTest::newRow("Com Ports, radio found on 16")
        << commPorts([](PortSearchState& p) { p.RadioPort = 16; }) << Steps{{QStringLiteral("search"), search}};

    // The step names trace the number from 1 up to 10 and back to 9, so the text goes from one
    // digit to two and back.
    QTest::newRow("Send")
        << DialogFactory([](ScriptedContext&) { return std::make_unique<frmSend>(programNumber); })
        << Steps{{QStringLiteral("+ to 10"), on<frmProgramNumber>([](auto& w) { clickTimes(w.CmdPlus, 9); })},
                 {QStringLiteral("- to 9"), on<frmProgramNumber>([](auto& w) { clickTimes(w.CmdMinus, 1); })}};
    QTest::newRow("Face Time")
        << DialogFactory([](ScriptedContext& s) {
               // A program length of 20 leaves room for the count to reach 12.
               s.ctx().doc.ProgramLength = 20;
               return std::make_unique<Face_time>(s.ctx());
           })
        << Steps{{QStringLiteral("+ to 12"), on<Face_time>([](auto& w) { clickTimes(w.CmdPlus, 11); })},
                 {QStringLiteral("- to 11"), on<Face_time>([](auto& w) { clickTimes(w.CmdMinus, 1); })}};
    QTest::newRow("Program Setup")
        << DialogFactory([](ScriptedContext& s) {
               // Starting at 98, two clicks reach 100, a three-digit value, and one click back
               // gives 99.
               s.ctx().doc.ProgramLength = 98;
               return std::make_unique<dialogs::Settings>(s.ctx());
           })
        << Steps{{QStringLiteral("+ to 100"), on<dialogs::Settings>([](auto& w) { clickTimes(w.CmdPlus_L, 2); })},
                 {QStringLiteral("- to 99"), on<dialogs::Settings>([](auto& w) { clickTimes(w.CmdMinus_L, 1); })}};
    QTest::newRow("Setup")
        << DialogFactory([](ScriptedContext& s) {
               // Both counts start at 9, so one click each takes them to two digits.
               s.ctx().settings.NumTargets = 9;
               s.ctx().settings.Cols = 9;
               return std::make_unique<frmDisplay>(s.ctx());
           })
        << Steps{{QStringLiteral("targets +"), on<frmDisplay>([](auto& w) { w.Command10->click(); })},
                 {QStringLiteral("columns +"), on<frmDisplay>([](auto& w) { w.Command8->click(); })}};
}

void tst_fixed_dialogs::oneSizeInEveryState()
{
    QFETCH(DialogFactory, make);
    QFETCH(Steps, steps);
    ScriptedContext s;
    // The dialog lives only for this row; the context is destroyed after it.
    std::unique_ptr<QDialog> d = make(s);
    d->show();
    // Geometry read before exposure may not be final, so the baseline waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    // The baseline that every later state is compared against.
    const QString first = dialogPlaces(*d);
    QCOMPARE(clippedLabels(*d), QStringList());
    // Steps run in order on the same dialog, so each one builds on the state left by the one
    // before.
    for (const auto& [name, step] : steps) {
        step(*d);
        // The message names the step and shows both layouts, so a failure points at the state
        // change that moved something.
        QVERIFY2(dialogPlaces(*d) == first,
                 qPrintable(QStringLiteral("after %1:\n  %2\nat first:\n  %3").arg(name, dialogPlaces(*d), first)));
        QCOMPARE(clippedLabels(*d), QStringList());
    }
}

QTEST_MAIN(tst_fixed_dialogs)
#include "tst_fixed_dialogs.moc"
