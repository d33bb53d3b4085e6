// The "KD Setup" window with its chooser and its reading and writing windows,
// on a scripted port of its own and a manual clock: the port opened and
// closed, the receiver found by serial or target number, the boxes filled and
// written back, the refusals and left-out settings told, the failed port not
// waited on, and the window not entered twice.
#include "links/wifi/wifi_link.h"
#include "receiver/receiver_test_support.h"
#include "support/scripted_context.h"
#include "windows/main/form1.h"
#include "windows/receiver/frm_kd_send.h"
#include "windows/receiver/frm_kd_setup.h"
#include "windows/receiver/frm_retrieving.h"
#include "windows/receiver/frm_serial_target.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// The window's own port as the window sees it: every call goes to a scripted
// port that the fixture keeps, so what happened on it can still be asked
// once the window (and with it this port) is gone.
class ForwardingPort final : public SerialPort {
public:
    explicit ForwardingPort(ScriptedSerialPort& port) : SerialPort(port.clock()), m_port(port) {}
    bool open() override
    {
        m_port.setCommPort(commPort());
        m_port.setSettings(settings());
        return m_port.open();
    }
    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }
    QString errorText() const override { return m_port.errorText(); }
    void emptyReceiveBuffer() override { m_port.emptyReceiveBuffer(); }
    void emptySendBuffer() override { m_port.emptySendBuffer(); }
    int inBufferCount() override { return m_port.inBufferCount(); }
    bool write(const QByteArray& bytes) override { return m_port.write(bytes); }
    std::optional<std::uint8_t> readByte() override { return m_port.readByte(); }
    void drain() override { m_port.drain(); }
    bool waitForBytes(const Deadline& deadline) override { return m_port.waitForBytes(deadline); }

private:
    ScriptedSerialPort& m_port;
};

// A KD Setup window on its own scripted port, with the receiver 001875
// answering every read, and modal windows driven by the test.
struct KdFixture {
    ScriptedContext s;
    // The scripted ports behind the ports the program made, kept beyond the
    // window's life; `kd` is the latest, the window's own.
    std::vector<std::unique_ptr<ScriptedSerialPort>> ports;
    ScriptedSerialPort* kd = nullptr;
    bool refuseOpen = false;
    QString typedSerial;
    QString typedTarget;
    QStringList opened;   // window titles in the order they opened
    // Runs inside the reading and writing windows before their tick.
    std::function<void()> inProgress;
    std::vector<int> silent;   // parameter codes the receiver does not answer
    std::unique_ptr<frmKD_Setup> w;

    KdFixture()
    {
        s.ctx().settings.ComPort = 2;
        s.ctx().settings.RadioUSB = true;
        s.ctx().serialPortFactory = [this] {
            ports.push_back(std::make_unique<ScriptedSerialPort>(s.clock));
            kd = ports.back().get();
            kd->refuseOpen = refuseOpen;
            return std::make_unique<ForwardingPort>(*kd);
        };
        s.ctx().modalHook = [this](QDialog& d) { return drive(d); };
    }
    void load()
    {
        w = std::make_unique<frmKD_Setup>(s.ctx());
        const std::map<int, std::uint8_t> values{{1, 0x0A}, {2, 0x01}, {3, 0x05}, {4, 0x02}, {5, 0x03},
                                                 {6, 0x07}, {7, 0x01}, {11, 5},   {12, 0},    {13, 20},
                                                 {14, 1},   {9, 0x02}, {10, 0x7B}, {16, 0x12}};
        for (const auto& [code, v] : values)
            if (std::find(silent.begin(), silent.end(), code) == silent.end())
                kd->answer(ParameterRead(SN1875, code), readReply(code, v), 20ms);
    }
    int drive(QDialog& d)
    {
        opened << d.windowTitle();
        if (auto* chooser = qobject_cast<frmSerialTarget*>(&d)) {
            chooser->txtSerialNum->setText(typedSerial);
            chooser->txtTargetNum->setText(typedTarget);
            chooser->OKButton_Click();
        } else if (auto* reading = qobject_cast<frmRetrieving*>(&d)) {
            if (inProgress)
                inProgress();
            reading->Timer1_Timer();
        } else if (auto* sending = qobject_cast<frmKD_Send*>(&d)) {
            if (inProgress)
                inProgress();
            sending->Timer1_Timer();
        }
        return d.result();
    }
    QStringList writtenCodes() const
    {
        QStringList codes;
        for (const auto& wr : kd->writes())
            codes << QString::number(quint8(wr.bytes[4]));
        return codes;
    }
};

} // namespace

class tst_kd_setup : public QObject {
    Q_OBJECT
private slots:
    void opensOnItsOwnPort();
    void opensAtItsDesignSizeWithEveryTabWhole();
    void valueLabelsShowTheTextBoxWhite();
    void portThatFailsKeepsTheShortListAndIsNotWaitedOn();
    void readThatCannotGoOutChangesNothing();
    void readsBySerialNumber();
    void choiceThatReadsNothing_data();
    void choiceThatReadsNothing();
    void findsTheReceiverByTargetNumber();
    void targetNumberNotFound();
    void commandThatReachesNoReceiverToldOnce_data();
    void commandThatReachesNoReceiverToldOnce();
    void savesTheBoxesAndNamesThoseLeftOut();
    void closingWaitsForTheReadAndClosesThePort();
    void configCommandClosesTheSharedPort();
};

void tst_kd_setup::opensOnItsOwnPort()
{
    KdFixture f;
    f.load();
    QCOMPARE(f.w->windowTitle(), QStringLiteral("KD Setup"));
    QVERIFY(f.kd->isOpen());
    QVERIFY(!f.s.shared->isOpen());
    QCOMPARE(f.w->Cmb_Target_Num->count(), 201);
    QCOMPARE(f.w->Cmb_Target_Num->itemText(200), QStringLiteral("200"));
    QCOMPARE(f.w->Cmb_Target_Num->currentText(), QString());
    QCOMPARE(f.w->SSTab1->tabText(0) + "|" + f.w->SSTab1->tabText(1) + "|" + f.w->SSTab1->tabText(2),
             QStringLiteral("Utility|Hit Setting|Target Control"));
    QCOMPARE(f.w->SSTab1->currentIndex(), 0);
    QCOMPARE(f.w->Cmb_Hit_Mode->itemText(1), QStringLiteral("Die"));
    QCOMPARE(f.w->LBL_SN->text(), QStringLiteral("SN"));
    QVERIFY(!f.w->Command2->isEnabled());
    QVERIFY(f.s.t.prompts().shown.isEmpty());
}

void tst_kd_setup::opensAtItsDesignSizeWithEveryTabWhole()
{
    KdFixture f;
    f.load();
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    QTabBar* bar = f.w->SSTab1->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        QVERIFY2(bar->rect().contains(tab), qPrintable(bar->tabText(i)));
        QVERIFY2(tab.width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(i)), qPrintable(bar->tabText(i)));
    }
    for (const QToolButton* scroll : bar->findChildren<QToolButton*>())
        QVERIFY(!scroll->isVisible());
    // The design's client area, 4860 x 5475 twips.
    QVERIFY(f.w->width() >= 324);
    QVERIFY(f.w->height() >= 365);
}

void tst_kd_setup::valueLabelsShowTheTextBoxWhite()
{
    KdFixture f;
    f.load();
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    for (QLabel* label : {f.w->Lbl_FirmWare, f.w->Lbl_Battery_Voltage}) {
        const QColor base = label->palette().color(QPalette::Base);
        QVERIFY(base != label->palette().color(QPalette::Window));
        // Inside its frame the empty label is painted in the text boxes' colour.
        const QImage picture = label->grab().toImage();
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), base);
    }
}

void tst_kd_setup::portThatFailsKeepsTheShortListAndIsNotWaitedOn()
{
    KdFixture f;
    f.refuseOpen = true;
    f.load();
    QCOMPARE(f.s.t.prompts().messageTexts(), QStringList{QStringLiteral("Comm Port 2 in use or invalid")});
    QCOMPARE(f.w->Cmb_Target_Num->count(), 21);

    // Neither the query nor a read nor a write waits on the closed port.
    f.typedTarget = "7";
    f.w->Command1_Click();
    f.typedTarget.clear();
    f.typedSerial = "1875";
    f.w->Command1_Click();
    QCOMPARE(f.opened, (QStringList{"KD Setup", "KD Setup", "Downloading"}));
    QCOMPARE(f.s.clock.elapsed(), 0ms);
    // Nothing was read: the operator is told why, and the window does not
    // offer to save the empty boxes to a receiver it never reached.
    QCOMPARE(f.s.t.prompts().messageTexts().last(),
             QStringLiteral("Nothing was read from the target: Comm Port 2 is not open."));
    QCOMPARE(f.w->LBL_SN->text(), QStringLiteral("SN"));
    QVERIFY(!f.w->Command2->isEnabled());
    f.w->Command2_Click();
    QVERIFY(f.kd->writes().isEmpty());
}

void tst_kd_setup::readThatCannotGoOutChangesNothing()
{
    KdFixture f;
    f.load();
    f.typedSerial = "1875";
    f.w->Command1_Click();
    QCOMPARE(f.w->LBL_SN->text(), QStringLiteral("SN 001875"));
    const ReceiverBoxes read = f.w->boxes();
    QVERIFY(f.w->Command2->isEnabled());

    // The port is gone before the next read: that read reaches nothing.
    f.kd->close();
    f.typedSerial = "42";
    f.w->Command1_Click();
    QCOMPARE(f.s.t.prompts().messageTexts(),
             QStringList{QStringLiteral("Nothing was read from the target: Comm Port 2 is not open.")});
    // The label, the boxes and "Save To Target" still belong to 001875.
    QCOMPARE(f.w->LBL_SN->text(), QStringLiteral("SN 001875"));
    QCOMPARE(f.w->boxes(), read);
    QVERIFY(f.w->Command2->isEnabled());
}

void tst_kd_setup::readsBySerialNumber()
{
    KdFixture f;
    f.silent = {3};
    f.load();
    f.w->Cmb_Hit_Count->setEditText("9");   // a silent reply keeps what the box showed
    KdFixture* fp = &f;
    f.inProgress = [fp] {
        // During the read nothing starts another exchange.
        QVERIFY(!fp->w->Command1->isEnabled());
        QVERIFY(!fp->w->Command2->isEnabled());
        QVERIFY(!fp->w->Command3->isEnabled());
    };
    f.typedSerial = "001875";
    f.w->Command1_Click();
    QCOMPARE(f.opened, (QStringList{"KD Setup", "Downloading"}));
    QCOMPARE(f.writtenCodes().join(' '), QStringLiteral("1 2 3 4 5 6 7 11 12 13 14 9 10 16"));
    QCOMPARE(f.w->Cmb_Hit_Sense->currentText(), QStringLiteral("10"));
    QCOMPARE(f.w->Cmb_Hit_Mode->currentText(), QStringLiteral("Bob"));
    QCOMPARE(f.w->Cmb_Hit_Count->currentText(), QStringLiteral("9"));
    QCOMPARE(f.w->Cmb_Hit_Position->currentText(), QStringLiteral("No Edge"));
    QCOMPARE(f.w->Cmb_Target_Num->currentText(), QStringLiteral("7"));
    QCOMPARE(f.w->Cmb_GroupC->currentText(), QStringLiteral("20"));
    QCOMPARE(f.w->Cmb_Data_Port->currentText(), QStringLiteral("PortB"));
    QCOMPARE(f.w->Lbl_Battery_Voltage->text(), QStringLiteral("12.3"));
    QCOMPARE(f.w->Lbl_FirmWare->text(), QStringLiteral("1.2"));
    QCOMPARE(f.w->LBL_SN->text(), QStringLiteral("SN 001875"));
    QVERIFY(f.w->Command1->isEnabled());
    QVERIFY(f.w->Command2->isEnabled());
    QVERIFY(f.s.t.prompts().shown.isEmpty());
}

void tst_kd_setup::choiceThatReadsNothing_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("messages");
    QTest::newRow("seven digits") << "1234567" << "" << 0;
    QTest::newRow("serial 0") << "0" << "" << 0;
    QTest::newRow("serial not a number") << "x" << "" << 0;
    QTest::newRow("both empty") << "" << "" << 0;
    QTest::newRow("serial with a sign") << "-1875" << "" << 1;
    QTest::newRow("serial with a fraction") << "18.75" << "7" << 1;
    QTest::newRow("target above a byte") << "" << "300" << 1;
    QTest::newRow("target negative") << "" << "-7" << 1;
}

void tst_kd_setup::choiceThatReadsNothing()
{
    QFETCH(QString, serial);
    QFETCH(QString, target);
    QFETCH(int, messages);
    KdFixture f;
    f.load();
    f.typedSerial = serial;
    f.typedTarget = target;
    f.w->Command1_Click();
    QCOMPARE(f.opened, QStringList{"KD Setup"});
    QVERIFY(f.kd->writes().isEmpty());
    QCOMPARE(f.s.t.prompts().shown.size(), messages);
    QCOMPARE(f.w->LBL_SN->text(), QStringLiteral("SN"));
    QVERIFY(!f.w->Command2->isEnabled());
    QVERIFY(f.w->Command1->isEnabled());
}

void tst_kd_setup::findsTheReceiverByTargetNumber()
{
    KdFixture f;
    f.load();
    f.kd->answer(QByteArray::fromHex("F40700000000"), QByteArray::fromHex("F407001875 00"), 30ms);
    f.typedTarget = "7";
    f.w->Command1_Click();
    QCOMPARE(f.opened, (QStringList{"KD Setup", "Downloading"}));
    QCOMPARE(f.kd->writes().first().bytes, QByteArray::fromHex("F40700000000"));
    QCOMPARE(f.kd->writes()[1].bytes, ParameterRead(SN1875, 1));
    QCOMPARE(f.w->LBL_SN->text(), QStringLiteral("SN 001875"));
}

void tst_kd_setup::targetNumberNotFound()
{
    KdFixture f;
    f.load();
    f.typedTarget = "7";
    f.w->Command1_Click();
    QCOMPARE(f.s.t.prompts().messageTexts(), QStringList{QStringLiteral("Target Number 7 Not Found")});
    QCOMPARE(f.s.t.prompts().lastMessage().title, QStringLiteral("Quorvane"));
    QVERIFY(f.s.clock.elapsed() >= 1000ms);
    QCOMPARE(f.opened, QStringList{"KD Setup"});
    QCOMPARE(f.w->LBL_SN->text(), QStringLiteral("SN"));
    QVERIFY(!f.w->Command2->isEnabled());
}

void tst_kd_setup::commandThatReachesNoReceiverToldOnce_data()
{
    // The link is broken after a good read of receiver 001875 (except when
    // the port refused to open with the window), then the operator reads
    // receiver 42, or target 7, which no receiver answers.
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("messages");   // exactly these, in this order
    QTest::addColumn<QString>("label");

    const QString portNotOpen = QStringLiteral("Comm Port 2 is not open.");
    const QString noLink = QStringLiteral("neither the USB Radio nor Wi-Fi is set up.");
    const QString read = QStringLiteral("Nothing was read from the target: ");
    const QString lookUp = QStringLiteral("Target Number 7 could not be looked up: ");
    // What the Wi-Fi link itself says about a connection that cannot be made.
    const QStringList wifiTold{QStringLiteral("Ethernet error: Not connected"), WifiNotConnectedText};

    QTest::newRow("read, port refused") << "port refused" << "42" << "" << QStringList{read + portNotOpen} << "SN";
    QTest::newRow("read, port closed") << "port closed" << "42" << "" << QStringList{read + portNotOpen}
                                       << "SN 001875";
    QTest::newRow("read, no link") << "no link" << "42" << "" << QStringList{read + noLink} << "SN 001875";
    QTest::newRow("read, Wi-Fi") << "wifi" << "42" << "" << wifiTold << "SN 001875";
    // The read takes the USB radio alone: Wi-Fi is not tried.
    QTest::newRow("read, both, port closed") << "both, port closed" << "42" << ""
                                             << QStringList{read + portNotOpen} << "SN 001875";
    QTest::newRow("read, no answer") << "answers nothing" << "42" << "" << QStringList{} << "SN 000042";

    QTest::newRow("target, port refused") << "port refused" << "" << "7" << QStringList{lookUp + portNotOpen}
                                          << "SN";
    QTest::newRow("target, port closed") << "port closed" << "" << "7" << QStringList{lookUp + portNotOpen}
                                         << "SN 001875";
    QTest::newRow("target, no link") << "no link" << "" << "7" << QStringList{lookUp + noLink} << "SN 001875";
    QTest::newRow("target, Wi-Fi") << "wifi" << "" << "7" << wifiTold << "SN 001875";
    // The Wi-Fi frame could not go out, and neither could the query on the
    // port its reply would come back on, which nothing has told.
    QTest::newRow("target, both, port closed") << "both, port closed" << "" << "7"
                                               << (wifiTold + QStringList{lookUp + portNotOpen}) << "SN 001875";
    QTest::newRow("target, no answer") << "answers nothing" << "" << "7"
                                       << QStringList{QStringLiteral("Target Number 7 Not Found")} << "SN 001875";
}

void tst_kd_setup::commandThatReachesNoReceiverToldOnce()
{
    QFETCH(QString, link);
    QFETCH(QString, serial);
    QFETCH(QString, target);
    QFETCH(QStringList, messages);
    QFETCH(QString, label);
    KdFixture f;
    f.refuseOpen = link == QLatin1String("port refused");
    f.load();
    if (!f.refuseOpen) {
        f.typedSerial = "1875";
        f.w->Command1_Click();
        QCOMPARE(f.w->LBL_SN->text(), QStringLiteral("SN 001875"));
    }
    const bool saveEnabled = f.w->Command2->isEnabled();
    QCOMPARE(saveEnabled, !f.refuseOpen);
    const ReceiverBoxes boxes = f.w->boxes();

    Settings& settings = f.s.ctx().settings;
    // A Wi-Fi connection that cannot be made: the port box holds no number.
    f.s.ctx().wifi().addressSource = [] { return WifiServer{QStringLiteral("127.0.0.1"), QStringLiteral("x")}; };
    if (link == QLatin1String("port closed")) {
        f.kd->close();
    } else if (link == QLatin1String("no link")) {
        settings.RadioUSB = false;
    } else if (link == QLatin1String("wifi")) {
        settings.RadioUSB = false;
        settings.RadioWiFi = true;
    } else if (link == QLatin1String("both, port closed")) {
        f.kd->close();
        settings.RadioWiFi = true;
    }
    f.s.t.prompts().shown.clear();
    f.typedSerial = serial;
    f.typedTarget = target;
    f.w->Command1_Click();

    QCOMPARE(f.s.t.prompts().messageTexts(), messages);
    // Nothing read: the boxes, and "Save To Target", stay as they were; the
    // label names the receiver they belong to.
    QCOMPARE(f.w->boxes(), boxes);
    QCOMPARE(f.w->LBL_SN->text(), label);
    QCOMPARE(f.w->Command2->isEnabled(), saveEnabled);
    QVERIFY(f.w->Command1->isEnabled());
}

void tst_kd_setup::savesTheBoxesAndNamesThoseLeftOut()
{
    KdFixture f;
    f.load();
    f.typedSerial = "1875";
    f.w->Command1_Click();
    const int reads = f.kd->writes().size();
    f.w->Cmb_Hit_Sense->setEditText("12");
    f.w->Cmb_Hit_Mode->setEditText("Dye");   // none of its choices
    f.w->Cmb_GroupA->setEditText("237");     // the read marker
    f.w->Cmb_GroupB->setEditText("");        // an empty number box sends 0
    const auto before = f.s.clock.elapsed();
    f.w->Command2_Click();
    QCOMPARE(f.opened.last(), QStringLiteral("Send to KD"));
    const auto writes = f.kd->writes().mid(reads);
    QStringList codes;
    for (const auto& wr : writes)
        codes << QString::number(quint8(wr.bytes[4]));
    QCOMPARE(codes.join(' '), QStringLiteral("1 3 4 5 6 7 12 13 14 9"));
    QCOMPARE(writes[0].bytes, QByteArray::fromHex("F6001875010C"));
    QCOMPARE(writes[6].bytes, QByteArray::fromHex("F60018750C00"));
    // A 0.1 s pause after each message sent.
    QVERIFY(f.s.clock.elapsed() - before >= 1000ms);
    const QString told = f.s.t.prompts().messageTexts().join('\n');
    QVERIFY(told.contains("Hit Mode: \"Dye\""));
    QVERIFY(told.contains("Group A: 237"));
    QCOMPARE(f.s.t.prompts().shown.size(), 1);
    QVERIFY(f.w->Command2->isEnabled());
}

void tst_kd_setup::closingWaitsForTheReadAndClosesThePort()
{
    KdFixture f;
    f.load();
    f.w->show();
    KdFixture* fp = &f;
    f.inProgress = [fp] {
        fp->w->reject();   // the close box or Escape during the read
        QVERIFY(fp->w->isVisible());
        QVERIFY(fp->kd->isOpen());
    };
    f.typedSerial = "1875";
    f.w->Command1_Click();
    QCOMPARE(f.writtenCodes().size(), 14);
    // Closed once the read has ended, with its port emptied and closed.
    QVERIFY(!f.w->isVisible());
    QVERIFY(!f.kd->isOpen());
    QCOMPARE(f.kd->operations().mid(f.kd->operations().size() - 3),
             (QStringList{"empty receive", "empty send", "close"}));
}

void tst_kd_setup::configCommandClosesTheSharedPort()
{
    KdFixture f;
    f.s.ctx().settings.TargetKDSeries = true;
    f.s.shared->open();
    bool shown = false;
    bool sharedOpen = true;
    bool ownOpen = false;
    f.s.ctx().modalHook = [&](QDialog& d) {
        shown = qobject_cast<frmKD_Setup*>(&d) != nullptr;
        sharedOpen = f.s.shared->isOpen();
        ownOpen = f.kd->isOpen();
        d.reject();
        return d.result();
    };
    f.s.ctx().form1().M_KD_SETUP->trigger();
    QVERIFY(shown);
    // The shared port was closed before the window opened its own.
    QVERIFY(!sharedOpen);
    QVERIFY(ownOpen);
    // The window has gone; its port was emptied and closed as it went.
    QVERIFY(!f.kd->isOpen());
    QCOMPARE(f.kd->operations().mid(f.kd->operations().size() - 3),
             (QStringList{"empty receive", "empty send", "close"}));
    QVERIFY(!f.s.shared->isOpen());
}

QTEST_MAIN(tst_kd_setup)
#include "tst_kd_setup.moc"
