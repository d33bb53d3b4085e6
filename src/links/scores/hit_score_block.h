#pragma once
// The transmitter's hit scores: the request "H" CR LF, its answer of exactly
// 201 bytes (the count of targets with a score as packed BCD, then one score
// byte per target 1 to 200, 0xFF for none), the texts the hit-score table
// keeps of them, and the compacted listing the score grid shows.
#include "base/range_vocabulary.h"
#include "files/score_export.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace qvn {

class CoreContext;
class SerialPort;

constexpr int HitScoreBlockLength = 201;
QByteArray HitScoreRequest();

// Sets the count text to "0" and collects the block within 1.0 s without
// processing window events. The caller empties the receive buffer before it
// writes the request, never after: a block that starts arriving before a
// flush after the write would lose its first bytes. When the whole block
// arrived every byte becomes its upper-case hexadecimal text (0x05 "5",
// 0xFF "FF") at index 0 to 200 and true is returned; otherwise the table
// keeps its score texts and false is returned.
bool ReadHitScoreBlock(SerialPort& port, HitScoreTable& table);

// The block's bytes as the table's texts (index 0 to 200).
void storeHitScoreBlock(const QByteArray& block, HitScoreTable& table);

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
