#pragma once
// Window positions kept per user under "VRD", one section per window named by
// the window's tag text, values "Top", "Left", "Height", "Width" in twips.
#include <QString>

class QWidget;

namespace qvn {

// The store. Tests point it at a folder of their own.
void setPositionStoreFolder(const QString& folder);

// A window passes itself and its tag text, which names its section; a restore
// empties the tag.
void SaveFormPosition(QWidget& frm, QString& tag);
void RestoreFormPosition(QWidget& frm, QString& tag);

} // namespace qvn
