#pragma once
// One font for a row of column headers, small enough that every header text
// is drawn whole in its column instead of being cut at both ends.
#include <QFont>
#include <QString>
#include <vector>

namespace qvn {

struct HeaderLabel {
    QString text;
    int width = 0;   // the column's width in pixels
};

// The base font when every text with `margin` pixels on each side fits its
// column's width; otherwise the base font at the largest size (in half
// points, not below MinHeaderPointSize) at which they all fit.
QFont fittedHeaderFont(const QFont& base, const std::vector<HeaderLabel>& labels, int margin);

constexpr double MinHeaderPointSize = 5.0;

} // namespace qvn
