// The rebuild of a downloaded program checked against a plain reading of its
// rule, in which every action record looks up its column from the row above
// the current one towards second 0 for the nearest word and carries it down;
// and the time the rebuild takes on the longest download.
#include "links/transmitter/transmitter_protocol.h"
#include "model/program/downloaded_program.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <vector>

using namespace qvn;

namespace {

// The rule read plainly: a grid of cells, the scan up the column for each record.
struct PlainRebuild {
    int columns;
    int rows = 3;
    int length = 1;
    int row = 1;
    bool fits = true;
    std::vector<std::vector<Action>> cells = std::vector<std::vector<Action>>(MaxTargets + 1);
    std::vector<int> pauseRows;

    explicit PlainRebuild(int c) : columns(c) {}

    Action at(int r, int c) const
    {
        const auto& col = cells[size_t(c)];
        return r < int(col.size()) ? col[size_t(r)] : Action::None;
    }
    void set(int r, int c, Action a)
    {
        auto& col = cells[size_t(c)];
        if (r >= int(col.size()))
            col.resize(size_t(r) + 1, Action::None);
        col[size_t(r)] = a;
    }
    void addRow() { rows = ++length + 1; }

    void page(const QByteArray& records)
    {
        for (qsizetype i = 0; i + 1 < records.size() && fits; i += 2) {
            const auto code = quint8(records[i]);
            const auto value = quint8(records[i + 1]);
            if (value == 0 && code != PauseRecordCode)
                return;
            record(code, value);
        }
    }
    void record(quint8 code, quint8 value)
    {
        if (code == AdvanceRecordCode) {
            for (int i = 0; i < value; ++i) {
                if (row == length) {
                    if (length > MaxProgramLength) {
                        fits = false;
                        return;
                    }
                    addRow();
                }
                ++row;
            }
        } else if (code == PauseRecordCode) {
            if (length + 2 > MaxProgramLength + 1) {
                fits = false;
                return;
            }
            const int r = row;
            addRow();
            addRow();
            for (int c = 1; c <= columns; ++c)
                set(r + 1, c, Action::Pause);
            pauseRows.push_back(r + 1);
            row = length;
        } else if (value <= MaxTargets) {
            columns = std::max(columns, int(value));
            for (int r = row - 1; r >= 1; --r) {
                const Action above = at(r, value);
                if (above == Action::None)
                    continue;
                if (above != Action::Pause)
                    for (int f = r + 1; f < row; ++f)
                        set(f, value, above);
                break;
            }
            if (const auto state = actionOfStateCode(code))
                set(row, value, *state);
        }
    }
    void finish()
    {
        bool used = false;
        for (int c = 1; c <= columns; ++c)
            used = used || at(rows - 1, c) != Action::None;
        if (used)
            ++rows;
        length = rows - 2;
        if (length > MaxProgramLength)
            fits = false;
    }
};

QByteArray record(int code, int value)
{
    QByteArray r;
    r += char(code);
    r += char(value);
    return r;
}

// Random pages of the records a transmitter sends, with the cases the carry
// has to get right: several records for one column in one second, columns
// empty above the current row, pauses between words, records with a code
// that is no state (they carry, but write nothing), columns added on the way.
std::vector<QByteArray> randomPages(QRandomGenerator& rng)
{
    std::vector<QByteArray> pages(size_t(1 + rng.bounded(5)));
    const int columnRange = 1 + rng.bounded(rng.bounded(2) ? 12 : 210);
    for (QByteArray& page : pages) {
        const int count = rng.bounded(129);
        for (int i = 0; i < count; ++i) {
            const int kind = rng.bounded(100);
            const int column = 1 + rng.bounded(columnRange);
            if (kind < 55)
                page += record(0xF0 + rng.bounded(4), column);
            else if (kind < 78)
                page += record(AdvanceRecordCode, rng.bounded(6) ? 1 + rng.bounded(4) : 1 + rng.bounded(255));
            else if (kind < 85)
                page += record(PauseRecordCode, rng.bounded(256));
            else if (kind < 97)
                page += record(1 + rng.bounded(0xEF), column);
            else
                page += record(rng.bounded(256), rng.bounded(8));   // now and then an end marker
        }
    }
    return pages;
}

} // namespace

class tst_download_rebuild : public QObject {
    Q_OBJECT
private slots:
    void sameProgramAsThePlainRule();
    void longestDownloadRebuildsInLinearTime();
};

void tst_download_rebuild::sameProgramAsThePlainRule()
{
    QRandomGenerator rng(2318);
    for (int n = 0; n < 300; ++n) {
        const int columns = rng.bounded(3) ? rng.bounded(9) : rng.bounded(201);
        const std::vector<QByteArray> pages = randomPages(rng);
        DownloadedProgram built(columns);
        PlainRebuild plain(columns);
        for (const QByteArray& page : pages) {
            built.addPage(page);
            plain.page(page);
        }
        built.finish();
        plain.finish();
        const QByteArray which = "download " + QByteArray::number(n);
        QVERIFY2(built.fits() == plain.fits, which);
        if (!plain.fits)
            continue;
        QVERIFY2(built.rows() == plain.rows && built.columns() == plain.columns, which);
        QVERIFY2(built.programLength() == plain.length, which);
        QVERIFY2(built.pauseRows() == plain.pauseRows, which);
        for (int c = 1; c <= plain.columns; ++c)
            for (int r = 0; r <= plain.rows; ++r)
                if (built.cell(r, c) != plain.at(r, c))
                    QFAIL(which + ": row " + QByteArray::number(r) + ", column " + QByteArray::number(c));
    }
}

void tst_download_rebuild::longestDownloadRebuildsInLinearTime()
{
    // 255 pages: the first advances to second 32385, the others hold 32512
    // action records for 200 columns in that one second, every column empty
    // above it. Scanning each column up to second 0 for every record takes
    // seconds; the rebuild takes milliseconds.
    std::vector<QByteArray> pages(kdx::MaxPages);
    int n = 0;
    for (int p = 0; p < kdx::MaxPages; ++p) {
        const int records = p == 0 ? kdx::FirstPageData / 2 : kdx::PageData / 2;
        for (int i = 0; i < records; ++i, ++n)
            pages[size_t(p)] += p == 0 ? record(AdvanceRecordCode, 255) : record(0xF3 - n % 4, 1 + n % 200);
    }
    QElapsedTimer timer;
    timer.start();
    DownloadedProgram program(200);
    for (const QByteArray& page : pages)
        program.addPage(page);
    program.finish();
    const qint64 ms = timer.elapsed();
    QVERIFY(program.fits());
    QCOMPARE(program.rows(), 127 * 255 + 3);
    // The last record (n = 32638) is an Edge for column 39, in the row of second 32385.
    QCOMPARE(program.cell(127 * 255 + 1, 39), Action::Edge);
    QCOMPARE(program.cell(127 * 255, 39), Action::None);
    // The rebuild takes tens of milliseconds here and the scan took seconds
    // (80 s under the sanitizers): the bound leaves room for a slow or busy
    // machine and still catches the scan.
    QVERIFY2(ms < 1500, qPrintable(QStringLiteral("the rebuild took %1 ms").arg(ms)));
}

QTEST_MAIN(tst_download_rebuild)
#include "tst_download_rebuild.moc"
