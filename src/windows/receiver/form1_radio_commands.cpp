// The main window's command that opens the radio setup window.
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/receiver/frm_radio_setup.h"

namespace qvn {

// The window is not modal and there is one at most: the command brings an
// open one forward. Closing it ends it; the next command opens a fresh one.
void Form1::M_RadioSetup_Click()
{
    for (frmRadioSetup* open : findChildren<frmRadioSetup*>(Qt::FindDirectChildrenOnly)) {
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto* window = new frmRadioSetup(m_ctx, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace qvn
