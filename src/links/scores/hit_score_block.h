#pragma once
// The transmitter's hit scores: the request "H" CR LF, its answer of exactly
// 201 bytes (the count of targets with a score as packed BCD, then one score
// byte per target 1 to 200, 0xFF for none) and the texts the hit-score table
// keeps of them.
#include "base/range_vocabulary.h"

#include <QByteArray>
#include <QString>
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

} // namespace qvn
