// The main window's command that opens the Live Mode window.
#include "app/app_context.h"
#include "editor/form1.h"
#include "range/frm_live_mode.h"

namespace qvn {

// Always available; the main window waits while the window is open, and each
// opening starts afresh (layout, icons at Down, no selection).
void Form1::M_LiveMode_Click()
{
    frmLiveMode window(m_ctx, this);
    m_ctx.showModal(window);
}

} // namespace qvn
