/*
 * Builds the shared serial port, the port search state and the Wi-Fi link lazily, each on first
 * use, and then keeps reusing it. The Wi-Fi link reads the clock through a callback each time, so
 * a later setClock still reaches it.
 */
#include "links/core_context.h"

#include "base/clock.h"
#include "links/serial/device_serial_port.h"
#include "links/serial/port_search.h"
#include "links/wifi/wifi_link.h"

namespace qvn {

CoreContext::CoreContext(Prompts& prompts, QString programDir)
    : m_prompts(prompts), m_programDir(std::move(programDir)), m_clock(&steadyClock())
{
}

CoreContext::~CoreContext() = default;

SerialPort& CoreContext::sharedPort()
{
    if (!m_sharedPort)
        m_sharedPort = newSerialPort();
    return *m_sharedPort;
}

std::unique_ptr<SerialPort> CoreContext::newSerialPort()
{
    if (serialPortFactory)
        return serialPortFactory();
    // The device port is given the clock current at creation.
    return std::make_unique<DeviceSerialPort>(ports, clock());
}

PortSearchState& CoreContext::portSearch()
{
    if (!m_portSearch)
        m_portSearch = std::make_unique<PortSearchState>();
    return *m_portSearch;
}

WifiLink& CoreContext::wifi()
{
    if (!m_wifi)
        m_wifi = std::make_unique<WifiLink>(m_prompts, [this]() -> Clock& { return clock(); });
    return *m_wifi;
}

} // namespace qvn
