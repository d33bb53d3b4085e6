#include "windows/receiver/frm_retrieving.h"

#include "base/prompts.h"
#include "links/receiver/receiver_settings.h"
#include "links/targets/target_carriers.h"
#include "windows/app_context.h"
#include "windows/receiver/frm_kd_setup.h"

namespace qvn {

frmRetrieving::frmRetrieving(AppContext& ctx, frmKD_Setup& setup, QWidget* parent)
    : TransferProgressWindow(ctx, QStringLiteral("Downloading"), QStringLiteral("Retrieving data from KD"), parent),
      m_setup(setup)
{
    setBigLabels();
}

void frmRetrieving::job()
{
    ReceiverBoxes boxes = m_setup.boxes();
    // Over a port that did not open, or a Wi-Fi module that cannot be
    // reached, the read ends at once. What came before the failure is
    // dropped too: the boxes, the label and "Save To Target" keep belonging
    // to the receiver read before, so a save cannot mix two receivers.
    if (!readReceiverSettings(m_setup.links(), SerialPairs{m_setup.SNHigh, m_setup.SNMid, m_setup.SNLow}, boxes)) {
        m_ctx.prompts().message(QStringLiteral("Nothing was read from the target: ") + unreadReason(),
                                MsgButtons::OK, MsgIcon::Warning);
        return;
    }
    m_setup.setBoxes(boxes);
    m_readDone = true;
}

QString frmRetrieving::unreadReason()
{
    TargetLinks& links = m_setup.links();
    if (links.pollLink() == &links.radio())
        return QStringLiteral("Comm Port ") + QString::number(m_ctx.settings.ComPort) + QStringLiteral(" is not open.");
    if (links.pollLink() == &links.wifi())
        return QStringLiteral("the Wi-Fi module is not connected.");
    return QStringLiteral("neither the USB Radio nor Wi-Fi is set up.");
}

} // namespace qvn
