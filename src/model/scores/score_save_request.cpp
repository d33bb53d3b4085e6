#include "model/scores/score_save_request.h"

#include "base/save_name.h"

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
    switch (form) {
    case ScoreFileForm::CommaDelimited: return withExtension(chosen, QStringLiteral("csv"));
    case ScoreFileForm::TabDelimited: return withExtension(chosen, QStringLiteral("txt"));
    case ScoreFileForm::Workbook: return withExtension(chosen, QStringLiteral("xlsx"));
    }
    return chosen;
}

} // namespace qvn
