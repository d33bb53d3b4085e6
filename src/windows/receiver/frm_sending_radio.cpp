/*
 * Drives one RadioChannelSequence from a timer. Form_Load starts the timer and sets the bar to the
 * value the sequence's start returns. Each tick passes the bar value and the setup window's radio,
 * operation and channel to the sequence, then lowers the bar by one. At 0 the window accepts
 * itself. done and the destructor both call Form_Unload, which stops the timer and finishes the
 * sequence.
 */
#include "windows/receiver/frm_sending_radio.h"

#include "windows/app_context.h"
#include "windows/fixed_size_dialog.h"
#include "windows/receiver/frm_radio_setup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qvn {

frmSendingRadio::frmSendingRadio(AppContext& ctx, frmRadioSetup& setup, QWidget* parent)
    : QDialog(parent), m_setup(setup), m_sequence(ctx)
{
    setWindowTitle(QStringLiteral("Sending"));
    auto* layout = new QVBoxLayout(this);
    lblSend_Receive = new QLabel(QStringLiteral("Sending data please wait."), this);
    ProgressBar1 = new QProgressBar(this);
    layout->addWidget(lblSend_Receive);
    layout->addWidget(ProgressBar1);
    Timer1 = new QTimer(this);
    Timer1->setInterval(RadioTickInterval);
    connect(Timer1, &QTimer::timeout, this, &frmSendingRadio::Timer1_Timer);
    holdDialogSize(*this);
    Form_Load();
}

frmSendingRadio::~frmSendingRadio()
{
    Form_Unload();
}

void frmSendingRadio::Form_Load()
{
    ProgressBar1->setRange(0, RadioSequenceSteps);
    // The bar is full before start returns, so the bar has a value even while start is still
    // running.
    ProgressBar1->setValue(RadioSequenceSteps);
    lblSend_Receive->setText(m_setup.Tag == QLatin1String("Program") ? QStringLiteral("Sending data please wait.")
                                                                      : QStringLiteral("Receiving data please wait."));
    // Started before the port is switched, so that the first tick follows the
    // opening pause at once. Ticks that come while the port's message box is
    // open are not counted (below).
    Timer1->start();
    // The value start returns becomes the bar value, which is the step count the ticks count down
    // from.
    ProgressBar1->setValue(m_sequence.start(m_setup.cmbComPort->currentText(),
                                            radioKindFromText(m_setup.CmbRadio->currentText()),
                                            m_setup.txtKDSN->text()));
    m_loaded = true;
}

void frmSendingRadio::Timer1_Timer()
{
    // Ticks before Form_Load ends, ticks nested inside a running tick (while the sequence's own
    // message box runs events) and ticks after the end are dropped, so no step is counted twice.
    if (!m_loaded || m_inTick || m_ended)
        return;
    m_inTick = true;
    const int value = ProgressBar1->value();
    const RadioInputs inputs{radioKindFromText(m_setup.CmbRadio->currentText()),
                             radioOperationFromTag(m_setup.Tag), m_setup.cmbchannel->currentText()};
    // A read that yields a channel shows it in the setup window's list.
    if (const auto channel = m_sequence.tick(value, inputs))
        m_setup.cmbchannel->setCurrentIndex(*channel);   // the items are "0" to "6"
    ProgressBar1->setValue(value - 1);
    m_inTick = false;
    // Example: a tick that finds the bar at 1 sets it to 0, stops the timer and accepts; that tick
    // is the last one.
    if (value - 1 <= 0) {
        Timer1->stop();
        m_ended = true;
        accept();
    }
}

void frmSendingRadio::Form_Unload()
{
    Timer1->stop();
    m_sequence.finish();
}

void frmSendingRadio::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmSendingRadio::reject()
{
    // The sequence runs to its end; the window then closes itself.
    if (!m_ended)
        return;
    QDialog::reject();
}

} // namespace qvn
