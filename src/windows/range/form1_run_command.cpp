// The main window's "&Run" command: the Range Running window, modally.
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/range/frm_range_running.h"

namespace qvn {

// Enabled only while a program is open; the window plays that program.
void Form1::M_Run_Click()
{
    frmRangeRunning window(m_ctx, this);
    m_ctx.showModal(window);
}

} // namespace qvn
