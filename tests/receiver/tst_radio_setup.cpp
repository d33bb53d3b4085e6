// The "Raido Setup" window and its progress window on a scripted shared port
// and a manual clock: each sequence byte for byte with the moment of every
// write, the port switched and given back, the channel read back, the
// refusals, and the windows not entered twice.
#include "support/bytes.h"
#include "support/dialog_places.h"
#include "support/scripted_context.h"
#include "windows/main/form1.h"
#include "windows/receiver/frm_radio_setup.h"
#include "windows/receiver/frm_sending_radio.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// A radio setup window whose progress window is driven tick by tick: the
// timer is taken to start when the window opens and to fire every 100 ms,
// late when a tick or the opening blocked, as a timer does.
struct RadioFixture {
    ScriptedContext s;
    frmRadioSetup w{s.ctx()};
    std::chrono::milliseconds opened{-1};   // when the progress window opened
    std::chrono::milliseconds ended{-1};    // when it closed itself
    QList<std::chrono::milliseconds> tickTimes;
    int windowsOpened = 0;
    QString label;
    // Runs inside the progress window, before each tick.
    std::function<void(frmSendingRadio&, int value)> beforeTick;

    RadioFixture()
    {
        s.ctx().settings.ComPort = 2;
        s.ctx().modalHook = [this](QDialog& d) { return drive(static_cast<frmSendingRadio&>(d)); };
        // The modem in command mode answers "+++"; its "OK" is never taken
        // for the channel.
        s.shared->answer("+++", "OK\r", 20ms);
    }
    void choose(const QString& radio, int channel, int port, const QString& sn = {})
    {
        w.CmbRadio->setCurrentText(radio);
        w.cmbchannel->setCurrentIndex(channel);
        w.cmbComPort->setCurrentIndex(port - 1);
        w.txtKDSN->setText(sn);
    }
    void click(QPushButton* button)
    {
        opened = s.clock.elapsed();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    int drive(frmSendingRadio& p)
    {
        ++windowsOpened;
        label = p.lblSend_Receive->text();
        auto next = opened + 100ms;
        while (!p.ended() && tickTimes.size() < 100) {
            if (s.clock.elapsed() < next)
                s.clock.advance(next - s.clock.elapsed());
            const auto firedAt = s.clock.elapsed();
            next = next + 100ms < firedAt ? firedAt + 100ms : next + 100ms;
            tickTimes << firedAt;
            if (beforeTick)
                beforeTick(p, p.ProgressBar1->value());
            p.Timer1_Timer();
        }
        ended = s.clock.elapsed();
        return p.result();
    }
    // The writes as (milliseconds after the window opened, bytes).
    QList<std::pair<qint64, QByteArray>> writes() const { return s.shared->timedWrites(opened); }
    QStringList messages() { return s.t.prompts().messageTexts(); }
};

using Writes = QList<std::pair<qint64, QByteArray>>;

} // namespace

class tst_radio_setup : public QObject {
    Q_OBJECT
private slots:
    void windowTexts();
    void radioSetupCommandOpensOneWindow();
    void oneSizeForEveryRadio();
    void usbProgramOnItsPort();
    void usbRead_data();
    void usbRead();
    void kd40Program();
    void kd40Read_data();
    void kd40Read();
    void kd40WithoutSerialCarrier();
    void portThatDoesNotOpen();
    void buttonsRefuse_data();
    void buttonsRefuse();
    void notEnteredTwice();
    void runsOnItsTimer();
};

void tst_radio_setup::windowTexts()
{
    ScriptedContext s;
    frmRadioSetup w(s.ctx());
    QCOMPARE(w.windowTitle(), QStringLiteral("Raido Setup"));
    QCOMPARE(w.Label7->text(), QStringLiteral("Default is  0"));
    QCOMPARE(w.Label2->text(), QStringLiteral("Channel "));
    QCOMPARE(w.Label3->text(), QStringLiteral("This is used to change the frequency channel of the Radios."));
    QCOMPARE(w.Label4->text(), QStringLiteral("Use with caution."));
    QCOMPARE(w.Label4->font().pointSize(), 12);
    QCOMPARE(w.Label5->text(), QStringLiteral("Both the transmitter (KDX or USB Radio) and Receiver (KD40, KD30, or ZEFA)\n"
                                              "need to be on the same channel to work."));
    QCOMPARE(w.Command1->text(), QStringLiteral("Program"));
    QCOMPARE(w.Command3->text(), QStringLiteral("Read From Radio"));
    QCOMPARE(w.Command2->text(), QStringLiteral("Close"));
    QCOMPARE(w.CmbRadio->currentText(), QStringLiteral("KD40 Radio"));
    QCOMPARE(w.cmbchannel->currentText(), QStringLiteral("0"));
    QCOMPARE(w.cmbchannel->count(), 7);
    QCOMPARE(w.cmbComPort->currentText(), QStringLiteral("1"));
    QCOMPARE(w.cmbComPort->itemText(15), QStringLiteral("16"));

    w.show();
    QVERIFY(w.txtKDSN->isVisible() && w.lblkdsn->isVisible());
    w.CmbRadio->setCurrentText("USB Radio");
    QVERIFY(!w.txtKDSN->isVisible() && !w.lblkdsn->isVisible());
    w.CmbRadio->setCurrentText("KD40 Radio");
    QVERIFY(w.txtKDSN->isVisible());
    // Typed or pasted, only digits are taken.
    QTest::keyClicks(w.txtKDSN, "1a8-7.5");
    QCOMPARE(w.txtKDSN->text(), QStringLiteral("1875"));
}

void tst_radio_setup::radioSetupCommandOpensOneWindow()
{
    ScriptedContext s;
    s.t.start();
    Form1& f = s.ctx().form1();
    f.M_RadioSetup->trigger();
    auto open = f.findChildren<frmRadioSetup*>();
    QCOMPARE(open.size(), 1);
    frmRadioSetup* w = open.first();
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // A second command brings the open window forward instead of another.
    w->cmbchannel->setCurrentIndex(4);
    f.M_RadioSetup->trigger();
    QCOMPARE(f.findChildren<frmRadioSetup*>(), open);

    // Closed, it is gone; the next command opens a fresh one.
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QTRY_VERIFY(f.findChildren<frmRadioSetup*>().isEmpty());
    f.M_RadioSetup->trigger();
    QCOMPARE(f.findChildren<frmRadioSetup*>().size(), 1);
    QCOMPARE(f.findChild<frmRadioSetup*>()->cmbchannel->currentText(), QStringLiteral("0"));
}

// Whichever radio is chosen, the window keeps its size and its buttons their
// places: the serial-number row, hidden for the USB radio, leaves its room,
// so nothing moves under the pointer.
void tst_radio_setup::oneSizeForEveryRadio()
{
    ScriptedContext s;
    s.t.start();
    s.ctx().form1().M_RadioSetup->trigger();
    auto* w = s.ctx().form1().findChild<frmRadioSetup*>();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->CmbRadio->currentText(), QStringLiteral("KD40 Radio"));
    QVERIFY(w->lblkdsn->isVisible() && w->txtKDSN->isVisible());
    const QString first = dialogPlaces(*w);

    // The operator steps through the box with the arrow keys, to each item and back.
    const std::pair<Qt::Key, bool> steps[] = {
        {Qt::Key_Down, false}, {Qt::Key_Up, true}, {Qt::Key_Down, false}, {Qt::Key_Up, true}};
    for (const auto& [key, kd40] : steps) {
        QTest::keyClick(w->CmbRadio, key);
        QCOMPARE(w->CmbRadio->currentText(), kd40 ? QStringLiteral("KD40 Radio") : QStringLiteral("USB Radio"));
        QCOMPARE(w->lblkdsn->isVisible(), kd40);
        QCOMPARE(w->txtKDSN->isVisible(), kd40);
        QCOMPARE(dialogPlaces(*w), first);
    }
}

void tst_radio_setup::usbProgramOnItsPort()
{
    RadioFixture r;
    r.choose("USB Radio", 3, 4);
    r.click(r.w.Command1);

    QCOMPARE(r.w.Tag, QStringLiteral("Program"));
    QCOMPARE(r.label, QStringLiteral("Sending data please wait."));
    QCOMPARE(r.s.shared->commPort(), 4);
    // "+++" after the opening pause; about a second later, at the tick of
    // value 20, the three commands without a pause between them.
    QCOMPARE(r.writes(), (Writes{{100, "+++"}, {1100, "ATHP3\r"}, {1100, "ATWR\r"}, {1100, "ATCN\r"}}));
    QCOMPARE(r.s.shared->operations(),
             (QStringList{"open", "empty receive", "empty send",           // opening
                          "empty receive", "empty send", "write 2b 2b 2b", // after the pause
                          "empty receive", "empty send", "write 41 54 48 50 33 0d", "write 41 54 57 52 0d",
                          "write 41 54 43 4e 0d",                          // value 20
                          "empty receive", "empty send",                   // value 15
                          "empty receive", "empty send", "close"}));       // unloading
    QCOMPARE(r.tickTimes.size(), 30);
    QCOMPARE(r.ended.count() - r.opened.count(), 3000);
    // Afterwards the port is closed and ComPort holds its earlier value.
    QVERIFY(!r.s.shared->isOpen());
    QCOMPARE(r.s.ctx().settings.ComPort, 2);
    QVERIFY(r.messages().isEmpty());
    QVERIFY(!r.w.busy() && r.w.Command1->isEnabled() && r.w.Command3->isEnabled());
}

void tst_radio_setup::usbRead_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("message");
    // An answer that comes at once counts: nothing is emptied after the query.
    QTest::newRow("5 CR") << QByteArray("5\r") << "5" << "";
    QTest::newRow("silent") << QByteArray() << "2" << "The radio did not answer: the channel was not read.";
    QTest::newRow("one character") << QByteArray("5") << "2" << "The radio did not answer: the channel was not read.";
    QTest::newRow("no digit") << QByteArray("ER") << "2"
                              << "The radio's answer names no channel from 0 to 6: the channel was not read.";
}

void tst_radio_setup::usbRead()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, channel);
    QFETCH(QString, message);
    RadioFixture r;
    r.choose("USB Radio", 2, 5);
    if (!answer.isEmpty())
        r.s.shared->answer("ATHP\r", answer);
    r.click(r.w.Command3);

    QCOMPARE(r.label, QStringLiteral("Receiving data please wait."));
    QCOMPARE(r.w.cmbchannel->currentText(), channel);
    QCOMPARE(r.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    const Writes writes = r.writes();
    QCOMPARE(writes.size(), 3);
    QCOMPARE(writes[1], (std::pair<qint64, QByteArray>{1100, "ATHP\r"}));
    QCOMPARE(writes[2].second, QByteArray("ATCN\r"));
    // The answer is awaited up to a second, holding the ticks back.
    QCOMPARE(writes[2].first, answer.size() == 2 ? 1100 : 2100);
    QVERIFY(!r.s.shared->isOpen());
    QCOMPARE(r.s.ctx().settings.ComPort, 2);
}

void tst_radio_setup::kd40Program()
{
    RadioFixture r;
    r.s.ctx().settings.RadioUSB = true;
    r.choose("KD40 Radio", 2, 3, "1875");
    r.click(r.w.Command1);
    // Once, at the second tick: about 200 ms after the window opened.
    QCOMPARE(r.writes(), (Writes{{200, bytes({0xF6, 0x00, 0x18, 0x75, 0x13, 0x02})}}));
    QCOMPARE(r.s.shared->commPort(), 3);
    QCOMPARE(r.ended.count() - r.opened.count(), 3000);
    QVERIFY(!r.s.shared->isOpen());
    QCOMPARE(r.s.ctx().settings.ComPort, 2);
    QVERIFY(r.messages().isEmpty());
}

void tst_radio_setup::kd40Read_data()
{
    QTest::addColumn<bool>("rkl500");   // the RKL500 carries it instead of the USB radio
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("message");
    const QByteArray sn123 = bytes({0xF6, 0x13, 0x00, 0x01, 0x23});
    QTest::newRow("0x06") << false << (sn123 + char(0x06)) << "6" << "";
    QTest::newRow("over the RKL500") << true << (sn123 + char(0x05)) << "5" << "";
    QTest::newRow("silent") << false << QByteArray() << "1" << "The radio did not answer: the channel was not read.";
    QTest::newRow("0x0A") << false << (sn123 + char(0x0A)) << "1"
                          << "The radio's answer names no channel from 0 to 6: the channel was not read.";
}

void tst_radio_setup::kd40Read()
{
    QFETCH(bool, rkl500);
    QFETCH(QByteArray, reply);
    QFETCH(QString, channel);
    QFETCH(QString, message);
    RadioFixture r;
    (rkl500 ? r.s.ctx().settings.TargetRKL500 : r.s.ctx().settings.RadioUSB) = true;
    r.choose("KD40 Radio", 1, 1, "123");
    const QByteArray request = bytes({0xF6, 0x00, 0x01, 0x23, 0x13, 0xED});
    // A reply that comes at once is kept until it is collected at value 25.
    if (!reply.isEmpty())
        r.s.shared->answer(request, reply);
    // A stale reply arriving before the request is not taken for it.
    r.beforeTick = [&](frmSendingRadio&, int value) {
        if (value == 29)
            r.s.shared->arrive(QByteArray(5, '\0') + char(0x04));
    };
    r.click(r.w.Command3);

    QCOMPARE(r.writes(), (Writes{{200, request}}));
    QCOMPARE(r.w.cmbchannel->currentText(), channel);
    QCOMPARE(r.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // The reply is collected at the sixth tick; a silent receiver holds the
    // ticks a second (the tick held back then comes at once).
    QCOMPARE(r.ended.count() - r.opened.count(), reply.isEmpty() ? 3900 : 3000);
    QCOMPARE(r.s.ctx().settings.ComPort, 2);
}

void tst_radio_setup::kd40WithoutSerialCarrier()
{
    for (const bool program : {true, false}) {
        RadioFixture r;
        r.s.ctx().settings.RadioWiFi = true;
        r.choose("KD40 Radio", 3, 1, "1875");
        // Bytes that happen to come are no reply: nothing was asked.
        r.s.shared->arrive(bytes({0xF6, 0x13, 0x00, 0x18, 0x75, 0x05}), 500ms);
        r.click(program ? r.w.Command1 : r.w.Command3);
        QVERIFY(r.writes().isEmpty());
        QCOMPARE(r.w.cmbchannel->currentText(), QStringLiteral("3"));
        QCOMPARE(r.ended.count() - r.opened.count(), 3000);
        QCOMPARE(r.messages(), QStringList{"Nothing was sent: the KD40 radio is reached through the USB Radio or "
                                           "the RKL500, and neither is set up."});
    }
}

void tst_radio_setup::portThatDoesNotOpen()
{
    RadioFixture r;
    r.s.shared->refuseOpen = true;
    r.choose("USB Radio", 3, 7);
    // Ticks that come while the port's message box is open do not count.
    r.s.t.prompts().onMessage = [&](const MessageRequest&) {
        auto* p = r.w.findChild<frmSendingRadio*>();
        QVERIFY(p);
        for (int i = 0; i < 40; ++i)
            p->Timer1_Timer();
        QVERIFY(!p->ended());
    };
    r.click(r.w.Command3);

    QCOMPARE(r.messages(), QStringList{"Comm Port 7 in use or invalid"});
    QCOMPARE(r.s.t.prompts().lastMessage().icon, MsgIcon::Critical);
    QVERIFY(r.s.shared->writes().isEmpty());
    // Closed after one tick, with nothing waited for.
    QCOMPARE(r.tickTimes.size(), 1);
    QCOMPARE(r.ended.count() - r.opened.count(), 100);
    QCOMPARE(r.s.ctx().settings.ComPort, 2);
    QCOMPARE(r.w.cmbchannel->currentText(), QStringLiteral("3"));
}

void tst_radio_setup::buttonsRefuse_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<bool>("program");
    QTest::addColumn<QString>("sn");
    QTest::addColumn<QString>("message");   // empty: the progress window opens
    const QString tooLong =
        QStringLiteral("The KD40 SN has more than six digits: a receiver's serial number has six at most.");
    QTest::newRow("program 1874") << "KD40 Radio" << true << "1874" << "Only works on SN 1875 and higher";
    QTest::newRow("program 1875") << "KD40 Radio" << true << "1875" << "";
    QTest::newRow("program seven digits") << "KD40 Radio" << true << "1234567" << tooLong;
    QTest::newRow("read empty") << "KD40 Radio" << false << "" << "Must enter a Vailid SN greater than 0";
    QTest::newRow("read 1") << "KD40 Radio" << false << "1" << "";
    QTest::newRow("read seven digits") << "KD40 Radio" << false << "9999999" << tooLong;
    QTest::newRow("USB program, box not looked at") << "USB Radio" << true << "12" << "";
    QTest::newRow("USB read, box not looked at") << "USB Radio" << false << "" << "";
}

void tst_radio_setup::buttonsRefuse()
{
    QFETCH(QString, radio);
    QFETCH(bool, program);
    QFETCH(QString, sn);
    QFETCH(QString, message);
    RadioFixture r;
    r.s.ctx().settings.RadioUSB = true;
    r.s.shared->answer("ATHP\r", "0\r");
    r.s.shared->answer(bytes({0xF6, 0, 0, 1, 0x13, 0xED}), bytes({0, 0, 0, 0, 1, 0}));
    r.choose(radio, 0, 1, sn);
    r.click(program ? r.w.Command1 : r.w.Command3);
    if (message.isEmpty()) {
        QCOMPARE(r.windowsOpened, 1);
        QVERIFY(r.messages().isEmpty());
        return;
    }
    QCOMPARE(r.windowsOpened, 0);
    QCOMPARE(r.messages(), QStringList{message});
    QCOMPARE(r.s.t.prompts().lastMessage().icon, MsgIcon::None);
    QCOMPARE(r.s.t.prompts().lastMessage().title, QStringLiteral("Quorvane"));
    QVERIFY(r.s.shared->operations().isEmpty());
}

void tst_radio_setup::notEnteredTwice()
{
    RadioFixture r;
    r.choose("USB Radio", 3, 4);
    r.w.show();
    bool checked = false;
    r.beforeTick = [&](frmSendingRadio& p, int value) {
        if (value != 25)
            return;
        checked = true;
        // The buttons that would start another sequence take no input, and
        // pressed anyway they start nothing.
        QVERIFY(r.w.busy());
        QVERIFY(!r.w.Command1->isEnabled() && !r.w.Command3->isEnabled());
        r.w.Command1_Click();
        r.w.Command3_Click();
        // The close boxes and Escape wait until the sequence has ended.
        p.close();
        QTest::keyClick(&p, Qt::Key_Escape);
        r.w.close();
        QTest::keyClick(&r.w, Qt::Key_Escape);
        QVERIFY(r.w.isVisible());
    };
    bool closedItself = false;
    int comPortAtEnd = 0;
    r.s.ctx().modalHook = [&](QDialog& d) {
        auto& progress = static_cast<frmSendingRadio&>(d);
        progress.show();
        const int result = r.drive(progress);
        closedItself = !progress.isVisible();
        // Unloading ran when the window closed itself, and runs no more:
        // ComPort set afterwards stays, and later ticks do nothing.
        comPortAtEnd = r.s.ctx().settings.ComPort;
        r.s.ctx().settings.ComPort = 9;
        progress.Timer1_Timer();
        progress.done(QDialog::Rejected);
        progress.Form_Unload();
        return result;
    };
    r.click(r.w.Command1);
    QVERIFY(checked);
    QVERIFY(closedItself);
    QCOMPARE(comPortAtEnd, 2);
    QCOMPARE(r.windowsOpened, 1);
    QCOMPARE(r.s.ctx().settings.ComPort, 9);   // also after the window was destroyed
    QCOMPARE(r.s.shared->operations().count("close"), 1);
    QCOMPARE(r.s.shared->writes().size(), 4);
    // The close asked for during the sequence takes effect at its end.
    QVERIFY(!r.w.isVisible());
    QVERIFY(!r.w.busy() && r.w.Command1->isEnabled());
}

void tst_radio_setup::runsOnItsTimer()
{
    // The progress window's own timer runs the 30 ticks and closes it.
    ScriptedContext s;
    s.ctx().settings.ComPort = 2;
    s.ctx().modalHook = [](QDialog& d) { return d.exec(); };
    s.shared->answer("ATHP\r", "4\r");
    frmRadioSetup w(s.ctx());
    w.show();
    w.CmbRadio->setCurrentText("USB Radio");
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QVERIFY(took.elapsed() >= 2900);
    QCOMPARE(w.cmbchannel->currentText(), QStringLiteral("4"));
    QCOMPARE(s.shared->written(), QByteArray("+++ATHP\rATCN\r"));
    QCOMPARE(s.ctx().settings.ComPort, 2);
    QVERIFY(!s.shared->isOpen());
}

QTEST_MAIN(tst_radio_setup)
#include "tst_radio_setup.moc"
