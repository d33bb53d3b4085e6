// The program file: bytes written, what reading takes back, and the files
// that reading refuses.
#include "model/program/grid_layout.h"
#include "model/program/program_file_format.h"
#include "model/program/program_grid.h"

#include <QtTest>

using namespace qvn;

class tst_program_file_format : public QObject {
    Q_OBJECT
private slots:
    void workedExample();
    void saveAndReopenKeepsSecondsBeforeTheLast();
    void programByGroups();
    void pauseRowsAreMergedAfterReading();
    void readingRules_data();
    void readingRules();
    void refusedFiles_data();
    void refusedFiles();
    void oddCellsReadBackAfterASave();
    void headerCountIsTheGridsColumnCount();
    void groupsGridWithoutColumns();
};

// 201 group numbers, all zero and indexed by target, used wherever no target belongs to a group.
static const std::array<std::int16_t, 201> noGroups{};

void tst_program_file_format::workedExample()
{
    ProgramGrid g;
    SetupGrid(g, 2, false, 2, 0);
    g.setWord(1, 1, QStringLiteral("Friend"));
    g.setWord(2, 2, QStringLiteral("Down"));
    g.setWord(3, 1, QStringLiteral("Foe"));   // second 2: not stored
    // Header lines are quoted names with counts; without groups the group count is the quoted text
    // "0". Cells follow row by row, one line per target: row 1 gives "Friend" and "", and row 2
    // gives "" and "Down". Only rows 1 to length are stored, which are seconds 0 to length minus
    // 1.
    QCOMPARE(programFileBytes(g, 2, noGroups),
             QByteArray("\"Target\",2\r\n\"Groups\",\"0\"\r\n\"Seconds\",2\r\n"
                        "\"Friend\"\r\n\"\"\r\n\"\"\r\n\"Down\"\r\n"));
}

void tst_program_file_format::saveAndReopenKeepsSecondsBeforeTheLast()
{
    ProgramGrid g;
    SetupGrid(g, 4, false, 3, 0);
    // The index (r + c) % 5 spreads the four words and the empty text over the cells: row 1 gets
    // Edge in column 1 and "" in column 3.
    const char* words[] = {"Friend", "Foe", "Edge", "Down", ""};
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c)
            g.setWord(r, c, QString::fromLatin1(words[(r + c) % 5]));
    // setText puts text that is not one of the words into the cell, so after reading the cell
    // keeps the grid's back colour.
    g.setText(2, 2, QStringLiteral("Jump"));   // a text outside the words survives too

    ProgramHeader h;
    QString problem;
    auto back = readProgramFile(programFileBytes(g, 3, noGroups), h, &problem);
    QVERIFY2(back, qPrintable(problem));
    QCOMPARE(h.numTargets, 3);
    QVERIFY(!h.useGroups);
    QCOMPARE(h.programLength, 4);
    // The read grid has length + 2 rows and targets + 1 columns, the same as SetupGrid gives.
    QCOMPARE(back->rows(), 6);
    QCOMPARE(back->cols(), 4);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) {
            QCOMPARE(back->text(r, c), g.text(r, c));
            if (r != 2 || c != 2)
                QCOMPARE(back->backColor(r, c), g.backColor(r, c));
        }
    QCOMPARE(back->backColor(2, 2), back->gridBackColor());
    for (int c = 1; c <= 3; ++c)
        QVERIFY(back->text(5, c).isEmpty());   // second 4 is not stored
}

void tst_program_file_format::programByGroups()
{
    std::array<std::int16_t, 201> groupNum{};
    // Indexes 1 to 4 are targets, and targets 1 and 4 are both in group 3.
    groupNum[1] = 3, groupNum[2] = 1, groupNum[3] = 2, groupNum[4] = 3;
    ProgramGrid g;
    SetupGrid(g, 1, true, 4, 3);
    g.setWord(1, 3, QStringLiteral("Edge"));
    const QByteArray bytes = programFileBytes(g, 4, groupNum);
    // With groups the count is written bare, followed by one "target,group" line per target. The
    // cells run over the 3 group columns, not over the 4 targets.
    QCOMPARE(bytes, QByteArray("\"Target\",4\r\n\"Groups\",3\r\n1,3\r\n2,1\r\n3,2\r\n4,3\r\n"
                               "\"Seconds\",1\r\n\"\"\r\n\"\"\r\n\"Edge\"\r\n"));
    ProgramHeader h;
    auto back = readProgramFile(bytes, h, nullptr);
    QVERIFY(back);
    QVERIFY(h.useGroups);
    QCOMPARE(h.numGroups, 3);
    QCOMPARE(h.numTargets, 4);
    QCOMPARE(h.groups.size(), size_t(4));
    // The group pairs are kept in file order as (target, group).
    QCOMPARE(h.groups[0], (std::pair<std::int16_t, std::int16_t>(1, 3)));
    QCOMPARE(back->cols(), 4);
    QCOMPARE(back->text(0, 3), QStringLiteral("Groups # 3"));
    QVERIFY(back->byGroups());
    QCOMPARE(back->text(1, 3), QStringLiteral("Edge"));
}

void tst_program_file_format::pauseRowsAreMergedAfterReading()
{
    const QByteArray file = "\"Target\",2\r\n\"Groups\",\"0\"\r\n\"Seconds\",2\r\n"
                            "\"Pause\"\r\n\"Pause\"\r\n\"Foe\"\r\n\"\"\r\n";
    ProgramHeader h;
    auto g = readProgramFile(file, h, nullptr);
    QVERIFY(g);
    // Reading turns on row-restricted merging so that pause rows show as one cell.
    QCOMPARE(g->mergeCells(), ProgramGrid::MergeMode::RestrictRows);
    QVERIFY(g->rowMerged(1));
    QVERIFY(!g->rowMerged(2));
    int a = 0, b = 0;
    // Both cells of row 1 hold Pause, so the run ends at column 2; row 2 holds Foe and is not
    // merged.
    QVERIFY(g->mergedRun(1, 1, &a, &b));
    QCOMPARE(b, 2);
    for (int c = 1; c <= 2; ++c) {
        QCOMPARE(g->backColor(1, c), gridcolor::Black);
        QCOMPARE(g->foreColor(1, c), gridcolor::White);
        QCOMPARE(g->alignment(1, c), gridalign::CenterCenter);
    }
    QCOMPARE(g->backColor(2, 1), gridcolor::Foe);
}

void tst_program_file_format::readingRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("cells");   // row 1, columns 1..2

    // Fields are read as one stream in which commas and line breaks both separate, so the seconds
    // value and the first cells may share a line.
    QTest::newRow("line breaks are not significant")
        << QByteArray("\"Target\",2,\"Groups\",\"0\"\r\n\"Seconds\"\r\n1,\"Down\",\"Edge\"")
        << QStringList{"Down", "Edge"};
    // A bare LF ends a line, and blanks around a number are dropped.
    QTest::newRow("bare LF lines, blanks around numbers")
        << QByteArray("\"Target\", 2 \n\"Groups\",0\n\"Seconds\",1\n\"Foe\"\n\"\"\n")
        << QStringList{"Foe", ""};
    QTest::newRow("unquoted texts, comma inside quotes")
        << QByteArray("Target,2\r\nGroups,\"0\"\r\nSeconds,1\r\nFriend\r\n\"a,b\"\r\n")
        << QStringList{"Friend", "a,b"};
    // Only the exact words get a colour: "friend", and "Down" with a trailing space, stay plain
    // texts.
    QTest::newRow("words compared exactly")
        << QByteArray("\"Target\",2\r\n\"Groups\",\"0\"\r\n\"Seconds\",1\r\n\"friend\"\r\n\"Down \"\r\n")
        << QStringList{"friend", "Down "};
    // 2.5 rounds to 2 targets and 0.5 rounds to 0 seconds, so no cell is stored and row 1 stays
    // empty.
    QTest::newRow("fraction rounds half to even")
        << QByteArray("\"Target\",2.5\r\n\"Groups\",\"0\"\r\n\"Seconds\",0.5\r\n")
        << QStringList{"", ""};
}

void tst_program_file_format::readingRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, cells);
    ProgramHeader h;
    QString problem;
    auto g = readProgramFile(file, h, &problem);
    QVERIFY2(g, qPrintable(problem));
    QCOMPARE(h.numTargets, 2);
    for (int c = 1; c <= 2; ++c) {
        QCOMPARE(g->text(1, c), cells[c - 1]);
        // Texts that are not one of the four words keep the grid's back colour.
        if (cells[c - 1] != QStringLiteral("Friend") && cells[c - 1] != QStringLiteral("Foe") &&
            cells[c - 1] != QStringLiteral("Edge") && cells[c - 1] != QStringLiteral("Down"))
            QCOMPARE(g->backColor(1, c), g->gridBackColor());
    }
}

void tst_program_file_format::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem");

    // A well-formed header for 2 targets and 2 seconds, so 4 cell lines are due after it.
    const QByteArray head = "\"Target\",2\r\n\"Groups\",\"0\"\r\n\"Seconds\",2\r\n";
    QTest::newRow("empty file") << QByteArray() << "ends early";
    QTest::newRow("ends in the header") << QByteArray("\"Target\",2\r\n\"Groups\"") << "ends early";
    // Only three of the four cells are present, so reading stops early.
    QTest::newRow("ends in the cells") << head + "\"Foe\"\r\n\"\"\r\n\"Down\"\r\n" << "ends early";
    QTest::newRow("text for a number") << QByteArray("\"Target\",\"eight\"\r\n") << "\"eight\"";
    QTest::newRow("number with garbage") << QByteArray("\"Target\",8x\r\n") << "\"8x\"";
    // A number has to fit in a signed 16-bit value.
    QTest::newRow("number beyond 16 bits") << QByteArray("\"Target\",40000\r\n") << "40000";
    QTest::newRow("201 targets") << QByteArray("\"Target\",201\r\n\"Groups\",\"0\"\r\n\"Seconds\",1\r\n") << "201 targets";
    QTest::newRow("negative targets") << QByteArray("\"Target\",-1\r\n\"Groups\",\"0\"\r\n\"Seconds\",1\r\n") << "-1 targets";
    QTest::newRow("201 groups") << QByteArray("\"Target\",1\r\n\"Groups\",201\r\n1,1\r\n\"Seconds\",1\r\n") << "201 groups";
    // The problem names the line number of the group line that is at fault.
    QTest::newRow("group line target 201")
        << QByteArray("\"Target\",2\r\n\"Groups\",2\r\n1,1\r\n201,2\r\n\"Seconds\",0\r\n") << "line 4 names target 201";
    QTest::newRow("group line target -1")
        << QByteArray("\"Target\",1\r\n\"Groups\",2\r\n-1,1\r\n\"Seconds\",0\r\n") << "target -1";
    // 32766 seconds is one more than the longest accepted length, 32765.
    QTest::newRow("length 32766") << QByteArray("\"Target\",0\r\n\"Groups\",\"0\"\r\n\"Seconds\",32766\r\n") << "32766 seconds";
    // No text between quotes can hold a quote, so such a cell could not be
    // stored again as it reads.
    QTest::newRow("unquoted cell with a quote") << head + "Friend\r\nab\"c\r\n\"\"\r\n\"\"\r\n"
                                                << "line 5: the cell text ab\"c holds a double quote";
    QTest::newRow("length -1") << QByteArray("\"Target\",0\r\n\"Groups\",\"0\"\r\n\"Seconds\",-1\r\n") << "-1 seconds";
}

void tst_program_file_format::refusedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    ProgramHeader h;
    // The header is given a value that no file here sets, to show that a refused read leaves it as
    // it was.
    h.numTargets = 77;
    QString why;
    QVERIFY(!readProgramFile(file, h, &why));
    QVERIFY2(why.contains(problem), qPrintable(why));
    QCOMPARE(h.numTargets, 77);   // nothing taken over
}

void tst_program_file_format::oddCellsReadBackAfterASave()
{
    // Texts a file written elsewhere may hold: each reads back as it was read.
    const QByteArray file = "\"Target\",6\r\n\"Groups\",\"0\"\r\n\"Seconds\",1\r\n"
                            "\"a,b\"\r\n\" pad \"\r\n  bare text \r\n\"two\r\nlines\"\r\n\"cut\"after\r\n\"\xE9\"\r\n";
    // Unquoted text is trimmed. Quoted text is kept as it is, with its commas, spaces and line
    // breaks. Anything after a closing quote is dropped, and a byte above 127 reads as its Latin-1
    // character.
    const QStringList cells{"a,b", " pad ", "bare text", "two\r\nlines", "cut", QStringLiteral("\u00E9")};
    ProgramHeader h;
    QString problem;
    auto first = readProgramFile(file, h, &problem);
    QVERIFY2(first, qPrintable(problem));
    // Saving what was read and reading it again gives the same texts.
    auto again = readProgramFile(programFileBytes(*first, 6, noGroups), h, &problem);
    QVERIFY2(again, qPrintable(problem));
    for (int c = 1; c <= 6; ++c) {
        QCOMPARE(first->text(1, c), cells[c - 1]);
        QCOMPARE(again->text(1, c), cells[c - 1]);
    }
}

void tst_program_file_format::headerCountIsTheGridsColumnCount()
{
    // A grid of 3 target columns while the settings say 8 (and the other
    // way round): the header and the cell lines follow the grid.
    ProgramGrid g;
    SetupGrid(g, 1, false, 3, 0);
    // 8 is passed, yet the header says 3 and one row of three cells follows, so there are three
    // header lines and three cell lines.
    const QByteArray bytes = programFileBytes(g, 8, noGroups);
    QVERIFY(bytes.startsWith("\"Target\",3\r\n"));
    QCOMPARE(bytes.count("\r\n"), 3 + 3);

    ProgramHeader h;
    auto back = readProgramFile(bytes, h, nullptr);
    QVERIFY(back);
    QCOMPARE(back->cols(), 4);
}

void tst_program_file_format::groupsGridWithoutColumns()
{
    ProgramGrid g;
    // Group mode with 0 groups leaves no target columns.
    SetupGrid(g, 3, true, 5, 0);
    const QByteArray bytes = programFileBytes(g, 5, noGroups);
    // Such a grid is saved as 0 targets, with no groups and no cells, and that file reads back.
    QCOMPARE(bytes, QByteArray("\"Target\",0\r\n\"Groups\",\"0\"\r\n\"Seconds\",3\r\n"));
    ProgramHeader h;
    QVERIFY(readProgramFile(bytes, h, nullptr));
}

QTEST_MAIN(tst_program_file_format)
#include "tst_program_file_format.moc"
