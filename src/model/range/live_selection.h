#pragma once
// The Live Mode window's selection, one pair per target: the tag (what a
// pop-up command acts on) and the look (the icon framed in the highlight
// colour when selected). The two are not always alike: a row selection sets
// the tags only. The click rules of both click interfaces live here; the
// window applies the looks to its icons and opens the pop-up menu when told
// to.
#include <Qt>
#include <vector>

namespace qvn {

struct ClickInterface {
    bool left = false;    // LeftClickIF
    bool right = false;   // RightClickIF
};

class LiveSelection {
public:
    // Targets 1..numTargets, none selected.
    void reset(int numTargets);
    int numTargets() const { return int(m_tags.size()) - 1; }

    bool tag(int target) const;
    bool look(int target) const;

    // A mouse button pressed on icon `target`: the target is selected (alone,
    // unless Ctrl alone is held). True when the pop-up menu opens: a plain
    // left click in the left-click interface, a right click in either.
    bool iconMouseDown(int target, Qt::MouseButton button, Qt::KeyboardModifiers shift, ClickInterface ci);
    // A mouse button pressed on the label of row `row` (`cols` targets a
    // row): with the interface's button, the row's targets are tagged alone,
    // their looks unchanged, and the menu opens (true); with any other
    // button nothing changes (false).
    bool rowMouseDown(int row, int cols, Qt::MouseButton button, ClickInterface ci);

    // The target takes neither tag nor look.
    void deselect(int target);

private:
    bool inRange(int target) const { return target >= 1 && target < int(m_tags.size()); }
    void clearAll();

    std::vector<bool> m_tags;    // index 1..numTargets
    std::vector<bool> m_looks;
};

} // namespace qvn
