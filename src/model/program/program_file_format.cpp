/*
 * Writes a grid as a program file and reads one back into a new grid. writeProgramFile derives the
 * header from the grid's own column count and form, then writes each action cell as a cached
 * quoted line. Reading runs in two layers: ItemReader cuts the bytes into comma- or line-separated
 * items, and Reader turns items into checked numbers or raw cell texts, keeping the first problem
 * met. readProgramFile checks the header counts, lays the grid out with SetupGrid, and fills it
 * row by row. Non-word texts are interned once through a local hash. The caller's header is
 * written only on success.
 */
#include "model/program/program_file_format.h"

#include "base/number_text.h"
#include "model/program/byte_writer.h"
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace qvn {

// --- writing ------------------------------------------------------------------

void writeProgramFile(ByteWriter& out, const ProgramGrid& grid, int numTargets,
                      const TargetTable<std::int16_t>& groupNum)
{
    const int n = std::max(grid.cols() - 1, 0);
    const int length = std::max(grid.rows() - 2, 0);
    // A by-groups grid with no columns is written as by targets, since the reader takes back no
    // group lines without a group column.
    const bool groups = grid.byGroups() && n >= 1;

    if (groups) {
        // The target count comes from the caller, not the grid. It is clamped so the group lines
        // stay within 0..200.
        const int targets = std::clamp(numTargets, 0, MaxTargets);
        out.put("\"Target\"," + QByteArray::number(targets) + "\r\n");
        out.put("\"Groups\"," + QByteArray::number(n) + "\r\n");
        for (int i = 1; i <= targets; ++i)
            out.put(QByteArray::number(i) + ',' + QByteArray::number(groupNum[size_t(i)]) + "\r\n");
    } else {
        out.put("\"Target\"," + QByteArray::number(n) + "\r\n");
        out.put("\"Groups\",\"0\"\r\n");
    }
    out.put("\"Seconds\"," + QByteArray::number(length) + "\r\n");

    // One quoted line per distinct text, made once.
    std::vector<QByteArray> lines(grid.textCount());
    // lines is indexed by text number, so each cell costs one lookup and no conversion.
    for (std::size_t id = 0; id < lines.size(); ++id)
        lines[id] = '"' + grid.textOf(std::uint32_t(id)).toLatin1() + "\"\r\n";
    // Rows 1..length hold seconds 0..length-1; the last row, second length, is skipped. The
    // out.ok() test stops the loop after the first failed write.
    for (int r = 1; r <= length && out.ok(); ++r)
        for (int c = 1; c <= n; ++c)
            out.put(lines[grid.textId(r, c)]);
}

bool lastRowHoldsAction(const ProgramGrid& grid)
{
    // With fewer than 2 rows there is no action row, so the answer is false.
    const int last = grid.rows() - 1;
    if (last < 1)
        return false;
    for (int c = 1; c < grid.cols(); ++c)
        if (grid.textId(last, c) != wordid::Empty)
            return true;
    return false;
}

QByteArray programFileBytes(const ProgramGrid& grid, int numTargets,
                            const TargetTable<std::int16_t>& groupNum)
{
    QByteArray bytes;
    ByteWriter out(ByteWriter::into(bytes));
    writeProgramFile(out, grid, numTargets, groupNum);
    out.finish();
    return bytes;
}

// --- reading ------------------------------------------------------------------

namespace {

// Cuts the bytes into items without copying. begin and finish point into the caller's buffer,
// which must outlive each use.
class ItemReader {
public:
    explicit ItemReader(const QByteArray& bytes)
        : start(bytes.constData()), p(start), end(start + bytes.size()) {}

    // Reads one item: a quoted text up to its closing quote, or anything up to
    // a comma or a line end (without trailing blanks). The delimiter is
    // consumed; a CR LF counts as one line end.
    bool next(const char** begin, const char** finish)
    {
        // Leading blanks are skipped. An empty line still yields one empty item, which becomes an
        // empty cell.
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        if (p >= end)
            return false;
        itemStart = p;
        if (*p == '"') {
            const char* b = p + 1;
            // With no closing quote, the item runs to the end of the bytes.
            const char* q = static_cast<const char*>(std::memchr(b, '"', size_t(end - b)));
            if (!q)
                q = end;
            *begin = b;
            *finish = q;
            p = q < end ? q + 1 : end;
            // Anything after a closing quote, up to the next delimiter, is dropped: "ab"xy, reads
            // as ab.
            if (p < end && *p != ',' && *p != '\r' && *p != '\n')
                while (p < end && *p != ',' && *p != '\r' && *p != '\n')
                    ++p;
        } else {
            const char* b = p;
            while (p < end && *p != ',' && *p != '\r' && *p != '\n')
                ++p;
            const char* e = p;
            while (e > b && (e[-1] == ' ' || e[-1] == '\t'))
                --e;
            *begin = b;
            *finish = e;
        }
        if (p < end) {
            if (*p == '\r' && p + 1 < end && p[1] == '\n')
                p += 2;
            else
                ++p;
        }
        return true;
    }

    // The line of the item read last (counted only when a message needs it).
    int itemLine() const
    {
        int line = 1;
        for (const char* q = start; q < itemStart; ++q)
            if (*q == '\n' || (*q == '\r' && (q + 1 >= end || q[1] != '\n')))
                ++line;
        return line;
    }

private:
    const char* start;
    const char* p;
    const char* end;
    const char* itemStart = nullptr;
};

struct Problem {
    QString text;
};

// A number item: blanks, an optional sign, digits and an optional fraction,
// rounded to a whole number (halves to the even neighbour); an empty item is 0.
bool parseNumber(const char* b, const char* e, std::int16_t* out, QString* why)
{
    // Blanks are trimmed, so " 12 " and "12" read the same.
    const QByteArray raw = QByteArray(b, e - b).trimmed();
    if (raw.isEmpty()) {
        *out = 0;
        return true;
    }
    int i = 0;
    if (raw[0] == '+' || raw[0] == '-')
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < raw.size(); ++i) {
        const char ch = raw[i];
        if (ch >= '0' && ch <= '9')
            ++digits;
        else if (ch == '.' && !point)
            point = true;
        else
            break;
    }
    // "1.2.3" stops at the second point and is refused. "-" and "." have no digit and are refused
    // too.
    if (digits == 0 || i != raw.size()) {
        *why = QStringLiteral("\"%1\" stands where a number belongs").arg(QString::fromLatin1(raw));
        return false;
    }
    // toInt16 gives nothing for a value outside 16 bits, and that case becomes the "too large"
    // message.
    const auto v = toInt16(raw.toDouble());
    if (!v) {
        *why = QStringLiteral("the number %1 is too large").arg(QString::fromLatin1(raw));
        return false;
    }
    *out = *v;
    return true;
}

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : items(bytes) {}

    // Reads the label item ("Target", "Groups", "Seconds") and ignores its contents.
    bool text()
    {
        const char *b, *e;
        if (!items.next(&b, &e))
            return fail(QStringLiteral("the file ends early"));
        return true;
    }
    bool number(std::int16_t* out)
    {
        const char *b, *e;
        if (!items.next(&b, &e))
            return fail(QStringLiteral("the file ends early"));
        QString why;
        if (!parseNumber(b, e, out, &why))
            return fail(QStringLiteral("line %1: %2").arg(items.itemLine()).arg(why));
        return true;
    }
    bool cell(const char** b, const char** e)
    {
        if (!items.next(b, e))
            return fail(QStringLiteral("the file ends early"));
        return true;
    }
    // Returns false, so each check can end with return fail(...).
    bool fail(const QString& why)
    {
        problem = why;
        return false;
    }
    int line() const { return items.itemLine(); }

    QString problem;

private:
    ItemReader items;
};

std::uint32_t wordIdOf(const char* b, const char* e)
{
    // An empty item is the empty cell.
    if (b == e)
        return wordid::Empty;
    const std::optional<Action> a = actionOfWord(std::string_view(b, static_cast<size_t>(e - b)));
    // UINT32_MAX marks a text that is not an action word; the caller then interns it as free text.
    return a ? static_cast<std::uint32_t>(*a) : UINT32_MAX;
}

} // namespace

std::unique_ptr<ProgramGrid> readProgramFile(const QByteArray& bytes, ProgramHeader& header,
                                             QString* problem)
{
    Reader in(bytes);
    ProgramHeader h;
    auto failed = [&]() -> std::unique_ptr<ProgramGrid> {
        if (problem)
            *problem = in.problem;
        return nullptr;
    };

    if (!in.text() || !in.number(&h.numTargets))
        return failed();
    if (h.numTargets < 0 || h.numTargets > MaxTargets) {
        in.fail(QStringLiteral("it names %1 targets; a program holds 0 to 200").arg(h.numTargets));
        return failed();
    }
    if (!in.text() || !in.number(&h.numGroups))
        return failed();
    if (h.numGroups < 0 || h.numGroups > MaxTargets) {
        in.fail(QStringLiteral("it names %1 groups; a program holds 0 to 200").arg(h.numGroups));
        return failed();
    }
    // A groups count of 0 means a program by targets with no group lines. The loop below reads
    // exactly numTargets pairs, and group numbers are not range-checked.
    h.useGroups = h.numGroups >= 1;
    if (h.useGroups) {
        for (int k = 0; k < h.numTargets; ++k) {
            std::int16_t i = 0, g = 0;
            if (!in.number(&i))
                return failed();
            if (i < 0 || i > MaxTargets) {
                in.fail(QStringLiteral("line %1 names target %2; targets are numbered 0 to 200")
                            .arg(in.line())
                            .arg(i));
                return failed();
            }
            if (!in.number(&g))
                return failed();
            h.groups.emplace_back(i, g);
        }
    }
    if (!in.text() || !in.number(&h.programLength))
        return failed();
    if (h.programLength < 0 || h.programLength > MaxProgramLength) {
        in.fail(QStringLiteral("its length of %1 seconds is outside 0 to %2").arg(h.programLength).arg(MaxProgramLength));
        return failed();
    }

    // The header counts are already checked, so SetupGrid's own clamps change nothing here.
    auto grid = std::make_unique<ProgramGrid>();
    SetupGrid(*grid, h.programLength, h.useGroups, h.numTargets, h.numGroups);
    const int n = grid->cols() - 1;
    // Maps each raw non-word text to its interned number, so a text repeated over many cells is
    // converted and interned once.
    QHash<QByteArray, std::uint32_t> others;
    std::vector<std::uint32_t> row(size_t(std::max(n, 0)));
    ProgramGrid::UpdateBatch batch(*grid);
    for (int r = 1; r <= h.programLength; ++r) {
        for (int c = 1; c <= n; ++c) {
            const char *b, *e;
            if (!in.cell(&b, &e))
                return failed();
            std::uint32_t id = wordIdOf(b, e);
            if (id == UINT32_MAX) {
                const QByteArray raw(b, e - b);
                auto it = others.constFind(raw);
                if (it == others.constEnd()) {
                    // Only an unquoted item can hold a quote. Written back
                    // between quotes it would end at that quote, and no
                    // escape exists in the format that the transmitter
                    // tools and older readers take: refused, not changed.
                    if (raw.contains('"')) {
                        in.fail(QStringLiteral("line %1: the cell text %2 holds a double quote, which a program "
                                               "file cannot store")
                                    .arg(in.line())
                                    .arg(QString::fromLatin1(raw)));
                        return failed();
                    }
                    // internText turns a text past the table's limit into the empty cell. Checking
                    // here makes that case fail instead of blanking cells.
                    if (grid->textCount() >= ProgramGrid::MaxTexts) {
                        in.fail(QStringLiteral("it holds more than %1 different texts").arg(ProgramGrid::MaxTexts - 1));
                        return failed();
                    }
                    it = others.insert(raw, grid->internText(QString::fromLatin1(raw)));
                }
                id = it.value();
            }
            row[size_t(c - 1)] = id;
        }
        // row holds exactly n ids, one for each action column, and is reused for every row.
        grid->setRowAsRead(r, row.data());
    }
    // Assigned only here, so a failed read leaves the caller's header as it was.
    header = std::move(h);
    return grid;
}

} // namespace qvn
