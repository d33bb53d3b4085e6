/*
 * Runs a window's hit-count poll and clear over its target links. Both first empty the window's
 * port if it is open, then walk targets 1 to the clamped NumTargets, updating the shared
 * HitScoreData and calling the draw callback for each target. One WifiRound spans the whole poll.
 */
#include "links/targets/hit_counts.h"

#include "links/core_context.h"
#include "links/serial/serial_port.h"
#include "links/targets/target_carriers.h"
#include "links/targets/target_messages.h"

#include <algorithm>

namespace qvn {

namespace {

// Both buffers of the window's port; nothing touches a closed port.
void emptyPort(SerialPort& port)
{
    if (port.isOpen())
        port.emptyBuffers();
}

int lastTarget(const CoreContext& ctx)
{
    // A negative NumTargets gives 0, so the loops make no pass, and a larger one stops at
    // MaxTargets.
    return std::clamp<int>(ctx.settings.NumTargets, 0, MaxTargets);
}

} // namespace

void pollHitCounts(CoreContext& ctx, TargetLinks& links, SerialPort& port, WaitEvents events,
                   const HitLabelDraw& draw)
{
    emptyPort(port);
    WifiRound wifi;
    for (int t = 1; t <= lastTarget(ctx); ++t) {
        const ReplyWait wait = hitCountReplyWait(links.pollCarrier(), events);
        const std::optional<int> count = pollHitCount(links, t, wait, wifi);
        if (count)
            ctx.HitScoreData[t] = QString::number(*count);
        if (draw)
            draw(t, HitLabelText::CountOrZero);
    }
}

void clearHitCounts(CoreContext& ctx, TargetLinks& links, SerialPort& port, const HitLabelDraw& draw)
{
    emptyPort(port);
    clearHitScores(links);
    for (int t = 1; t <= lastTarget(ctx); ++t) {
        ctx.HitScoreData[t].clear();
        if (draw)
            draw(t, HitLabelText::AsStored);
    }
}

} // namespace qvn
