// Whatever records a transmitter sends, the rebuilt program stays within what
// the grid can hold: never a crash, never more than 200 columns or a length
// beyond 32765 seconds, and a finished program's length names its last row.
#include "model/program/downloaded_program.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace qvn;

class tst_download_garbage : public QObject {
    Q_OBJECT
private slots:
    void randomPagesStayInsideTheGrid();
};

void tst_download_garbage::randomPagesStayInsideTheGrid()
{
    QRandomGenerator rng(1214);
    const quint8 codes[] = {0xF0, 0xF1, 0xF2, 0xF3, 0xFD, 0xFE};
    for (int i = 0; i < 400; ++i) {
        const int columns = rng.bounded(201);
        DownloadedProgram p(columns);
        const int pages = 1 + rng.bounded(4);
        for (int page = 0; page < pages; ++page) {
            QByteArray records;
            const int count = rng.bounded(128);
            for (int r = 0; r < count; ++r) {
                // Mostly the codes a transmitter sends, now and then any byte.
                const quint8 code = rng.bounded(10) ? codes[rng.bounded(6)] : quint8(rng.bounded(256));
                records += char(code);
                records += char(rng.bounded(256));
            }
            p.addPage(records);
        }
        p.finish();
        QVERIFY(p.columns() >= columns && p.columns() <= MaxTargets);
        if (!p.fits())
            continue;
        QVERIFY(p.programLength() >= 0 && p.programLength() <= MaxProgramLength);
        QCOMPARE(p.programLength(), p.rows() - 2);
        for (int row : p.pauseRows())
            QVERIFY(row >= 1 && row < p.rows());
        for (int c = 1; c <= p.columns(); ++c)
            QVERIFY(p.cell(p.rows() - 1, c) == Action::None);
    }
}

QTEST_MAIN(tst_download_garbage)
#include "tst_download_garbage.moc"
