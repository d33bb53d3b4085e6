#include "links/scores/hit_score_block.h"

#include "base/number_text.h"
#include "base/range_vocabulary.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"

#include <algorithm>

namespace qvn {

QByteArray HitScoreRequest()
{
    return QByteArrayLiteral("H\r\n");
}

std::array<QString, 2> scoreGridHeader()
{
    return {QStringLiteral("Target Num"), QStringLiteral("Hit Score")};
}

void storeHitScoreBlock(const QByteArray& block, HitScoreTable& table)
{
    const int n = std::min<int>(static_cast<int>(block.size()), HitScoreBlockLength);
    for (int i = 0; i < n; ++i)
        table[static_cast<size_t>(i)] = hexText(static_cast<std::uint8_t>(block[i]));
}

bool ReadHitScoreBlock(SerialPort& port, HitScoreTable& table)
{
    table[0] = QStringLiteral("0");
    const Deadline deadline(port.clock(), ReplyLimit);
    const std::optional<QByteArray> block = collectBytes(port, HitScoreBlockLength, deadline);
    if (!block)
        return false;
    storeHitScoreBlock(*block, table);
    return true;
}

ScoreRows compactedListing(const HitScoreTable& table)
{
    ScoreRows rows{scoreGridHeader()};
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
    const int n = std::clamp(numTargets, 0, MaxTargets);
    for (int t = 1; t <= n; ++t)
        rows.push_back({QString::number(t), table[static_cast<size_t>(t)]});
    return rows;
}

} // namespace qvn
