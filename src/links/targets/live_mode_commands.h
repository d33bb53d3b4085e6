#pragma once
// The Live Mode command over the selected targets, one by one in ascending
// order (all targets at once is sendAllTargetsState). What the icons show is
// the window's: it is told each target the command has reached.
#include "base/range_vocabulary.h"

#include <functional>

namespace qvn {

class LiveSelection;
class TargetLinks;

// Each tagged target in ascending order takes the state on every configured
// carrier, then `shown(t)` and the target is deselected; untagged targets are
// not touched. After the first Wi-Fi frame that could not be sent (the
// operator has been told) the command sends no further frames on Wi-Fi.
void commandSelectedTargets(TargetLinks& links, LiveSelection& selection, Action state,
                            const std::function<void(int target)>& shown);

} // namespace qvn
