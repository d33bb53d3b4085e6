#pragma once
// Selecting and editing cells of the program grid with the mouse and the
// Delete key, without any window: the presses arrive in grid coordinates and
// the dialogs they open are reached through callbacks.
//
// A selected cell is "marked": its background is the grid's selection
// colour, and a cell counts as marked exactly when it has that colour.
// SelectedRow[c] is the row of column c's one selected cell (0 = none).
#include "base/range_vocabulary.h"

#include <array>
#include <cstdint>
#include <functional>

class QString;

namespace qvn {

class ProgramGrid;

using SelectedRows = TargetTable<std::int16_t>;

bool isMarked(const ProgramGrid& grid, int r, int c);
// Sets a cell's background from its text: the word colours, black for
// "Pause", the grid background for any other text.
void restoreColour(ProgramGrid& grid, int r, int c);

// Forgets every selected cell: a cell still marked gets its colour back
// (a cell an edit has recoloured keeps its colour). The current cell ends
// where it was.
void clearSelection(ProgramGrid& grid, SelectedRows& selected);

struct PressContext {
    ProgramGrid& grid;
    SelectedRows& selected;
    bool& cellsSelected;        // set at the first plain left press on an action cell
    bool leftClickIF = false;
    bool rightClickIF = false;
    std::function<void()> showFaceTime;   // modal; returns when it closed
    std::function<void()> showPopup;      // the grid's context menu; modal
};

// A press on the grid. button: 1 left, 2 right, 4 middle; shift: 1 Shift,
// 2 Ctrl, 4 Alt; (mouseRow, mouseCol) the cell under the pointer. A left
// press has already made the pressed cell current (a press in the seconds
// column its row).
void gridMouseDown(PressContext& p, int button, int shift, int mouseRow, int mouseCol);

// The Delete key: the current cell moves to column 1; a pause row there is
// emptied (merging switched off for the whole grid); every selected cell is
// emptied and forgotten. True when a cell's text changed.
bool deleteKey(ProgramGrid& grid, SelectedRows& selected);

// Insert Pause on the current row. `askOverwrite` is asked once when an
// action cell of the row holds text; false from it leaves the row alone.
// True when a cell's text changed.
bool insertPause(ProgramGrid& grid, const std::function<bool()>& askOverwrite);

} // namespace qvn
