#pragma once
// The hit-score grid written to a file, exactly as the grid shows it, header
// row included: comma-delimited text, tab-delimited text or a workbook. The
// text files hold every text as it stands; the workbook holds the texts that
// are decimal numbers (target numbers, counts, packed-BCD scores) as numbers
// and the others as text.
#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace qvn {

// The grid's texts, row by row: row 0 is the header.
using ScoreRows = std::vector<std::array<QString, 2>>;

// The forms, numbered as the save dialog's filter lists them.
enum class ScoreFileForm { CommaDelimited = 1, TabDelimited = 2, Workbook = 3 };

// Each row as two quoted texts joined by a comma, CR LF after each.
QByteArray commaDelimitedScores(const ScoreRows& rows);
// Each row as the two texts joined by a TAB, CR LF after each; no quotes.
QByteArray tabDelimitedScores(const ScoreRows& rows);

// Writes the rows in the form to `path`, replacing the file as a whole: a
// write that fails leaves an earlier file as it was. False with the reason
// when the file could not be written.
bool writeScoreFile(const QString& path, ScoreFileForm form, const ScoreRows& rows, QString* reason);

} // namespace qvn
