#pragma once
// The hit-count poll and clear of the range windows with hit labels (Live
// Mode, Range Running). The window hands in its target
// links (over its own serial port), its event rule for the waits and the way
// it draws one target's hit label; the counts go into the shared hit-score
// table, so every window shows the same texts when it next draws them.
#include "links/targets/target_link.h"

#include <functional>

namespace qvn {

class CoreContext;
class SerialPort;
class TargetLinks;

// How a hit label is drawn: the stored text with "0" for an empty one (after
// a poll), or the stored text as it is (after a clear, at opening).
enum class HitLabelText { CountOrZero, AsStored };
using HitLabelDraw = std::function<void(int target, HitLabelText text)>;

// Asks targets 1..NumTargets in turn for their hit counts on the poll carrier
// and draws each target's label after its wait. An answer (0xEA, count)
// stores the count as decimal text; silence, another first byte or a reply of
// another length keeps the stored text. The receive side is emptied just
// before each request goes out, so a late reply never counts for the next
// target. A request that could not go out (a closed port, a Wi-Fi module that
// could not be reached) is not waited for, and after one failed Wi-Fi frame
// the poll sends no further frames: the operator hears of it once.
void pollHitCounts(CoreContext& ctx, TargetLinks& links, SerialPort& port, WaitEvents events,
                   const HitLabelDraw& draw);

// Tells all targets at once to clear their counts (no reply is awaited), then
// empties every stored text and draws the labels as stored ("Hits: " alone).
void clearHitCounts(CoreContext& ctx, TargetLinks& links, SerialPort& port, const HitLabelDraw& draw);

} // namespace qvn
