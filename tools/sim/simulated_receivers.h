#pragma once
// The KD-Series receivers of the simulated range: each has a six-digit serial
// number and its numbered parameters, starting from the values a receiver
// leaves the factory with. A receiver answers the serial-number query for its
// target number (parameter 6) and parameter reads, after a short delay as the
// radio round trip takes; writes are stored without an answer. Any parameter
// can be made silent. Messages a receiver would not accept (an unused or
// read-only parameter, a choice code it does not have, a serial number that
// is not packed BCD) are recorded as protocol errors.
#include <QByteArray>
#include <QStringList>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace qvn::sim {

// What a simulated device sends back for one message, and when.
struct DeviceReply {
    QByteArray bytes;                       // empty: no answer
    std::chrono::milliseconds delay{0};     // after the message's last byte arrived
};

class SimulatedReceivers {
public:
    static constexpr int TargetNumberCode = 6;
    static constexpr int ChannelCode = 19;

    // A receiver with every parameter at its default and the target number.
    void add(int serial, int targetNumber);
    bool has(int serial) const;
    void setParameter(int serial, int code, int value);   // adds the receiver if needed
    std::optional<int> parameter(int serial, int code) const;
    // The receiver takes writes of the parameter but never answers its reads.
    void setSilent(int serial, int code, bool silent = true);

    // Default 50 ms: later than the program's emptying of its receive buffer
    // right after a request, as with the real radio.
    void setReplyDelay(std::chrono::milliseconds delay);

    // One whole 0xF4 or 0xF6 message; protocol errors are appended to `errors`.
    DeviceReply respond(const QByteArray& message, QStringList& errors);

    // The parameters a receiver has, with their defaults.
    static std::map<int, int> defaults(int targetNumber);

private:
    DeviceReply query(const QByteArray& message, QStringList& errors) const;
    DeviceReply parameterMessage(const QByteArray& message, QStringList& errors);

    mutable std::mutex m_mutex;
    std::map<int, std::map<int, int>> m_receivers;   // serial -> code -> value
    std::map<int, std::set<int>> m_silent;           // serial -> codes
    std::chrono::milliseconds m_delay{50};
};

// Packed BCD: 1875 <-> 0x00 0x18 0x75; nullopt when a digit is not 0-9.
std::optional<int> serialFromBcd(const QByteArray& threeBytes);
QByteArray bcdFromSerial(int serial);

} // namespace qvn::sim
