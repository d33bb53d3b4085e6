/*
 * Keeps two flag vectors indexed directly by target number, with slot 0 unused, and applies the
 * click rules to them. reset must run first: until then both vectors are empty, so every target
 * reads as out of range and icon clicks and deselect do nothing.
 */
#include "model/range/live_selection.h"

#include <algorithm>

namespace qvn {

namespace {

// Ctrl alone; the keypad flag that some keyboards add does not count as a key.
bool ctrlAlone(Qt::KeyboardModifiers shift)
{
    return (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

void LiveSelection::reset(int numTargets)
{
    // One extra slot so target n is index n; a negative count gives size 1, which means no
    // targets.
    const std::size_t size = std::size_t(std::max(numTargets, 0)) + 1;
    m_tags.assign(size, false);
    m_looks.assign(size, false);
}

bool LiveSelection::tag(int target) const
{
    return inRange(target) && m_tags[std::size_t(target)];
}

bool LiveSelection::look(int target) const
{
    return inRange(target) && m_looks[std::size_t(target)];
}

void LiveSelection::clearAll()
{
    std::fill(m_tags.begin(), m_tags.end(), false);
    std::fill(m_looks.begin(), m_looks.end(), false);
}

bool LiveSelection::iconMouseDown(int target, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                  ClickInterface ci)
{
    if (!inRange(target))
        return false;
    const bool ctrl = ctrlAlone(shift);
    if (!ctrl)
        clearAll();
    // A click never toggles a selected target off.
    m_tags[std::size_t(target)] = true;
    m_looks[std::size_t(target)] = true;
    // With Ctrl held, a left click in the left-click interface still selects the target but opens
    // no menu.
    if (button == Qt::LeftButton)
        return ci.left && !ctrl;
    if (button == Qt::RightButton)
        return ci.left || ci.right;
    return false;
}

bool LiveSelection::rowMouseDown(int row, int cols, Qt::MouseButton button, ClickInterface ci)
{
    const bool matches = (button == Qt::RightButton && ci.right) || (button == Qt::LeftButton && ci.left);
    // A button that does not match the interface returns before clearAll, so the existing
    // selection survives.
    if (!matches || row < 1 || cols < 1)
        return false;
    clearAll();
    // Row 2 with 5 columns tags targets 6..10; with only 8 targets, last is clipped to 8.
    const long first = long(row - 1) * cols + 1;
    const long last = std::min<long>(long(row) * cols, numTargets());
    for (long t = first; t <= last; ++t)
        m_tags[std::size_t(t)] = true;
    return true;
}

void LiveSelection::deselect(int target)
{
    if (!inRange(target))
        return;
    m_tags[std::size_t(target)] = false;
    m_looks[std::size_t(target)] = false;
}

} // namespace qvn
