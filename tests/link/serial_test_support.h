#pragma once
// Helpers of the serial tests: a context whose COM ports lead to simulators.
#include "app/app_context.h"
#include "link/serial_port.h"
#include "sim/pty_device.h"
#include "support/test_context.h"

#include <QElapsedTimer>

namespace qvn::test {

inline void plugIn(TestContext& t, int comPort, const sim::PtyDevice& device)
{
    t.ctx().ports.set(comPort, device.devicePath());
}

// A COM port with no device behind it.
inline void leaveEmpty(TestContext& t, int comPort)
{
    t.ctx().ports.set(comPort, QStringLiteral("/nonexistent/qvn-tty%1").arg(comPort));
}

inline qint64 msSince(const QElapsedTimer& timer)
{
    return timer.elapsed();
}

} // namespace qvn::test
