#include "receiver/frm_retrieving.h"

#include "receiver/frm_kd_setup.h"
#include "receiver/progress_labels.h"
#include "receiver/receiver_settings.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace qvn {

frmRetrieving::frmRetrieving(frmKD_Setup& setup, QWidget* parent) : QDialog(parent), m_setup(setup)
{
    setWindowTitle(QStringLiteral("Downloading"));
    addProgressLabels(this, QStringLiteral("Retrieving data from KD"), Label1, Label2);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmRetrieving::Timer1_Timer);
    Form_Load();
}

void frmRetrieving::Form_Load()
{
    Timer1->start();
}

void frmRetrieving::Timer1_Timer()
{
    // The read runs once: its waits run window events, in which the timer
    // would fire again.
    if (m_started)
        return;
    m_started = true;
    Timer1->stop();
    ReceiverBoxes boxes = m_setup.boxes();
    // Over a port that did not open, or a Wi-Fi module that cannot be
    // reached (the link has told the operator), the read ends at once.
    readReceiverSettings(m_setup.links(), SerialPairs{m_setup.SNHigh, m_setup.SNMid, m_setup.SNLow}, boxes);
    m_setup.setBoxes(boxes);
    m_setup.Command2->setEnabled(true);
    m_ended = true;
    accept();
}

void frmRetrieving::reject()
{
    if (!m_ended)
        return;
    QDialog::reject();
}

} // namespace qvn
