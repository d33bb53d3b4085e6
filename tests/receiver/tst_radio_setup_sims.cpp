// The radio setup window against the simulated radio modem, on the real
// clock: what the modem took in command mode for Program and Read, and what a
// receiver behind it took for the KD40 channel, in order and on the window's
// tick schedule.
#include "serial/serial_test_support.h"
#include "sim/radio_modem_sim.h"
#include "windows/app_context.h"
#include "windows/receiver/frm_radio_setup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

struct ModemRange {
    sim::SimulatedTargets targets;
    sim::RadioModemSim modem{targets};
    TestContext t{QByteArray("[Settings]\r\nUSB-Radio=True\r\nComPort=2\r\n")};
    std::unique_ptr<frmRadioSetup> w;

    ModemRange()
    {
        t.start();
        plugIn(t, 4, modem);
        w = std::make_unique<frmRadioSetup>(t.ctx());
    }
    // Runs an operation to its end: the progress window is modal and closes itself.
    void run(const QString& radio, int channel, QPushButton* button, const QString& sn = {})
    {
        w->CmbRadio->setCurrentText(radio);
        w->cmbchannel->setCurrentIndex(channel);
        w->cmbComPort->setCurrentIndex(4 - 1);
        w->txtKDSN->setText(sn);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QStringList lines() const
    {
        QStringList out;
        for (const auto& l : modem.commandLines())
            out << QString::fromLatin1(l.text);
        return out;
    }
};

} // namespace

class tst_radio_setup_sims : public QObject {
    Q_OBJECT
private slots:
    void usbModemProgramAndRead();
    void kd40ProgramAndRead();
};

void tst_radio_setup_sims::usbModemProgramAndRead()
{
    ModemRange r;
    r.run(QStringLiteral("USB Radio"), 5, r.w->Command1);
    QCOMPARE(r.lines(), (QStringList{"+++", "ATHP5", "ATWR", "ATCN"}));
    QCOMPARE(r.modem.storedChannel(), 5);
    QVERIFY(!r.modem.inCommandMode());
    // The channel goes out about a second after "+++" (the tick of value 20).
    const auto lines = r.modem.commandLines();
    const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(lines[1].at - lines[0].at);
    QVERIFY2(gap > 700ms && gap < 1800ms, qPrintable(QString::number(gap.count())));
    QCOMPARE(r.t.ctx().settings.ComPort, 2);

    r.modem.clearLogs();
    r.run(QStringLiteral("USB Radio"), 0, r.w->Command3);
    QCOMPARE(r.lines(), (QStringList{"+++", "ATHP", "ATCN"}));
    QCOMPARE(r.w->cmbchannel->currentText(), QStringLiteral("5"));
    QVERIFY(!r.modem.inCommandMode());
    QCOMPARE(r.modem.protocolErrors(), QStringList());
    QVERIFY(r.t.prompts().messageTexts().isEmpty());
}

void tst_radio_setup_sims::kd40ProgramAndRead()
{
    ModemRange r;
    r.targets.addReceiver(1875, 5);
    r.run(QStringLiteral("KD40 Radio"), 4, r.w->Command1, QStringLiteral("1875"));
    QTRY_COMPARE(r.targets.parameter(1875, 19), std::optional<int>(4));
    QVERIFY(r.modem.waitForMessages(1, 2s));
    QCOMPARE(r.modem.messages()[0].text, QByteArray::fromHex("F6001875 1304"));

    r.run(QStringLiteral("KD40 Radio"), 0, r.w->Command3, QStringLiteral("1875"));
    QCOMPARE(r.w->cmbchannel->currentText(), QStringLiteral("4"));
    QCOMPARE(r.modem.messages().back().text, QByteArray::fromHex("F6001875 13ED"));
    QCOMPARE(r.modem.protocolErrors(), QStringList());
    QCOMPARE(r.targets.protocolErrors(), QStringList());
    QVERIFY(r.t.prompts().messageTexts().isEmpty());
}

QTEST_MAIN(tst_radio_setup_sims)
#include "tst_radio_setup_sims.moc"
