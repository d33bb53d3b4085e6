/*
 * Performs the write step of KD Setup. The progress base class calls job, which takes the setup
 * window's field texts and the serial number shown in its label, writes them over its links, and
 * then warns about any settings that were not written.
 */
#include "windows/receiver/frm_kd_send.h"

#include "base/prompts.h"
#include "links/receiver/receiver_settings.h"
#include "links/receiver/receiver_write_report.h"
#include "windows/app_context.h"
#include "windows/receiver/frm_kd_setup.h"

#include <QLabel>

namespace qvn {

frmKD_Send::frmKD_Send(AppContext& ctx, frmKD_Setup& setup, QWidget* parent)
    : TransferProgressWindow(ctx, QStringLiteral("Send to KD"), QStringLiteral("Sending data to KD"), parent),
      m_setup(setup)
{
    setBigLabels();
}

void frmKD_Send::job()
{
    const ReceiverBoxes boxes = m_setup.boxes();
    // Nothing goes out on a port that did not open; Wi-Fi frames still do.
    const std::vector<int> leftOut = writeReceiverSettings(m_setup.links(), m_ctx.clock(),
                                                           serialPairsFromLabel(m_setup.LBL_SN->text()), boxes);
    // An empty optional means nothing was left out, and no warning is shown.
    if (const auto message = leftOutMessage(leftOut, boxes))
        m_ctx.prompts().message(*message, MsgButtons::OK, MsgIcon::Warning);
}

} // namespace qvn
