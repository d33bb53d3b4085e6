#pragma once
// The texts of a simulator's records (lines, messages), without their times.
#include "sim/pty_device.h"

#include <QByteArray>
#include <QList>

#include <vector>

namespace qvn::test {

inline QList<QByteArray> texts(const std::vector<sim::TimedText>& records)
{
    QList<QByteArray> out;
    for (const auto& r : records)
        out << r.text;
    return out;
}

} // namespace qvn::test
