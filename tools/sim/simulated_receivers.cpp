/*
 * Answers the six-byte receiver messages for a set of simulated receivers, each keyed by serial
 * number and holding a byte value per parameter code. respond() takes the receivers' own lock and
 * routes each message by its first byte. A serial-number query looks for the receiver with a given
 * target number. Any other first byte is a parameter read or write, addressed by the packed-BCD
 * serial in bytes 2-4. The rule table gives factory values, highest values and read-only codes;
 * faults in a message are added to the caller's error list and get no reply.
 */
#include "sim/simulated_receivers.h"
#include "sim/sim_text.h"

#include <array>

namespace qvn::sim {

namespace {

constexpr quint8 SerialQuery = 0xF4;
constexpr quint8 AskValue = 0xED;

// A write above highest is refused, and readOnly refuses every write.
struct ParameterRule {
    int code;
    int factoryValue;
    int highest;      // choices and the channel have fewer codes than a byte
    bool readOnly;
};

// Hit Sense 10 of 20, Hit Mode "Die", one hit, Normal, dies to Down, High
// speed, no data port, 12.6 V, no groups, version 1.2, channel 0.
constexpr std::array<ParameterRule, 15> Rules{{
    {1, 10, 255, false},
    {2, 2, 2, false},
    {3, 1, 255, false},
    {4, 0, 2, false},
    {5, 0, 3, false},
    {SimulatedReceivers::TargetNumberCode, 0, 255, false},
    {7, 0, 1, false},
    {9, 0, 3, false},
    {10, 126, 255, true},
    {11, 0, 255, false},
    {12, 0, 255, false},
    {13, 0, 255, false},
    {14, 0, 255, false},
    {16, 0x12, 255, true},
    {SimulatedReceivers::ChannelCode, 0, 6, false},
}};

// Linear search of the table. It returns nullptr for a code with no rule, which parameterMessage
// reports as an error.
const ParameterRule* ruleFor(int code)
{
    for (const auto& r : Rules)
        if (r.code == code)
            return &r;
    return nullptr;
}

quint8 byteAt(const QByteArray& b, int i) { return static_cast<quint8>(b.at(i)); }

} // namespace

// Reads six decimal digits, high nibble first: 12 34 56 gives 123456, and any nibble above 9 gives
// nullopt. The array must hold at least three bytes.
std::optional<int> serialFromBcd(const QByteArray& threeBytes)
{
    int serial = 0;
    for (int i = 0; i < 3; ++i) {
        const quint8 b = byteAt(threeBytes, i);
        if ((b >> 4) > 9 || (b & 0x0F) > 9)
            return std::nullopt;
        serial = serial * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    return serial;
}

// The inverse of serialFromBcd, filled from the last byte: 123456 gives 12 34 56. Only the low six
// digits are kept.
QByteArray bcdFromSerial(int serial)
{
    QByteArray out(3, '\0');
    for (int i = 2; i >= 0; --i) {
        const int pair = serial % 100;
        serial /= 100;
        out[i] = static_cast<char>(((pair / 10) << 4) | (pair % 10));
    }
    return out;
}

std::map<int, int> SimulatedReceivers::defaults(int targetNumber)
{
    std::map<int, int> values;
    for (const auto& r : Rules)
        values[r.code] = r.factoryValue;
    // The target number is cut to a byte, so 300 is stored as 44.
    values[TargetNumberCode] = targetNumber & 0xFF;
    return values;
}

void SimulatedReceivers::add(int serial, int targetNumber)
{
    std::lock_guard lock(m_mutex);
    // Adding a serial that already exists resets all of its parameters to factory values.
    m_receivers[serial] = defaults(targetNumber);
}

bool SimulatedReceivers::has(int serial) const
{
    std::lock_guard lock(m_mutex);
    return m_receivers.count(serial) > 0;
}

void SimulatedReceivers::setParameter(int serial, int code, int value)
{
    std::lock_guard lock(m_mutex);
    // A write to an unknown receiver creates it with target number 0. The value is cut to a byte
    // but not checked against the rules, so read-only and unknown codes can be set too.
    if (!m_receivers.count(serial))
        m_receivers[serial] = defaults(0);
    m_receivers[serial][code] = value & 0xFF;
}

std::optional<int> SimulatedReceivers::parameter(int serial, int code) const
{
    std::lock_guard lock(m_mutex);
    const auto receiver = m_receivers.find(serial);
    if (receiver == m_receivers.end())
        return std::nullopt;
    const auto it = receiver->second.find(code);
    if (it == receiver->second.end())
        return std::nullopt;
    return it->second;
}

void SimulatedReceivers::setSilent(int serial, int code, bool silent)
{
    std::lock_guard lock(m_mutex);
    // Silence affects only reads of that code; writes and serial-number queries are still handled.
    if (silent)
        m_silent[serial].insert(code);
    else
        m_silent[serial].erase(code);
}

void SimulatedReceivers::setReplyDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(m_mutex);
    m_delay = delay;
}

DeviceReply SimulatedReceivers::respond(const QByteArray& message, QStringList& errors)
{
    std::lock_guard lock(m_mutex);
    // A message of any other length is neither answered nor reported.
    if (message.size() != 6)
        return {};
    return byteAt(message, 0) == SerialQuery ? query(message, errors) : parameterMessage(message, errors);
}

DeviceReply SimulatedReceivers::query(const QByteArray& message, QStringList& errors) const
{
    const quint8 target = byteAt(message, 1);
    // Non-zero padding is reported, but the query is still answered.
    if (message.mid(2) != QByteArray(4, '\0'))
        errors << QStringLiteral("serial-number query %1: bytes 3-6 are not 00").arg(hexOf(message));
    // The first receiver found with that target number answers with F4, the target, its BCD serial
    // and 00. If there is none, there is no reply and no error.
    for (const auto& [serial, params] : m_receivers) {
        const auto it = params.find(TargetNumberCode);
        if (it != params.end() && it->second == target)
            return {QByteArray(1, char(SerialQuery)) + char(target) + bcdFromSerial(serial) + '\0', m_delay};
    }
    return {};
}

DeviceReply SimulatedReceivers::parameterMessage(const QByteArray& message, QStringList& errors)
{
    const std::optional<int> serial = serialFromBcd(message.mid(1, 3));
    if (!serial) {
        errors << QStringLiteral("receiver message %1: serial number not in packed BCD").arg(hexOf(message));
        return {};
    }
    const auto receiver = m_receivers.find(*serial);
    if (receiver == m_receivers.end())
        return {};   // no receiver of that number on the range
    const int code = byteAt(message, 4);
    const int value = byteAt(message, 5);
    const ParameterRule* rule = ruleFor(code);
    if (!rule) {
        errors << QStringLiteral("receiver message %1: no parameter %2").arg(hexOf(message)).arg(code);
        return {};
    }
    // 0xED in the value byte always means a read, so that value can never be written, even under a
    // rule whose highest is 255.
    if (value == AskValue) {
        if (m_silent.count(*serial) && m_silent.at(*serial).count(code))
            return {};
        // The reply moves the code ahead of the serial: the message [t, s1, s2, s3, code, ED] is
        // answered with [t, code, s1, s2, s3, value].
        const QByteArray reply = QByteArray(1, message.at(0)) + char(code) + message.mid(1, 3)
                                 + char(receiver->second[code]);
        return {reply, m_delay};
    }
    if (rule->readOnly) {
        errors << QStringLiteral("receiver message %1: parameter %2 is read-only").arg(hexOf(message)).arg(code);
        return {};
    }
    // For example, the channel code allows 0 to 6, so a write of 7 is reported and nothing
    // changes.
    if (value > rule->highest) {
        errors << QStringLiteral("receiver message %1: parameter %2 has no value %3")
                      .arg(hexOf(message))
                      .arg(code)
                      .arg(value);
        return {};
    }
    // An accepted write is stored without a reply.
    receiver->second[code] = value;
    return {};
}

} // namespace qvn::sim
