#pragma once
// A started program whose Wi-Fi boxes point at a simulated module on
// 127.0.0.1 (the stored "EthernetIP" and "EthernetPort" fill them at start-up).
#include "links/wifi/wifi_link.h"
#include "links/wifi/wifi_socket.h"
#include "sim/wifi_module_sim.h"
#include "support/test_context.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/wifi/frm_ethernet_setup.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

namespace qvn::test {

struct WifiFixture {
    sim::SimulatedTargets targets;
    sim::WifiModuleSim module{targets};
    std::unique_ptr<TestContext> t;

    bool greeting;   // connect() waits for the greeting to be logged

    explicit WifiFixture(bool greets = true) : greeting(greets)
    {
        module.setGreeting(greeting);
        const bool started = module.start();
        Q_ASSERT(started);
        const QByteArray cfg = "[Settings]\r\nWiFi-Radio=True\r\nEthernetIP=127.0.0.1\r\nEthernetPort="
                               + QByteArray::number(module.port()) + "\r\n";
        t = std::make_unique<TestContext>(cfg);
        t->start();
    }

    AppContext& ctx() { return t->ctx(); }
    ScriptedPrompts& prompts() { return t->prompts(); }
    Form1& form1() { return ctx().form1(); }
    int state() { return form1().sock->State(); }
    frmEthernetSetup& window() { return ctx().ethernetSetup(); }
    QString log() { return window().txtbxEthernetData->text(); }

    // Connects through the link operation and waits for the greeting (when
    // the module sends one) to have arrived.
    bool connect()
    {
        frmEthernetSetup::EthernetConnect(ctx());
        if (state() != SockState::Connected)
            return false;
        if (!module.waitForConnections(1, std::chrono::seconds(2)))
            return false;
        // Until the greeting is in, a reply could arrive merged with it.
        return !greeting || QTest::qWaitFor([this] { return log().startsWith(QStringLiteral("*VRD_CONN*\r\n")); });
    }
};

} // namespace qvn::test
