#pragma once
// A test context whose serial ports are scripted and whose waits run on a
// manual clock: exchanges with one-second limits finish in microseconds.
#include "support/scripted_serial_port.h"
#include "support/test_context.h"

#include <memory>

namespace qvn::test {

struct ScriptedContext {
    ManualClock clock;
    TestContext t;
    ScriptedSerialPort* shared = nullptr;

    explicit ScriptedContext(const std::optional<QByteArray>& cfg = std::nullopt) : t(cfg)
    {
        t.ctx().setClock(clock);
        t.ctx().serialPortFactory = [this] { return std::make_unique<ScriptedSerialPort>(clock); };
        shared = static_cast<ScriptedSerialPort*>(&t.ctx().sharedPort());
    }
    AppContext& ctx() { return t.ctx(); }
};

} // namespace qvn::test
