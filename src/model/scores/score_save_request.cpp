#include "model/scores/score_save_request.h"

namespace qvn {

FileRequest scoreSaveRequest(const QString& lastPath)
{
    FileRequest r;
    r.save = true;
    r.filter = ScoreFileFilter;
    r.filterIndex = 1;
    r.fileName = lastPath;
    return r;
}

std::optional<ScoreFileForm> scoreFileFormOf(int filterIndex)
{
    switch (filterIndex) {
    case 1: return ScoreFileForm::CommaDelimited;
    case 2: return ScoreFileForm::TabDelimited;
    case 3: return ScoreFileForm::Workbook;
    default: return std::nullopt;
    }
}

QString scoreFilePath(const QString& chosen, ScoreFileForm form)
{
    const qsizetype nameStart = chosen.lastIndexOf(u'/') + 1;
    const qsizetype dot = chosen.lastIndexOf(u'.');
    const bool hasExtension = dot > nameStart && dot < chosen.size() - 1;
    const QStringView name = QStringView(chosen).mid(nameStart);
    if (hasExtension || name.isEmpty() || name == u"." || name == u"..")
        return chosen;   // as typed (a folder is refused by the write)
    QString path = chosen;
    if (!path.endsWith(u'.') || dot == nameStart)
        path += u'.';
    switch (form) {
    case ScoreFileForm::CommaDelimited: return path + QStringLiteral("csv");
    case ScoreFileForm::TabDelimited: return path + QStringLiteral("txt");
    case ScoreFileForm::Workbook: return path + QStringLiteral("xlsx");
    }
    return chosen;
}

} // namespace qvn
