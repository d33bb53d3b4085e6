#pragma once
// The two bold 12-point labels of the KD progress windows: what is being
// done, and "Please Wait" under it.
#include <QString>

class QDialog;
class QLabel;

namespace qvn {

void addProgressLabels(QDialog* window, const QString& what, QLabel*& top, QLabel*& wait);

} // namespace qvn
