// The "KD Setup" window with its chooser and its reading and writing windows,
// on a scripted port of its own and a manual clock: the port opened and
// closed, the receiver found by serial or target number, the boxes filled and
// written back, the refusals and left-out settings told, the failed port not
// waited on, and the window not entered twice.
#include "editor/form1.h"
#include "receiver/frm_kd_send.h"
#include "receiver/frm_kd_setup.h"
#include "receiver/frm_retrieving.h"
#include "receiver/frm_serial_target.h"
#include "receiver/receiver_test_support.h"
#include "support/scripted_context.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// A KD Setup window on its own scripted port, with the receiver 001875
// answering every read, and modal windows driven by the test.
struct KdFixture {
    ScriptedContext s;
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
            auto port = std::make_unique<ScriptedSerialPort>(s.clock);
            port->refuseOpen = refuseOpen;
            kd = port.get();
            return port;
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
    void portThatFailsKeepsTheShortListAndIsNotWaitedOn();
    void readsBySerialNumber();
    void choiceThatReadsNothing_data();
    void choiceThatReadsNothing();
    void findsTheReceiverByTargetNumber();
    void targetNumberNotFound();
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
    QVERIFY(f.w->Command2->isEnabled());
    QCOMPARE(f.s.clock.elapsed(), 0ms);
    f.w->Command2_Click();
    QVERIFY(f.kd->writes().isEmpty());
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
    QVERIFY(!f.kd->isOpen());
    QVERIFY(!f.s.shared->isOpen());
}

QTEST_MAIN(tst_kd_setup)
#include "tst_kd_setup.moc"
