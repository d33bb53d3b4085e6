#pragma once
// Replacing a file's whole content so that a failed write leaves the earlier
// file whole: the bytes go to a fresh file beside it, which then takes its
// place.
#include <QByteArray>
#include <QString>
#include <optional>

namespace qvn {

// Nothing when the file now holds the bytes; otherwise why not (the file is
// then as it was).
[[nodiscard]] std::optional<QString> replaceFileContent(const QString& path, const QByteArray& bytes);

} // namespace qvn
