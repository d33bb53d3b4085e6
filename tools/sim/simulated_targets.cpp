#include "sim/simulated_targets.h"

namespace qvn::sim {

namespace {
constexpr quint8 AllTargets = 0xE7;
constexpr quint8 AskValue = 0xED;

bool isTarget(int t) { return t >= 1 && t <= 200; }
quint8 byteAt(const QByteArray& b, int i) { return static_cast<quint8>(b.at(i)); }
} // namespace

int SimulatedTargets::messageLength(quint8 code)
{
    switch (code) {
    case 0xF0: case 0xF1: case 0xF2: case 0xF3: case 0xFA: case 0xFB: return 2;
    case 0xF4: case 0xF6: return 6;
    default: return 0;
    }
}

int SimulatedTargets::serialFromBcd(const QByteArray& bytes, int at)
{
    int serial = 0;
    for (int i = 0; i < 3; ++i) {
        const quint8 b = byteAt(bytes, at + i);
        serial = serial * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    return serial;
}

QByteArray SimulatedTargets::bcdFromSerial(int serial)
{
    QByteArray out(3, '\0');
    for (int i = 2; i >= 0; --i) {
        const int pair = serial % 100;
        serial /= 100;
        out[i] = static_cast<char>(((pair / 10) << 4) | (pair % 10));
    }
    return out;
}

QByteArray SimulatedTargets::answer(const QByteArray& message)
{
    if (message.isEmpty() || message.size() != messageLength(byteAt(message, 0)))
        return {};
    std::lock_guard lock(m_mutex);
    const quint8 code = byteAt(message, 0);
    const quint8 address = byteAt(message, 1);
    switch (code) {
    case 0xF0: case 0xF1: case 0xF2: case 0xF3:
        if (address == AllTargets)
            m_states.fill(code);
        else if (isTarget(address))
            m_states[address] = code;
        return {};
    case 0xFA:
        if (isTarget(address) && m_hits[address] >= 0)
            return QByteArray{"\xEA"} + static_cast<char>(m_hits[address]);
        return {};
    case 0xFB:
        for (int t = 1; t <= 200; ++t)
            if ((address == AllTargets || address == t) && m_hits[t] >= 0)
                m_hits[t] = 0;
        return {};
    case 0xF4:
        for (const auto& [serial, params] : m_receivers) {
            const auto it = params.find(TargetNumberCode);
            if (it != params.end() && it->second == address)
                return QByteArray{"\xF4"} + static_cast<char>(address) + bcdFromSerial(serial) + '\0';
        }
        return {};
    case 0xF6: {
        const int serial = serialFromBcd(message, 1);
        const auto receiver = m_receivers.find(serial);
        if (receiver == m_receivers.end())
            return {};
        const quint8 parameterCode = byteAt(message, 4);
        const quint8 value = byteAt(message, 5);
        if (value != AskValue) {
            receiver->second[parameterCode] = value;
            return {};
        }
        const auto it = receiver->second.find(parameterCode);
        const int stored = it == receiver->second.end() ? 0 : it->second;
        return QByteArray{"\xF6"} + static_cast<char>(parameterCode) + message.mid(1, 3)
               + static_cast<char>(stored);
    }
    default:
        return {};
    }
}

void SimulatedTargets::setHitCount(int target, int count)
{
    std::lock_guard lock(m_mutex);
    if (isTarget(target))
        m_hits[target] = count & 0xFF;
}

void SimulatedTargets::setSilent(int target)
{
    std::lock_guard lock(m_mutex);
    if (isTarget(target))
        m_hits[target] = -1;
}

std::optional<int> SimulatedTargets::hitCount(int target) const
{
    std::lock_guard lock(m_mutex);
    if (!isTarget(target) || m_hits[target] < 0)
        return std::nullopt;
    return m_hits[target];
}

quint8 SimulatedTargets::state(int target) const
{
    std::lock_guard lock(m_mutex);
    return isTarget(target) ? m_states[target] : 0;
}

void SimulatedTargets::addReceiver(int serial, int targetNumber)
{
    std::lock_guard lock(m_mutex);
    m_receivers[serial][TargetNumberCode] = targetNumber;
}

void SimulatedTargets::setParameter(int serial, int code, int value)
{
    std::lock_guard lock(m_mutex);
    m_receivers[serial][code] = value & 0xFF;
}

std::optional<int> SimulatedTargets::parameter(int serial, int code) const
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

} // namespace qvn::sim
