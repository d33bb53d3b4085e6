#pragma once
// The Live Mode tests' clicks on the range picture, and runs of target
// numbers to compare with.
#include <QList>
#include <QMetaType>
#include <Qt>

namespace qvn::test {

// A mouse press on a target's icon or on a row label.
struct Click {
    bool row = false;   // a row label instead of an icon
    int index = 0;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers shift = Qt::NoModifier;
};

// The numbers from `from` to `to`, both included.
inline QList<int> span(int from, int to)
{
    QList<int> out;
    for (int t = from; t <= to; ++t)
        out << t;
    return out;
}

} // namespace qvn::test

Q_DECLARE_METATYPE(QList<qvn::test::Click>)
