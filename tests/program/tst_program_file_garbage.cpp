// Whatever bytes a program file holds, reading it either gives a sound grid or
// a problem to report: never a crash, never a grid beyond the program's limits.
#include "model/program/program_file_format.h"
#include "model/program/program_grid.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace qvn;

class tst_program_file_garbage : public QObject {
    Q_OBJECT
private slots:
    void mutatedFilesAreReadOrRefused();
};

static QByteArray soundFile()
{
    // 3 targets in 2 groups over 4 seconds, so 8 cells follow for the 2 group columns. The words
    // cycle so that each one, Pause included, appears.
    QByteArray f = "\"Target\",3\r\n\"Groups\",2\r\n1,1\r\n2,2\r\n3,1\r\n\"Seconds\",4\r\n";
    const char* words[] = {"\"Friend\"", "\"Foe\"", "\"\"", "\"Pause\"", "\"Down\"", "\"Edge\""};
    for (int i = 0; i < 8; ++i)
        f += QByteArray(words[i % 6]) + "\r\n";
    return f;
}

void tst_program_file_garbage::mutatedFilesAreReadOrRefused()
{
    // The seed is fixed, so every run builds the same 3000 files and a failure can be repeated.
    QRandomGenerator rng(20261214);
    const QByteArray base = soundFile();
    const QByteArray alphabet = "0123456789,\"\r\n -.xFP";
    int read = 0, refused = 0;
    for (int i = 0; i < 3000; ++i) {
        QByteArray f = base;
        // Each file gets 1 to 6 edits. An edit inserts a byte that matters to the format, removes
        // 1 to 4 bytes, overwrites one byte with any value, or cuts the file off.
        const int edits = 1 + rng.bounded(6);
        for (int e = 0; e < edits; ++e) {
            const int at = rng.bounded(f.size() + 1);
            switch (rng.bounded(4)) {
            case 0: f.insert(at, alphabet[rng.bounded(alphabet.size())]); break;
            case 1: if (at < f.size()) f.remove(at, 1 + rng.bounded(4)); break;
            case 2: if (at < f.size()) f[at] = char(rng.bounded(256)); break;
            case 3: f.truncate(at); break;
            }
        }
        ProgramHeader header;
        QString problem;
        const auto grid = readProgramFile(f, header, &problem);
        if (!grid) {
            QVERIFY2(!problem.isEmpty(), f.constData());
            ++refused;
            continue;
        }
        ++read;
        // A read grid has at most the longest length plus 2 rows, and at most 200 target columns
        // plus the seconds column.
        QVERIFY(grid->rows() >= 2 && grid->rows() <= 32765 + 2);
        QVERIFY(grid->cols() >= 1 && grid->cols() <= 201);
    }
    // Both outcomes must occur; otherwise the mutations never reached the reader's checks, or
    // never got past them.
    QVERIFY(read > 0);
    QVERIFY(refused > 0);
}

QTEST_MAIN(tst_program_file_garbage)
#include "tst_program_file_garbage.moc"
