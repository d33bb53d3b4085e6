#pragma once
// The texts of the range picture's labels. Numbers are decimal without a
// blank.
#include <QString>
#include <cstdint>

namespace qvn {

QString rowLabelText(int row);                          // "Row 3"
QString targetNumberText(int target);                   // "Target 5"
QString targetGroupText(std::int16_t group);            // "Group 0"
QString targetSerialText(std::int32_t serialNumber);    // "SN 1875"

// A hit label: "Hits: " and the stored hit-score text, or "0" for an empty
// text when zeroForEmpty is set (after a poll; the drawing at opening and
// after a clear shows the text as stored).
QString hitLabelText(const QString& hitScore, bool zeroForEmpty);

} // namespace qvn
