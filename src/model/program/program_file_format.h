#pragma once
// The program file (.qvn): text lines ending in CR LF, items separated by
// commas, texts between double quotes, numbers in plain decimal.
//
//   "Target",<targets>
//   "Groups","0"                 a program by targets (the 0 is a quoted text)
//   "Groups",<groups>            a program by groups, followed by one line
//   <i>,<group of target i>      for each target i = 1..targets
//   "Seconds",<length>
//   "<text>"                     length x columns lines: the action cells of
//                                seconds 0..length-1, target by target
//
// The last grid row (second <length>) is not stored.
#include "files/settings.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qvn {

class ByteWriter;
class ProgramGrid;

// What a program file sets besides the grid.
struct ProgramHeader {
    std::int16_t numTargets = 0;
    std::int16_t numGroups = 0;
    bool useGroups = false;
    std::vector<std::pair<std::int16_t, std::int16_t>> groups;   // (target i, group g)
    std::int16_t programLength = 0;
};

// The file's bytes for a grid. The grid's own form (targets or groups) and
// column count decide the header: the count written is the grid's column
// count minus 1, and exactly those columns are written. A program by groups
// lists groupNum(i) for targets 1..numTargets (limited to 0..200). A program
// by groups without any group column is written as a program by targets with
// no target column, the only form a reader takes back with no cells.
QByteArray programFileBytes(const ProgramGrid& grid, int numTargets,
                            const TargetTable<std::int16_t>& groupNum);
// The same bytes into a writer.
void writeProgramFile(ByteWriter& out, const ProgramGrid& grid, int numTargets,
                      const TargetTable<std::int16_t>& groupNum);

// Whether an action cell of the grid's last row (second <length>), which the
// file does not store, holds any text.
bool lastRowHoldsAction(const ProgramGrid& grid);

// Reads a whole program file. On success returns a new grid laid out and
// filled (pause rows merged, word colours set) and fills `header`; on any
// problem returns nothing and describes the problem in `problem`: a file that
// ends early, a text where a number belongs, a number outside 16 bits, more
// than 200 targets or groups (or fewer than 0), a group line naming a target
// outside 0..200, a length outside 0..32765, a cell text holding a double
// quote (only an unquoted item can, and no file can store it again).
std::unique_ptr<ProgramGrid> readProgramFile(const QByteArray& bytes, ProgramHeader& header,
                                             QString* problem);

} // namespace qvn
