// The KD Setup window end to end against the simulated receivers: behind the
// radio modem on the window's own COM port, and behind the Wi-Fi module. The
// bytes each simulator received for a query, a whole read and a whole write,
// in order, and the settings the receiver holds afterwards.
#include "serial/serial_test_support.h"
#include "wifi/tst_wifi_fixture.h"
#include "links/receiver/receiver_settings.h"
#include "receiver/receiver_test_support.h"
#include "sim/radio_modem_sim.h"
#include "windows/receiver/frm_kd_send.h"
#include "windows/receiver/frm_kd_setup.h"
#include "windows/receiver/frm_retrieving.h"
#include "windows/receiver/frm_serial_target.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

namespace {

// Drives the chooser with the given boxes and runs the progress windows' tick.
std::function<int(QDialog&)> driver(const QString& serial, const QString& target)
{
    return [serial, target](QDialog& d) {
        if (auto* chooser = qobject_cast<frmSerialTarget*>(&d)) {
            chooser->txtSerialNum->setText(serial);
            chooser->txtTargetNum->setText(target);
            chooser->OKButton_Click();
        } else if (auto* reading = qobject_cast<frmRetrieving*>(&d)) {
            reading->Timer1_Timer();
        } else if (auto* sending = qobject_cast<frmKD_Send*>(&d)) {
            sending->Timer1_Timer();
        }
        return d.result();
    };
}

QByteArray wholeRead(const QByteArray& prefix)
{
    QByteArray out;
    for (const int code : receiverReadOrder())
        out += prefix + ParameterRead(SN1875, code);
    return out;
}

// The boxes the test edits before saving; the rest go back as read.
void editAndCollect(frmKD_Setup& w, const QByteArray& prefix, QByteArray& expected)
{
    w.Cmb_Hit_Sense->setEditText("12");
    w.Cmb_Hit_Mode->setEditText("Die");
    w.Cmb_GroupA->setEditText("3");
    const ReceiverBoxes boxes = w.boxes();
    for (const int code : receiverWriteOrder())
        expected += prefix + ParameterWrite(SN1875, code, *parameterValueFromText(*receiverParameter(code), boxes.at(code)));
}

void verifyWritten(const sim::SimulatedTargets& targets)
{
    QVERIFY(QTest::qWaitFor([&] { return targets.parameter(1875, 1) == 12; }, 5000));
    QCOMPARE(targets.parameter(1875, 2), 2);
    QCOMPARE(targets.parameter(1875, 11), 3);
}

} // namespace

class tst_kd_setup_sims : public QObject {
    Q_OBJECT
private slots:
    void usbRadioByTargetNumber();
    void wifiBySerialNumber();
    void wifiModuleGoneToldOnce_data();
    void wifiModuleGoneToldOnce();
};

void tst_kd_setup_sims::usbRadioByTargetNumber()
{
    sim::SimulatedTargets targets;
    targets.addReceiver(1875, 5);
    sim::RadioModemSim modem{targets};
    TestContext t;
    t.ctx().settings.RadioUSB = true;
    t.ctx().settings.ComPort = 3;
    plugIn(t, 3, modem);
    t.ctx().modalHook = driver({}, "5");

    frmKD_Setup w(t.ctx());
    QVERIFY(w.MSComm1().isOpen());
    w.Command1_Click();
    QCOMPARE(w.LBL_SN->text(), QStringLiteral("SN 001875"));
    QCOMPARE(w.Cmb_Target_Num->currentText(), QStringLiteral("5"));
    QCOMPARE(w.Cmb_Hit_Sense->currentText(), QString::number(*targets.parameter(1875, 1)));
    QVERIFY(!w.Lbl_FirmWare->text().isEmpty());
    QByteArray expected = SerialNumberQuery(5) + wholeRead({});
    QCOMPARE(settledBytes(modem), expected);

    editAndCollect(w, {}, expected);
    QElapsedTimer clock;
    clock.start();
    w.Command2_Click();
    // Twelve messages with a 0.1 s pause after each.
    QVERIFY(clock.elapsed() >= 1150);
    QCOMPARE(settledBytes(modem), expected);
    verifyWritten(targets);
    QVERIFY(t.prompts().shown.isEmpty());
}

void tst_kd_setup_sims::wifiBySerialNumber()
{
    WifiFixture f;
    f.targets.addReceiver(1875, 5);
    f.ctx().settings.RadioUSB = false;
    f.ctx().settings.RadioWiFi = true;
    f.ctx().modalHook = driver("1875", {});
    const auto promptsBefore = f.prompts().shown.size();

    frmKD_Setup w(f.ctx());   // connects the Wi-Fi link
    w.Command1_Click();
    QCOMPARE(w.LBL_SN->text(), QStringLiteral("SN 001875"));
    QCOMPARE(w.Cmb_Hit_Sense->currentText(), QString::number(*f.targets.parameter(1875, 1)));
    QVERIFY(!w.Lbl_Battery_Voltage->text().isEmpty());
    const QByteArray frame(1, '\0');
    QByteArray expected = wholeRead(frame);
    QVERIFY(QTest::qWaitFor([&] { return f.module.received().size() >= expected.size(); }, 5000));
    QCOMPARE(f.module.received(), expected);

    editAndCollect(w, frame, expected);
    w.Command2_Click();
    QVERIFY(QTest::qWaitFor([&] { return f.module.received().size() >= expected.size(); }, 5000));
    QCOMPARE(f.module.received(), expected);
    verifyWritten(f.targets);
    QCOMPARE(f.prompts().shown.size(), promptsBefore);
}

void tst_kd_setup_sims::wifiModuleGoneToldOnce_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("target");
    QTest::newRow("read by serial number") << "1875" << "";
    QTest::newRow("target number") << "" << "5";
}

void tst_kd_setup_sims::wifiModuleGoneToldOnce()
{
    // After a good read the module stops listening: a command then reaches
    // no receiver, and the Wi-Fi link's own account of the refused
    // connection is all the operator is told.
    QFETCH(QString, serial);
    QFETCH(QString, target);
    WifiFixture f;
    f.targets.addReceiver(1875, 5);
    f.ctx().settings.RadioUSB = false;
    f.ctx().settings.RadioWiFi = true;
    f.ctx().modalHook = driver("1875", {});
    frmKD_Setup w(f.ctx());   // connects the Wi-Fi link
    w.Command1_Click();
    QCOMPARE(w.LBL_SN->text(), QStringLiteral("SN 001875"));
    QVERIFY(w.Command2->isEnabled());
    const ReceiverBoxes boxes = w.boxes();

    f.module.setRefuseConnections(true);
    f.module.resetConnections();
    QTRY_COMPARE(f.state(), SockState::Closed);
    QTRY_COMPARE(f.prompts().messageTexts().size(), 1);   // the lost connection
    f.prompts().shown.clear();
    const QByteArray received = f.module.received();

    f.ctx().modalHook = driver(serial, target);
    w.Command1_Click();
    QCOMPARE(f.prompts().messageTexts(),
             QStringList({QStringLiteral("Socket Error 10061: Connection refused"), WifiNotConnectedText}));
    QCOMPARE(w.LBL_SN->text(), QStringLiteral("SN 001875"));
    QCOMPARE(w.boxes(), boxes);
    QVERIFY(w.Command2->isEnabled());
    QCOMPARE(f.module.received(), received);
}

QTEST_MAIN(tst_kd_setup_sims)
#include "tst_kd_setup_sims.moc"
