#pragma once
// What the hit-score window asks of its save dialog: its three filters,
// comma-delimited preselected every time, and the file form each filter index chooses.
#include "base/prompts.h"
#include "files/score_export.h"

#include <optional>

namespace qvn {

// The third filter names what is written: an Office Open XML workbook
// (".xlsx"), not the older binary form (".xls") the design's text names.
inline const QString ScoreFileFilter =
    QStringLiteral("Comma Delimited (*.csv)|*.csv|Tab Delimited (*.txt)|*.txt|Excel (*.xlsx)|*.xlsx");

// The save dialog, offering the path chosen last time (empty at first).
FileRequest scoreSaveRequest(const QString& lastPath);

// The form of the file for the filter index the dialog returned; nothing
// for an index that names no filter.
std::optional<ScoreFileForm> scoreFileFormOf(int filterIndex);

// The path the export writes: the chosen path as typed when its file name
// has an extension, else with the form's extension (".csv", ".txt",
// ".xlsx") added (see withExtension).
QString scoreFilePath(const QString& chosen, ScoreFileForm form);

} // namespace qvn
