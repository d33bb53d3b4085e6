#include "receiver/frm_kd_send.h"

#include "app/app_context.h"
#include "base/prompts.h"
#include "receiver/frm_kd_setup.h"
#include "receiver/progress_labels.h"
#include "receiver/receiver_settings.h"
#include "receiver/receiver_write_report.h"

#include <QLabel>
#include <QTimer>

namespace qvn {

frmKD_Send::frmKD_Send(AppContext& ctx, frmKD_Setup& setup, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_setup(setup)
{
    setWindowTitle(QStringLiteral("Send to KD"));
    addProgressLabels(this, QStringLiteral("Sending data to KD"), Label1, Label2);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmKD_Send::Timer1_Timer);
    Form_Load();
}

void frmKD_Send::Form_Load()
{
    Timer1->start();
}

void frmKD_Send::Timer1_Timer()
{
    // The write runs once: a Wi-Fi send runs window events, in which the
    // timer would fire again.
    if (m_started)
        return;
    m_started = true;
    Timer1->stop();
    const ReceiverBoxes boxes = m_setup.boxes();
    // Nothing goes out on a port that did not open; Wi-Fi frames still do.
    const std::vector<int> leftOut = writeReceiverSettings(m_setup.links(), m_ctx.clock(),
                                                           serialPairsFromLabel(m_setup.LBL_SN->text()), boxes);
    if (const auto message = leftOutMessage(leftOut, boxes))
        m_ctx.prompts().message(*message, MsgButtons::OK, MsgIcon::Warning);
    m_ended = true;
    accept();
}

void frmKD_Send::reject()
{
    if (!m_ended)
        return;
    QDialog::reject();
}

} // namespace qvn
