/*
 * Writes through QSaveFile, which commits a temporary file over the path; a short write cancels
 * before commit, and every failure returns Qt's error text.
 */
#include "base/replace_file.h"

#include <QSaveFile>

namespace qvn {

std::optional<QString> replaceFileContent(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    if (out.write(bytes) != bytes.size()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return reason;
    }
    if (!out.commit())
        return out.errorString();
    return std::nullopt;
}

} // namespace qvn
