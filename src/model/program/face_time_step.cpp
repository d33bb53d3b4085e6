/*
 * Writes the Face Time step for each column with a selected row. First the empty cells above that
 * row take the column's nearest word, then the first word fills the duration's rows, then the
 * second word, if chosen, fills the row after. All writes share one update batch, and each run is
 * reported with markChanged.
 */
#include "model/program/face_time_step.h"

#include "base/number_text.h"
#include "files/settings.h"
#include "model/program/program_grid.h"

#include <algorithm>

namespace qvn {

bool applyFaceTime(ProgramGrid& grid, const SelectedRows& selected, const QString& action1,
                   const QString& action2, const QString& durationText)
{
    if (action1.isEmpty())
        return false;
    // Row 0 is the header and row 1 is second 0, so the last second sits in row rows() - 1.
    const int programLength = grid.rows() - 2;
    const int lastRow = programLength + 1;
    const int n = std::min(grid.cols() - 1, MaxTargets);
    const double t = leadingNumber(durationText);
    const std::uint32_t id1 = grid.internText(action1);
    const std::uint32_t color1 = ProgramGrid::wordColor(action1);
    const std::uint32_t id2 = grid.internText(action2);
    const std::uint32_t color2 = ProgramGrid::wordColor(action2);

    ProgramGrid::UpdateBatch batch(grid);
    bool changed = false;
    for (int c = 1; c <= n; ++c) {
        const int s = selected[size_t(c)];
        if (s < 1 || s > lastRow)
            continue;
        grid.row = s;
        grid.col = c;
        int duration;
        // Example: 5 rows give programLength 3. With s = 2 and t = 3.5, 5.5 is not below 5, so
        // duration becomes 5 - 2 = 3 and rows 2 to 4 are written up to the last row.
        if (s + t < programLength + 2) {
            // A rounded value below the 16-bit range counts as no duration.
            const std::int64_t d = roundHalfEven(t);
            duration = d < -32768 ? 0 : int(d);
        } else {
            duration = programLength + 2 - s;
        }

        // Carry the column's previous action down to the selected row.
        if (s > 1) {
            int r = s - 1;
            // Skips empty cells upward to the nearest word; a pause found there stops the
            // carrying.
            while (r >= 1 && grid.textId(r, c) == wordid::Empty)
                --r;
            if (r >= 1 && grid.textId(r, c) != wordid::Pause) {
                const std::uint32_t id = grid.textId(r, c);
                const std::uint32_t color = ProgramGrid::wordColor(grid.textOf(id));
                for (int k = r + 1; k < s; ++k)
                    grid.putWord(k, c, id, color);
                if (r + 1 < s)
                    grid.markChanged(r + 1, c, s - 1, c);
            }
        }

        // The step.
        int cur = s;
        for (int j = 1; j <= duration; ++j) {
            // A pause ends the whole step, not just this column: later columns stay untouched, yet
            // the step still reports a change.
            if (grid.textId(cur, c) == wordid::Pause) {
                grid.markChanged(s, c, cur, c);
                return true;
            }
            grid.setRowMerged(cur, false);
            grid.putWord(cur, c, id1, color1);
            // cur stays on the last written row, so the follow-up lands one row below it.
            if (j != duration)
                ++cur;
        }
        if (duration >= 1)
            grid.markChanged(s, c, cur, c);
        grid.row = cur;

        // The follow-up, one row further down.
        if (cur <= programLength && !action2.isEmpty()) {
            if (grid.textId(cur + 1, c) == wordid::Pause)
                return true;
            ++cur;
            grid.row = cur;
            grid.setRowMerged(cur, false);
            grid.putWord(cur, c, id2, color2);
            grid.markChanged(cur, c, cur, c);
        }
        changed = true;
    }
    return changed;
}

} // namespace qvn
