#pragma once
// The Face Time step: writes an action word into every selected cell for a
// number of seconds, carrying the column's previous action down to it first
// and optionally following it one second later with a second word.
#include "model/program/grid_editing.h"

#include <QString>

namespace qvn {

class ProgramGrid;

// action1, action2: "Friend", "Foe", "Edge", "Down" or "" (none chosen).
// durationText: the typed duration; its leading number counts (fractions
// round half to even; no number counts as 0). Works on the grid's own rows:
// the last row is second rows() - 2. A "Pause" cell met while writing ends
// the whole step, leaving what was written.
// Returns true when the program was changed (FileChanged must become True):
// always once a selected column was processed.
bool applyFaceTime(ProgramGrid& grid, const SelectedRows& selected, const QString& action1,
                   const QString& action2, const QString& durationText);

} // namespace qvn
