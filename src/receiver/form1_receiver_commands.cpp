// The main window's commands that open the receiver and radio windows.
#include "app/app_context.h"
#include "editor/form1.h"
#include "link/serial_exchange.h"

namespace qvn {

void Form1::M_KD_SETUP_Click()
{
    // The KD Setup window opens a port of its own on the same device.
    CloseComPort(m_ctx);
    // The KD Setup window itself is not part of the program yet.
}

} // namespace qvn
