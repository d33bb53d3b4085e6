/*
 * Builds the save-dialog request for the score export and maps the dialog's answer back. The
 * filter index chosen gives the file form, and that form gives the extension added to a path whose
 * file name has none.
 */
#include "model/scores/score_save_request.h"

#include "base/save_name.h"

namespace qvn {

namespace {

QString scoreFileExtension(ScoreFileForm form)
{
    switch (form) {
    case ScoreFileForm::CommaDelimited: return QStringLiteral("csv");
    case ScoreFileForm::TabDelimited: return QStringLiteral("txt");
    case ScoreFileForm::Workbook: return QStringLiteral("xlsx");
    }
    return QString();
}

} // namespace

FileRequest scoreSaveRequest(const QString& lastPath)
{
    FileRequest r;
    r.save = true;
    r.filter = ScoreFileFilter;
    // Filter indexes count from 1, matching scoreFileFormOf: index 1, comma-delimited, is
    // preselected on each request.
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
    // Index 0, a negative index or one past the third filter all give nothing.
    default: return std::nullopt;
    }
}

QString scoreFilePath(const QString& chosen, ScoreFileForm form)
{
    return withExtension(chosen, scoreFileExtension(form));
}

} // namespace qvn
