// What the score tests build and read back: a transmitter's hit-score block,
// and the words of a printed PDF and the cells of a saved workbook, read with
// the command-line tools (pdfinfo, pdftotext, unzip).
#pragma once

#include "links/scores/hit_score_block.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <utility>

namespace qvn::test {

// A transmitter block: the count byte, then 0xFF for every target but the
// given (target, score) ones.
inline QByteArray block(int count, const QList<std::pair<int, int>>& scores)
{
    QByteArray b(HitScoreBlockLength, char(0xFF));
    b[0] = char(count);
    for (const auto& [t, s] : scores)
        b[t] = char(s);
    return b;
}

// What a command-line tool prints on its standard output.
inline QString tool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// How many pages the PDF has.
inline int pdfPages(const QString& pdf)
{
    const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

// The words of one page of the PDF.
inline QStringList pdfWords(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    return tool(QStringLiteral("pdftotext"), {"-f", n, "-l", n, pdf, "-"})
        .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

// The cells of the workbook's first sheet, read back from the file's XML
// parts with unzip (a workbook is a zip of XML parts): a number cell as
// "A2=3", a text cell with a leading apostrophe, as a spreadsheet marks text
// typed into a cell ("A1='Target Num", "B2='0C").
inline QStringList workbookCells(const QString& path, QString* sheetName)
{
    auto part = [&](const QString& name) { return tool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name}); };
    *sheetName = QRegularExpression(QStringLiteral("<sheet name=\"([^\"]*)\"")).match(part("xl/workbook.xml")).captured(1);
    QStringList strings;
    auto si = QRegularExpression(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>|<si><t/></si>"))
                  .globalMatch(part("xl/sharedStrings.xml"));
    while (si.hasNext())
        strings << si.next().captured(1);
    QStringList cells;
    auto c = QRegularExpression(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*)><v>([^<]*)</v></c>"))
                 .globalMatch(part("xl/worksheets/sheet1.xml"));
    while (c.hasNext()) {
        const auto m = c.next();
        const bool text = m.captured(2).contains(QStringLiteral("t=\"s\""));
        cells << m.captured(1) + u'=' + (text ? QStringLiteral("'") + strings.value(m.captured(3).toInt()) : m.captured(3));
    }
    return cells;
}

} // namespace qvn::test
