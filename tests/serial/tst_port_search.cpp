// The port search against simulated devices on pseudo-terminals: the scan,
// the transmitter and radio modem probes byte for byte, the window's result
// texts and options, OK writing the settings file.
#include "files/ini_file.h"
#include "windows/main/form1.h"
#include "windows/transmitter/frm_comm_ports.h"
#include "links/serial/port_search.h"
#include "links/serial/serial_exchange.h"
#include "sim/transmitter_sim.h"
#include "serial/serial_test_support.h"

#include <QLabel>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <thread>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// A context whose sixteen ports lead nowhere until a device is plugged in.
struct SearchFixture {
    // The settings file starts as "ComPort= 1". Tests compare it with this text afterwards to tell
    // whether OK rewrote it.
    TestContext t{QByteArray("[Settings]\r\nComPort= 1\r\n")};
    SearchFixture()
    {
        // Points the context at the test's own settings file, so OK writes there.
        t.ctx().CfgFilePath = t.cfgPath();
        t.ctx().settings.ComPort = 1;
        // Maps ports 1 to 16 to device paths that do not exist, so only the ports a test plugs in
        // can be opened.
        for (int i = 1; i <= 16; ++i)
            leaveEmpty(t, i);
    }
    // Runs the window's search and returns the window.
    std::unique_ptr<frmCommPorts> search()
    {
        // Showing the window sets the search going. The wait gives it up to 20 s; a timeout only
        // warns, so the test's own checks are what fail afterwards.
        auto w = std::make_unique<frmCommPorts>(t.ctx());
        w->show();
        if (!QTest::qWaitFor([&] { return w->searched(); }, 20000))
            qWarning("search did not finish");
        return w;
    }
    // Returns the number of the first checked option among ports 1 to 16, or 0 when none is
    // checked. Option1 is indexed by port number.
    static int checked(const frmCommPorts& w)
    {
        for (int i = 1; i <= 16; ++i)
            if (w.Option1[static_cast<size_t>(i)]->isChecked())
                return i;
        return 0;
    }
    // Lists the ports whose option is enabled, which are the ports that could be opened in the
    // search.
    static QList<int> enabled(const frmCommPorts& w)
    {
        QList<int> out;
        for (int i = 1; i <= 16; ++i)
            if (w.Option1[static_cast<size_t>(i)]->isEnabled())
                out << i;
        return out;
    }
};

} // namespace

class tst_port_search : public QObject {
    Q_OBJECT
private slots:
    // Every exchange kept to the transmitter's protocol.
    void cleanup() { verifyNoProtocolErrors(); }
    void windowBeforeTheSearch();
    void transmitterFound();
    void radioTextReplacesTransmitterText();
    void wrongAnswersAreNotFound_data();
    void wrongAnswersAreNotFound();
    void nothingFoundSelectsComPort();
    void okWritesTheChosenPort();
    void okWithAnUnwritableSettingsFileSaysSo();
    void openSharedPortIsClosedFirst();
    void findsAreKeptAfterUnplugging();
    void probeSkipsAPortThatFailsToOpen();
    void searchRunsOnceWhileAMessageIsOpen();
};

// Before it is shown, the window shows its waiting labels, hides the results frame and keeps both
// buttons disabled.
void tst_port_search::windowBeforeTheSearch()
{
    SearchFixture f;
    frmCommPorts w(f.t.ctx());
    QCOMPARE(w.windowTitle(), QStringLiteral("Com Ports"));
    QVERIFY(!w.Label2->isHidden());
    QVERIFY(!w.Label3->isHidden());
    QVERIFY(w.Frame1->isHidden());
    QVERIFY(!w.OKButton->isEnabled());
    QVERIFY(!w.CancelButton->isEnabled());
    QCOMPARE(w.Option1[14]->text(), QStringLiteral("Com 14"));
    // Option 15's text is pinned exactly as it is, without the space the other options have.
    QCOMPARE(w.Option1[15]->text(), QStringLiteral("Com15"));
    QCOMPARE(w.Option1[16]->text(), QStringLiteral("Com 16"));
    // The window's timer is pinned at 500 ms. searchRunsOnceWhileAMessageIsOpen keeps a message
    // open for longer than that.
    QCOMPARE(w.Timer1->interval(), 500);
}

void tst_port_search::transmitterFound()
{
    SearchFixture f;
    WatchedTransmitter kdx;
    plugIn(f.t, 3, kdx);
    auto w = f.search();
    // The label has two spaces before the port number. Only the found port is checked and enabled.
    QCOMPARE(w->Label1->text(), QStringLiteral("KDX Found on Com Port  3"));
    QCOMPARE(SearchFixture::checked(*w), 3);
    QCOMPARE(SearchFixture::enabled(*w), QList<int>{3});
    QVERIFY(w->Label2->isHidden());
    QVERIFY(!w->Frame1->isHidden());
    QVERIFY(w->OKButton->isEnabled());
    // Probes byte for byte: the transmitter's, then the radio modem's (no "ATCN").
    QCOMPARE(kdx.receivedBytes(), QByteArray("?\r\n+++"));
    // The probes leave the device's line at the program settings. The shared port is closed
    // afterwards, and settings.ComPort stays at 1 until OK is clicked, so Cancel leaves it
    // untouched and asks nothing.
    QVERIFY(kdx.lastLineSettings().isProgramLine());
    QVERIFY(!f.t.ctx().sharedPort().isOpen());
    QCOMPARE(f.t.ctx().settings.ComPort, 1);
    w->CancelButton->click();
    QCOMPARE(f.t.ctx().settings.ComPort, 1);
    QCOMPARE(w->result(), int(QDialog::Rejected));
    QVERIFY(f.t.prompts().shown.isEmpty());
}

void tst_port_search::radioTextReplacesTransmitterText()
{
    SearchFixture f;
    WatchedTransmitter kdx;
    sim::RadioModemSim radio;
    plugIn(f.t, 3, kdx);
    plugIn(f.t, 5, radio);
    auto w = f.search();
    // A radio modem found on a later port takes over the label and the check, while both finds are
    // kept in portSearch.
    QCOMPARE(w->Label1->text(), QStringLiteral("Radio Found on Com Port  5"));
    QCOMPARE(SearchFixture::checked(*w), 5);
    QCOMPARE(f.t.ctx().portSearch().KDXPort, 3);
    QCOMPARE(f.t.ctx().portSearch().RadioPort, 5);
    // The radio answers "+++", so it also receives "ATCN\r\n" and leaves command mode.
    // settledBytes waits until the simulator's thread has recorded every byte.
    QCOMPARE(settledBytes(radio), QByteArray("?\r\n+++ATCN\r\n"));
    QVERIFY(!radio.inCommandMode());
}

void tst_port_search::wrongAnswersAreNotFound_data()
{
    // The three wrong answers are a lowercase "ver", a short "VE", and "VER" arriving after the
    // limit. The empty answer stands for the late case.
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("ver") << QByteArray("ver 2.10\r\n");
    QTest::newRow("VE") << QByteArray("VE");
    QTest::newRow("late VER") << QByteArray();
}

void tst_port_search::wrongAnswersAreNotFound()
{
    QFETCH(QByteArray, answer);
    SearchFixture f;
    WatchedTransmitter kdx;
    sim::TransmitterBehaviour b;
    if (answer.isEmpty())
        b.late = 150ms;   // "VER" after the 0.1 s limit
    else
        b.probeAnswer = answer;
    kdx.setBehaviour(b);
    plugIn(f.t, 2, kdx);
    ScanComPorts(f.t.ctx());
    FindKDXPort(f.t.ctx());
    // No transmitter is found, yet the port still counts as available, because the scan could open
    // it.
    QCOMPARE(f.t.ctx().portSearch().KDXPort, 0);
    QVERIFY(f.t.ctx().portSearch().ComPortAvailable[2]);
}

void tst_port_search::nothingFoundSelectsComPort()
{
    SearchFixture f;
    f.t.ctx().settings.ComPort = 6;
    auto w = f.search();
    // When nothing is found the label is empty, the option of the configured ComPort 6 is checked
    // and no option is enabled.
    QCOMPARE(w->Label1->text(), QString());
    QCOMPARE(SearchFixture::checked(*w), 6);
    QVERIFY(SearchFixture::enabled(*w).isEmpty());
    // OK stores that number even though no port could be opened.
    w->OKButton->click();
    QCOMPARE(f.t.ctx().settings.ComPort, 6);
    QCOMPARE(ReadIni(f.t.cfgPath(), QStringLiteral("Settings"), QStringLiteral("ComPort")), QStringLiteral("6"));

    SearchFixture g;
    // Options exist only for ports 1 to 16, so port 20 checks none, and OK then neither closes the
    // window (result 0) nor changes the setting.
    g.t.ctx().settings.ComPort = 20;   // no option for it
    auto w2 = g.search();
    QCOMPARE(SearchFixture::checked(*w2), 0);
    w2->OKButton->click();   // nothing selected: the window stays, nothing changes
    QCOMPARE(w2->result(), 0);
    QCOMPARE(g.t.ctx().settings.ComPort, 20);
}

void tst_port_search::okWritesTheChosenPort()
{
    SearchFixture f;
    WatchedTransmitter kdx;
    plugIn(f.t, 12, kdx);
    // Takes the place of the modal run of the window opened by the menu item. It waits for the
    // search, picks port 12, clicks OK and returns the result, as the modal run would.
    f.t.ctx().modalHook = [&](QDialog& d) {
        auto& w = static_cast<frmCommPorts&>(d);
        if (!QTest::qWaitFor([&] { return w.searched(); }, 20000))
            return -1;
        w.Option1[12]->setChecked(true);
        w.OKButton->click();
        return w.result();
    };
    f.t.ctx().form1().M_ComPort_Click();
    QCOMPARE(f.t.ctx().settings.ComPort, 12);
    // The value is written with a space after the "=", in the same form as the file's seed.
    QVERIFY(f.t.cfgContent().contains("ComPort= 12\r\n"));
}

void tst_port_search::okWithAnUnwritableSettingsFileSaysSo()
{
    SearchFixture f;
    f.t.ctx().settings.ComPort = 6;
    // The file lies in a folder that does not exist, so writing it fails. The message must name
    // the path and the system's reason.
    const QString unwritable = f.t.path(QStringLiteral("no such folder/qvn.cfg"));
    f.t.ctx().CfgFilePath = unwritable;
    auto w = f.search();
    w->OKButton->click();
    QCOMPARE(f.t.prompts().shown.size(), 1);
    const MessageRequest& m = f.t.prompts().lastMessage();
    QVERIFY2(m.text.contains(unwritable), qPrintable(m.text));
    QVERIFY2(m.text.contains(QStringLiteral("No such file or directory")), qPrintable(m.text));
    // Nothing else changes: the port is chosen for this run and the window closes.
    QCOMPARE(w->result(), int(QDialog::Accepted));
    // Both the in-memory setting and the file's old contents stay as they were.
    QCOMPARE(f.t.ctx().settings.ComPort, 6);
    QCOMPARE(f.t.cfgContent(), QByteArray("[Settings]\r\nComPort= 1\r\n"));
}

void tst_port_search::openSharedPortIsClosedFirst()
{
    SearchFixture f;
    WatchedTransmitter kdx;
    plugIn(f.t, 1, kdx);
    // Opens the shared port on port 1 before the scan. Port 1 still counts as available
    // afterwards, so the scan must have closed the shared port before probing it.
    QVERIFY(OpenComPort(f.t.ctx()));
    ScanComPorts(f.t.ctx());
    QVERIFY(f.t.ctx().portSearch().ComPortAvailable[1]);
    QVERIFY(!f.t.ctx().portSearch().ComPortAvailable[2]);
    QVERIFY(!f.t.ctx().sharedPort().isOpen());
}

void tst_port_search::findsAreKeptAfterUnplugging()
{
    SearchFixture f;
    auto kdx = std::make_unique<WatchedTransmitter>();
    plugIn(f.t, 4, *kdx);
    f.search();
    // The first search finds the transmitter on port 4.
    QCOMPARE(f.t.ctx().portSearch().KDXPort, 4);
    kdx->unplug();
    // After unplugging, a second search still reports and checks port 4 from the kept find, but
    // its option is disabled because the port no longer opens.
    auto w = f.search();
    QCOMPARE(w->Label1->text(), QStringLiteral("KDX Found on Com Port  4"));
    QCOMPARE(SearchFixture::checked(*w), 4);
    QVERIFY(!w->Option1[4]->isEnabled());
}

void tst_port_search::probeSkipsAPortThatFailsToOpen()
{
    SearchFixture f;
    WatchedTransmitter gone, kdx;
    plugIn(f.t, 2, gone);
    plugIn(f.t, 3, kdx);
    ScanComPorts(f.t.ctx());
    // Port 2 passed the scan but is gone before the probe. The probe shows one message for it and
    // goes on to find the transmitter on port 3, leaving ComPort untouched.
    gone.unplug();
    FindKDXPort(f.t.ctx());
    QCOMPARE(f.t.prompts().messageTexts(), QStringList{QStringLiteral("Comm Port 2 in use or invalid")});
    QCOMPARE(f.t.ctx().portSearch().KDXPort, 3);
    QCOMPARE(f.t.ctx().settings.ComPort, 1);
}

void tst_port_search::searchRunsOnceWhileAMessageIsOpen()
{
    SearchFixture f;
    WatchedTransmitter kdx, gone;
    sim::TransmitterBehaviour b;
    // Port 1's late answer makes its probe use its whole 0.1 s limit.
    b.late = 150ms;   // port 1's probe runs its whole 0.1 s: time to unplug port 2
    kdx.setBehaviour(b);
    plugIn(f.t, 1, kdx);
    plugIn(f.t, 2, gone);
    // Port 2 vanishes after the scan, while port 1 is probed: its probes then
    // show the port message, which stays open for more than a timer tick.
    std::thread unplugger([&] {
        // Waits until port 1 has received its 3-byte "?\r\n", then unplugs port 2 while port 1's
        // probe is still running.
        kdx.waitForReceived(3, 10s);
        gone.unplug();
    });
    int messages = 0;
    f.t.prompts().onMessage = [&](const MessageRequest&) {
        ++messages;
        // Keeps each message open for 1.2 s, which is longer than two 500 ms timer ticks.
        QTest::qWait(1200);
    };
    auto w = f.search();
    unplugger.join();
    // Leaves time for more timer ticks. A second search would show as more messages or more probe
    // bytes.
    QTest::qWait(700);
    // One search gives exactly two messages, from port 2's transmitter probe and radio probe. Port
    // 1 sees a single round of probes, and port 2 receives nothing.
    QCOMPARE(messages, 2);   // the transmitter probe and the radio probe, one search
    QCOMPARE(kdx.receivedBytes(), QByteArray("?\r\n+++"));
    QVERIFY(gone.receivedBytes().isEmpty());
    QVERIFY(w->searched());
}

QTEST_MAIN(tst_port_search)
#include "tst_port_search.moc"
