#include "files/score_export.h"

#include "base/replace_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>
#include <optional>
#include <cstring>
#include <sys/stat.h>

namespace qvn {

namespace {

const QByteArray LineEnd("\r\n");

// The grid's texts are one byte per character on every path of the program.
QByteArray bytes(const QString& text)
{
    return text.toLatin1();
}

bool writeText(const QString& path, const QByteArray& content, QString* reason)
{
    const std::optional<QString> error = replaceFileContent(path, content);
    if (error && reason)
        *reason = *error;
    return !error;
}

// A text the grid holds that reads as the same number in a spreadsheet
// cell: decimal digits only, without a leading zero (which a number would
// drop: "0C" and "05" stay text), and few enough digits to stay exact. Target
// numbers, polled counts and packed-BCD scores qualify; hexadecimal scores
// such as "1A" or "FF", the header and empty texts do not.
std::optional<double> decimalNumber(const QString& text)
{
    constexpr qsizetype MaxExactDigits = 15;
    if (text.isEmpty() || text.size() > MaxExactDigits || (text.size() > 1 && text.front() == u'0'))
        return std::nullopt;
    for (const QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    return text.toDouble();
}

// The workbook is written to a fresh file beside the chosen one and then
// renamed over it, so a failed write leaves an earlier file whole.
bool writeWorkbook(const QString& path, const ScoreRows& rows, QString* reason)
{
    const QFileInfo target(path);
    QTemporaryFile tmp(target.absolutePath() + QStringLiteral("/.scores.XXXXXX"));
    if (!tmp.open()) {
        if (reason)
            *reason = tmp.errorString();
        return false;
    }
    const QByteArray tmpName = QFile::encodeName(tmp.fileName());
    tmp.close();

    lxw_workbook* book = workbook_new(tmpName.constData());
    lxw_worksheet* sheet = book ? workbook_add_worksheet(book, "Sheet1") : nullptr;
    lxw_error error = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (size_t r = 0; r < rows.size() && error == LXW_NO_ERROR; ++r) {
        for (lxw_col_t c = 0; c < 2 && error == LXW_NO_ERROR; ++c) {
            // Numbers as numbers, so that a spreadsheet can sum them; every
            // other text as text (an empty text leaves the cell empty).
            const QString& cell = rows[r][c];
            const auto row = static_cast<lxw_row_t>(r);
            if (const std::optional<double> number = decimalNumber(cell)) {
                error = worksheet_write_number(sheet, row, c, *number, nullptr);
            } else {
                const QByteArray text = cell.toUtf8();
                error = worksheet_write_string(sheet, row, c, text.constData(), nullptr);
            }
        }
    }
    const lxw_error closed = book ? workbook_close(book) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR) {
        if (reason)
            *reason = QString::fromLatin1(lxw_strerror(error));
        return false;
    }
    // The temporary file is private; the workbook gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(tmpName.constData(), 0666 & ~mask);
    if (std::rename(tmpName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    tmp.setAutoRemove(false);
    return true;
}

} // namespace

QByteArray commaDelimitedScores(const ScoreRows& rows)
{
    QByteArray out;
    for (const auto& row : rows)
        out += '"' + bytes(row[0]) + "\",\"" + bytes(row[1]) + '"' + LineEnd;
    return out;
}

QByteArray tabDelimitedScores(const ScoreRows& rows)
{
    QByteArray out;
    for (const auto& row : rows)
        out += bytes(row[0]) + '\t' + bytes(row[1]) + LineEnd;
    return out;
}

bool writeScoreFile(const QString& path, ScoreFileForm form, const ScoreRows& rows, QString* reason)
{
    switch (form) {
    case ScoreFileForm::CommaDelimited: return writeText(path, commaDelimitedScores(rows), reason);
    case ScoreFileForm::TabDelimited: return writeText(path, tabDelimitedScores(rows), reason);
    case ScoreFileForm::Workbook: return writeWorkbook(path, rows, reason);
    }
    return false;
}

} // namespace qvn
