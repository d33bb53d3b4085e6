#pragma once
// The shared serial port's procedures and the exchange rule every serial wait
// follows: write the whole message at once, empty the receive buffer, then
// collect bytes one by one until the expected count has arrived or the time
// limit has passed. Waits block on the port for the remaining time (no busy
// loop) on a monotonic clock, and process no window events.
#include "base/deadline.h"
#include "links/serial/serial_settings.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace qvn {

class CoreContext;
class SerialPort;

// Time limits of the shared port's waits; a KD receiver's reply is awaited
// as long on any link.
constexpr std::chrono::milliseconds ReplyLimit{1000};
constexpr std::chrono::milliseconds ProbeLimit{100};
constexpr std::chrono::milliseconds PortPause{100};

// Opens the shared port on ComPort with the shared port's settings and empties
// both buffers. On failure shows "Comm Port n in use or invalid" and leaves the
// port as it was. The result tells callers whether the port opened; the
// operator has seen the reason when it did not.
bool OpenComPort(CoreContext& ctx);

// Empties both buffers and closes the port; nothing when it is closed.
void closePort(SerialPort& port);
// The same for the shared port.
void CloseComPort(CoreContext& ctx);

// Opens a window's own port (Range Running, Live Mode, KD Setup) on ComPort
// with the settings of its row; on failure shows the same message as
// OpenComPort and returns false.
bool openOwnPort(CoreContext& ctx, SerialPort& port, SerialPortRole role);

// Opens the shared port when it is closed, then pauses 0.1 s. True when the
// port is open afterwards.
bool ensureSharedPortOpen(CoreContext& ctx);

// The message shown for a port that cannot be opened.
QString commPortMessage(int portNumber);

// Collects bytes until `count` have arrived (the bytes) or the deadline has
// passed (nothing). Does not empty the receive buffer itself.
std::optional<QByteArray> collectBytes(SerialPort& port, int count, const Deadline& deadline);

// Empties the receive buffer and collects `count` bytes within 1.0 s; on
// success `reply` receives them, on time-out it keeps its value.
void ReadComChars(CoreContext& ctx, const QString& count, QByteArray& reply);

// Blocks for the given time without processing window events.
void pauseFor(Clock& clock, std::chrono::milliseconds duration);

} // namespace qvn
