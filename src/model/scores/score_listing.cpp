/*
 * Builds the score grid's rows from the hit-score table. Both listings start with the header row
 * and then add one row per target, numbered from 1. The compacted listing skips "FF" texts, while
 * the polled listing lists every target up to a clamped count.
 */
#include "model/scores/score_listing.h"

#include <algorithm>

namespace qvn {

std::array<QString, 2> scoreGridHeader()
{
    return {QStringLiteral("Target Num"), QStringLiteral("Hit Score")};
}

ScoreRows compactedListing(const HitScoreTable& table)
{
    ScoreRows rows{scoreGridHeader()};
    // Index 0 holds the count byte and is never read here, so target rows start at 1.
    for (int t = 1; t <= MaxTargets; ++t) {
        const QString& text = table[static_cast<size_t>(t)];
        if (text != QStringLiteral("FF"))
            rows.push_back({QString::number(t), text});
    }
    return rows;
}

ScoreRows polledListing(const HitScoreTable& table, int numTargets)
{
    ScoreRows rows{scoreGridHeader()};
    // A count below 0 gives the header alone, and one above MaxTargets stops at MaxTargets, so the
    // loop reads no index beyond MaxTargets.
    const int n = std::clamp(numTargets, 0, MaxTargets);
    for (int t = 1; t <= n; ++t)
        rows.push_back({QString::number(t), table[static_cast<size_t>(t)]});
    return rows;
}

} // namespace qvn
