#pragma once
// The transmitter code file: the open program as the hand-held transmitter's
// list of action codes, one quoted upper-case hexadecimal item per line (CR LF):
//
//   "F3" c   target/group c shows Friend     "F2" c   Foe
//   "F1" c   edge-on                         "F0" c   down
//   "FE" k   the k-th pause                  "FD" n   advance n seconds
//
// Only changes are written: a cell writes its code when its text differs from
// the cell above (row 1 is compared with the header row), and a jump in time
// since the last row that wrote anything is written as "FD". Every grid row
// is written, the last second included.
//
// Used by the transmitter send: write the open program's file
// (WriteProgramCodes), then read it back from programCodeFilePath().
#include <QByteArray>
#include <QString>

namespace qvn {

class ByteWriter;
class ProgramGrid;

// The codes of a grid over its action columns (the grid's column count minus 1).
QByteArray programCodeBytes(const ProgramGrid& grid);
void writeProgramCodes(ByteWriter& out, const ProgramGrid& grid);

// The folder of the code file: TMP when set, else TMPDIR, else the system
// temporary folder.
QString programCodeFolder();
// programCodeFolder() + "/temp.kd40".
QString programCodeFilePath();

// Writes the codes of `grid` to `path` through a new temporary file in the
// same folder and a rename over `path`, so a link planted under the fixed
// name is replaced, never followed. False with a reason in `error` when the
// file could not be written (the old file then stays as it was).
bool writeProgramCodeFile(const ProgramGrid& grid, const QString& path, QString* error = nullptr);

} // namespace qvn
