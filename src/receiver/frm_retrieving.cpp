#include "receiver/frm_retrieving.h"

#include "receiver/frm_kd_setup.h"
#include "receiver/receiver_settings.h"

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
    // reached (the link has told the operator), the read ends at once.
    // "Save To Target" is enabled by the setup window once the read has run.
    readReceiverSettings(m_setup.links(), SerialPairs{m_setup.SNHigh, m_setup.SNMid, m_setup.SNLow}, boxes);
    m_setup.setBoxes(boxes);
}

} // namespace qvn
