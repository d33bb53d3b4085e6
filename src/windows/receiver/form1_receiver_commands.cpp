// The main window's commands that open the receiver and radio windows.
#include "links/serial/serial_exchange.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/receiver/frm_kd_setup.h"

namespace qvn {

void Form1::M_KD_SETUP_Click()
{
    // The KD Setup window opens a port of its own on the same device.
    CloseComPort(m_ctx);
    frmKD_Setup window(m_ctx, this);
    m_ctx.showModal(window);
}

} // namespace qvn
