// The main window's Wi-Fi command.
#include "app/app_context.h"
#include "editor/form1.h"
#include "link/frm_ethernet_setup.h"

namespace qvn {

void Form1::M_Ethernet_Click()
{
    m_ctx.showModal(m_ctx.ethernetSetup());
}

} // namespace qvn
