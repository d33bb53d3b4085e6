#pragma once
// The rows the score grid shows of the hit-score table: after a transmitter
// download, after a poll, and its header.
#include "base/range_vocabulary.h"
#include "files/score_export.h"

#include <QString>
#include <array>

namespace qvn {

// The score grid after a transmitter download: the header, then one row per
// target whose text is not "FF", in target order, and no other row. The
// listing alone decides: the count byte (index 0, kept as the transmitter
// sent it) holds only two packed-BCD digits, so 100 or 200 scores read as 0,
// and a count that disagrees with the listing neither adds empty rows nor
// hides a score. A listing of the header alone means the block holds no
// score.
ScoreRows compactedListing(const HitScoreTable& table);

// The score grid after a poll: the header and one row per target 1 to n
// with the target's text.
ScoreRows polledListing(const HitScoreTable& table, int numTargets);

// The grid's header row.
std::array<QString, 2> scoreGridHeader();

} // namespace qvn
