#include "range/live_mode_commands.h"

#include "range/live_selection.h"
#include "range/target_messages.h"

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
