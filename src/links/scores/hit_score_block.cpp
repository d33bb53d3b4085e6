/*
 * Builds the hit-score request and turns the received 201-byte block into the table's texts.
 */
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

void storeHitScoreBlock(const QByteArray& block, HitScoreTable& table)
{
    // Capped at the block length, so extra bytes are ignored and a short block fills only its own
    // indexes.
    const int n = std::min<int>(static_cast<int>(block.size()), HitScoreBlockLength);
    for (int i = 0; i < n; ++i)
        table[static_cast<size_t>(i)] = hexText(static_cast<std::uint8_t>(block[i]));
}

bool ReadHitScoreBlock(SerialPort& port, HitScoreTable& table)
{
    // Set before the wait, so the count reads "0" even when the block times out.
    table[0] = QStringLiteral("0");
    const Deadline deadline(port.clock(), ReplyLimit);
    const std::optional<QByteArray> block = collectBytes(port, HitScoreBlockLength, deadline);
    if (!block)
        return false;
    storeHitScoreBlock(*block, table);
    return true;
}

} // namespace qvn
