/*
 * Opens and closes the shared port and the windows' own ports, showing the same message on
 * failure. It also collects replies byte by byte against a deadline. collectBytes is the common
 * wait. ReadComChars wraps it for the shared port with the reply limit and a fresh receive buffer.
 * The pauses block on the context's clock.
 */
#include "links/serial/serial_exchange.h"

#include "base/number_text.h"
#include "base/prompts.h"
#include "links/core_context.h"
#include "links/serial/serial_port.h"

#include <algorithm>

namespace qvn {

QString commPortMessage(int portNumber)
{
    return QStringLiteral("Comm Port ") + QString::number(portNumber) + QStringLiteral(" in use or invalid");
}

bool OpenComPort(CoreContext& ctx)
{
    SerialPort& port = ctx.sharedPort();
    // Returns false without changing the port's number or settings.
    if (port.isOpen()) {
        // An open port stays on the number it was opened with.
        ctx.prompts().message(commPortMessage(ctx.settings.ComPort), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    port.setCommPort(ctx.settings.ComPort);
    port.setSettings(serialSettingsFor(SerialPortRole::Shared));
    if (!port.open()) {
        ctx.prompts().message(commPortMessage(ctx.settings.ComPort), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    // Emptied right after opening, so that bytes left from before are not read as a reply.
    port.emptyBuffers();
    return true;
}

bool openOwnPort(CoreContext& ctx, SerialPort& port, SerialPortRole role)
{
    const SerialLineSettings settings = serialSettingsFor(role);
    // An own port that is already open falls through to the failure message and false.
    if (!port.isOpen()) {
        port.setCommPort(ctx.settings.ComPort);
        port.setSettings(settings);
        if (port.open()) {
            // Only roles whose settings ask for it have their buffers emptied here.
            if (settings.emptyBuffersAfterOpen) {
                port.emptyBuffers();
            }
            return true;
        }
    }
    ctx.prompts().message(commPortMessage(ctx.settings.ComPort), MsgButtons::OK, MsgIcon::Critical);
    return false;
}

void closePort(SerialPort& port)
{
    if (!port.isOpen())
        return;
    // Bytes not yet sent are dropped here, so a caller that needs them out drains first, as the
    // port search does.
    port.emptyBuffers();
    port.close();
}

void CloseComPort(CoreContext& ctx)
{
    closePort(ctx.sharedPort());
}

bool ensureSharedPortOpen(CoreContext& ctx)
{
    if (ctx.sharedPort().isOpen())
        return true;
    const bool opened = OpenComPort(ctx);
    // The pause is taken even when the open failed.
    pauseFor(ctx.clock(), PortPause);
    return opened;
}

std::optional<QByteArray> collectBytes(SerialPort& port, int count, const Deadline& deadline)
{
    QByteArray got;
    // The reservation is capped so that a large count does not allocate it all up front.
    got.reserve(std::min(count, 4096));
    while (got.size() < count) {
        // Checked before every byte: once the limit has passed, the bytes gathered so far are
        // thrown away. A count of 0 returns an empty array at once.
        if (deadline.expired())
            return std::nullopt;
        if (const auto b = port.readByte()) {
            got.append(static_cast<char>(*b));
            continue;
        }
        // The result is not needed, because the loop reads again and rechecks the deadline.
        port.waitForBytes(deadline);
    }
    return got;
}

void ReadComChars(CoreContext& ctx, const QString& count, QByteArray& reply)
{
    SerialPort& port = ctx.sharedPort();
    // The count text's leading number is rounded half to even and clamped at 0: "2.5" gives 2 and
    // "-3" gives 0.
    const int n = static_cast<int>(std::max<std::int64_t>(0, roundHalfEven(leadingNumber(count))));
    const Deadline deadline(port.clock(), ReplyLimit);
    // The receive buffer is emptied after the deadline starts, so anything that arrived before
    // this call is discarded.
    port.emptyReceiveBuffer();
    if (const auto got = collectBytes(port, n, deadline))
        reply = *got;
}

void pauseFor(Clock& clock, std::chrono::milliseconds duration)
{
    clock.sleepFor(duration);
}

} // namespace qvn
