/*
 * Opens a range window's own port: it closes the shared port if it holds the same ComPort, turns
 * the USB radio off for RKL500 targets, then opens.
 */
#include "links/targets/range_window_port.h"

#include "links/core_context.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"

namespace qvn {

bool openRangeWindowPort(CoreContext& ctx, SerialPort& port, SerialPortRole role)
{
    Settings& s = ctx.settings;
    SerialPort& shared = ctx.sharedPort();
    if (shared.isOpen() && shared.commPort() == s.ComPort)
        CloseComPort(ctx);
    if (s.TargetRKL500)
        s.RadioUSB = false;
    return openOwnPort(ctx, port, role);
}

} // namespace qvn
