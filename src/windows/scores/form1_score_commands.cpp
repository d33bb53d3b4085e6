// The main window's command that opens the hit-score window.
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/scores/frm_hit_scores.h"

namespace qvn {

// The window is not modal and there is one at most: the command brings an
// open one forward. Closing it unloads it; the next command opens a fresh one.
void Form1::M_HitScores_Click()
{
    for (FrmHitScores* open : findChildren<FrmHitScores*>(Qt::FindDirectChildrenOnly)) {
        if (!open->isLoaded())
            continue;
        if (open->isMinimized())
            open->showNormal();
        else
            open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new FrmHitScores(m_ctx, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace qvn
