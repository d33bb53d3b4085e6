// The main window's command that opens the Live Mode window.
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/range/frm_live_mode.h"

namespace qvn {

// Always available; the main window waits while the window is open, and each
// opening starts afresh (layout, icons at Down, no selection).
void Form1::M_LiveMode_Click()
{
    frmLiveMode window(m_ctx, this);
    m_ctx.showModal(window);
}

} // namespace qvn
