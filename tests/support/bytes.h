#pragma once
// Byte strings written as lists of numbers: bytes({0xF3, 1, 0xFD, 3}).
#include <QByteArray>
#include <initializer_list>

namespace qvn::test {

inline QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(static_cast<char>(b));
    return out;
}

} // namespace qvn::test
