#pragma once
// The range windows close only by their own buttons and the close box. A
// dialog closes on Escape by default, so Escape typed in a box would end a
// run or the operator's work in the window; these windows take the key and
// do nothing with it.
#include <QKeyEvent>

namespace qvn {

// True when the key was Escape, which is then taken; any other key is left
// to the dialog.
inline bool swallowEscape(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Cancel))
        return false;
    event->accept();
    return true;
}

} // namespace qvn
