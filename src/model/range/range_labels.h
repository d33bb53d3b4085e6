#pragma once
// The texts of the range picture's labels. Numbers are decimal without a
// blank.
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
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

// The widest texts a target label carries in this font: a three-digit
// target number and group, a six-digit serial number and a three-digit hit
// count, each written with the font's widest digit.
QStringList widestLabelTexts(const QFont& font);

// The label font: `font` at the largest pixel size, from its own down to 6,
// at which every widest text fits a box of `box` pixels with a pixel to
// spare on either side (so that neighbouring texts never touch) and a line
// fits its height. Below 6 pixels a text is no longer read: a box too small
// for that gets the 6-pixel font.
QFont fittedLabelFont(QFont font, const QSize& box);

} // namespace qvn
