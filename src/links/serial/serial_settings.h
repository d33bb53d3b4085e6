#pragma once
// The line settings of every serial port the program opens. All of them run
// at 9600 baud, 8 data bits, no parity, 1 stop bit, without flow control;
// they differ in the modem lines and in whether the buffers are emptied right
// after opening.
namespace qvn {

struct SerialLineSettings {
    int baudRate = 9600;
    int dataBits = 8;
    bool parity = false;     // no parity
    int stopBits = 1;
    bool flowControl = false;
    bool rtsDtr = false;                 // state of RTS and DTR after opening
    bool emptyBuffersAfterOpen = true;   // receive and send buffer
};

// One row per port object of the program.
enum class SerialPortRole {
    Shared,        // the shared port (transfers, port search, hit scores, radio channel)
    RangeRunning,  // the Range Running window's own port
    LiveMode,      // the Live Mode window's own port
    KDSetup,       // the KD Setup window's own port
};

constexpr SerialLineSettings serialSettingsFor(SerialPortRole role)
{
    SerialLineSettings s;
    if (role == SerialPortRole::KDSetup) {
        s.rtsDtr = true;
        s.emptyBuffersAfterOpen = false;
    }
    return s;
}

} // namespace qvn
