#include "links/serial/port_search.h"

#include "links/core_context.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"

namespace qvn {

PortProbe kdxProbe()
{
    return {QByteArrayLiteral("?\r\n"), QByteArrayLiteral("VER"), ProbeLimit, {}};
}

PortProbe radioProbe()
{
    return {QByteArrayLiteral("+++"), QByteArrayLiteral("OK"), ReplyLimit, QByteArrayLiteral("ATCN\r\n")};
}

bool probeAnswered(const QByteArray& received, const PortProbe& probe)
{
    return received.size() >= probe.expected.size() && received.startsWith(probe.expected);
}

void ScanComPorts(CoreContext& ctx)
{
    PortSearchState& state = ctx.portSearch();
    SerialPort& port = ctx.sharedPort();
    for (int i = 1; i <= PortCount; ++i)
        state.ComPortAvailable[static_cast<size_t>(i)] = true;
    port.close();
    port.setSettings(serialSettingsFor(SerialPortRole::Shared));
    for (int i = 1; i <= PortCount; ++i) {
        port.close();
        port.setCommPort(i);
        if (port.open())
            port.close();
        else
            state.ComPortAvailable[static_cast<size_t>(i)] = false;
    }
}

namespace {

// Tries the probe on every available port; returns the last port that answered, or 0.
int findPort(CoreContext& ctx, const PortProbe& probe)
{
    const std::int16_t noted = ctx.settings.ComPort;
    SerialPort& port = ctx.sharedPort();
    int found = 0;
    for (int i = 1; i <= PortCount; ++i) {
        if (!ctx.portSearch().ComPortAvailable[static_cast<size_t>(i)])
            continue;
        ctx.settings.ComPort = static_cast<std::int16_t>(i);
        // A port that the scan could open but that fails now has shown its
        // message; nothing is written to it and the search goes on.
        if (!OpenComPort(ctx))
            continue;
        pauseFor(ctx.clock(), PortPause);
        // Both buffers are emptied before the probe goes out, so that an
        // answer quicker than a flush after the write is not thrown away.
        port.emptyBuffers();
        port.write(probe.message);
        const Deadline deadline(port.clock(), probe.limit);
        const auto got = collectBytes(port, static_cast<int>(probe.expected.size()), deadline);
        if (got && probeAnswered(*got, probe)) {
            found = i;
            if (!probe.afterFind.isEmpty()) {
                port.write(probe.afterFind);
                // Closing empties the send buffer: let "ATCN" reach the modem first.
                port.drain();
            }
        }
        CloseComPort(ctx);
    }
    ctx.settings.ComPort = noted;
    return found;
}

} // namespace

void FindKDXPort(CoreContext& ctx)
{
    if (const int p = findPort(ctx, kdxProbe()))
        ctx.portSearch().KDXPort = static_cast<std::int16_t>(p);
}

void FindRadioPort(CoreContext& ctx)
{
    if (const int p = findPort(ctx, radioProbe()))
        ctx.portSearch().RadioPort = static_cast<std::int16_t>(p);
}

} // namespace qvn
