/*
 * Sends a Live Mode state to each tagged target in ascending order with one shared WifiRound, then
 * reports each target to the window and deselects it.
 */
#include "links/targets/live_mode_commands.h"

#include "links/targets/target_messages.h"
#include "model/range/live_selection.h"

namespace qvn {

void commandSelectedTargets(TargetLinks& links, LiveSelection& selection, Action state,
                            const std::function<void(int target)>& shown)
{
    WifiRound wifi;
    for (int t = 1; t <= selection.numTargets(); ++t) {
        if (!selection.tag(t))
            continue;
        sendTargetState(links, t, state, wifi);
        if (shown)
            shown(t);
        selection.deselect(t);
    }
}

} // namespace qvn
