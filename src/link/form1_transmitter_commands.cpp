// The main window's transmitter and serial-port commands.
#include "editor/form1.h"

#include "app/app_context.h"
#include "link/frm_comm_ports.h"
#include "link/serial_exchange.h"

namespace qvn {

void Form1::M_Send_Click() {}
void Form1::M_Download_Click() {}

void Form1::M_ComPort_Click()
{
    frmCommPorts dialog(m_ctx, this);
    m_ctx.showModal(dialog);
}

void Form1::M_KD_SETUP_Click()
{
    CloseComPort(m_ctx);
    // The KD Setup window comes with the receiver configuration.
}

} // namespace qvn
