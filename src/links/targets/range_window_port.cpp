#include "range/range_window_port.h"

#include "app/core_context.h"
#include "link/serial_exchange.h"
#include "link/serial_port.h"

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
