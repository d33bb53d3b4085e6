#pragma once
// A range window's own serial port (Range Running, Live Mode), opened for the
// USB radio or the RKL500 interface on ComPort.
#include "links/serial/serial_settings.h"

namespace qvn {

class CoreContext;
class SerialPort;

// The shared port may still hold the same device after a Send, a Download or
// a hit-score download: it lets go of it first, so the window's port does not
// fail as "in use". With the RKL500 interface the port carries its strings
// only, so the USB radio stays off until the program ends (the settings file
// keeps its value). On failure the operator has seen the port's message.
bool openRangeWindowPort(CoreContext& ctx, SerialPort& port, SerialPortRole role);

} // namespace qvn
