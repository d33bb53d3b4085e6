#pragma once
// A test context whose serial ports are scripted and whose waits run on a
// manual clock: exchanges with one-second limits finish in microseconds.
#include "links/core_context.h"
#include "links/targets/target_carriers.h"
#include "links/wifi/wifi_link.h"
#include "support/scripted_prompts.h"
#include "support/scripted_serial_port.h"
#include "support/test_context.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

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

// The program's core without windows, on one scripted port and a manual
// clock, with the target links over that port. A test sets the settings it
// needs, then calls openLinks().
struct ScriptedCoreContext {
    ManualClock clock;
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    CoreContext ctx{prompts, dir.path()};
    ScriptedSerialPort port{clock};
    std::optional<TargetLinks> links;

    ScriptedCoreContext() { ctx.setClock(clock); }

    // Opens the port (unless `portOpen` is false), calls `onWifiNotConnected`
    // for each Wi-Fi not-connected report, and makes the links.
    void openLinks(bool portOpen, std::function<void()> onWifiNotConnected)
    {
        if (portOpen)
            port.open();
        prompts.onMessage = [report = std::move(onWifiNotConnected)](const MessageRequest& m) {
            if (m.text == WifiNotConnectedText)
                report();
        };
        links.emplace(ctx, port);
    }
};

} // namespace qvn::test
