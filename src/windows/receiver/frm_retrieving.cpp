#include "windows/receiver/frm_retrieving.h"

#include "base/prompts.h"
#include "links/receiver/receiver_settings.h"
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
    if (const auto unsent =
            readReceiverSettings(m_setup.links(), SerialPairs{m_setup.SNHigh, m_setup.SNMid, m_setup.SNLow}, boxes)) {
        // The Wi-Fi link has told the operator why already; the read adds
        // nothing to that.
        if (const auto reason = unsentReason(*unsent, m_ctx.settings.ComPort))
            m_ctx.prompts().message(QStringLiteral("Nothing was read from the target: ") + *reason, MsgButtons::OK,
                                    MsgIcon::Warning);
        return;
    }
    m_setup.setBoxes(boxes);
    m_readDone = true;
}

} // namespace qvn
