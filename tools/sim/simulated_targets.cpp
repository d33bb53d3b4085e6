/*
 * Routes each whole message either to the receivers (the six-byte 0xF4/0xF6 messages) or handles
 * it as a two-byte target command, and collects every protocol error in one shared list. Targets
 * live in arrays of 201 indexed by address, so index 0 is unused and a hit count of -1 marks a
 * target that does not answer. One mutex guards the targets' arrays, delay and error list, while
 * the receivers are called before that mutex is taken and their errors are merged in afterwards.
 */
#include "sim/simulated_targets.h"
#include "sim/sim_text.h"

#include <utility>

namespace qvn::sim {

namespace {
constexpr quint8 AllTargets = 0xE7;
constexpr quint8 HitCountAnswer = 0xEA;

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

DeviceReply SimulatedTargets::respond(const QByteArray& message)
{
    // A message whose size differs from the length its first byte calls for is dropped with no
    // answer and no error; unknown codes have length 0, so they always land here.
    if (message.isEmpty() || message.size() != messageLength(byteAt(message, 0)))
        return {};
    const quint8 code = byteAt(message, 0);
    // m_mutex is taken only after the receivers have answered, so this object's lock is never held
    // during their call.
    if (message.size() == 6) {
        QStringList errors;
        DeviceReply reply = m_receivers.respond(message, errors);
        std::lock_guard lock(m_mutex);
        m_errors += errors;
        return reply;
    }
    std::lock_guard lock(m_mutex);
    const quint8 address = byteAt(message, 1);
    const bool forAll = address == AllTargets;
    // A bad address is only recorded; the switch below still runs, so a state or clear aimed at it
    // changes nothing.
    if (!forAll && !isTarget(address))
        m_errors << QStringLiteral("target message %1: no target has address %2").arg(hexOf(message)).arg(address);
    switch (code) {
    case 0xFA:
        if (forAll)
            m_errors << QStringLiteral("target message %1: a hit count is asked of one target").arg(hexOf(message));
        return isTarget(address) ? hitCountReply(address) : DeviceReply{};
    case 0xFB:
        if (!forAll)
            m_errors << QStringLiteral("target message %1: hit counts are cleared for all targets").arg(hexOf(message));
        // Only counts of 0 or more are cleared, so a silent target stays silent; a clear sent to a
        // single target resets just that one.
        for (int t = 1; t <= 200; ++t)
            if ((forAll || address == t) && m_hits[t] >= 0)
                m_hits[t] = 0;
        return {};
    default:   // a state
        // 0xE7 also writes the unused index 0, which state() never reads.
        if (forAll)
            m_states.fill(code);
        else if (isTarget(address))
            m_states[address] = code;
        return {};
    }
}

// Called from respond() with m_mutex held. A count of 5 with no fault gives 0xEA 0x05 after
// m_delay (10 ms by default); shortReply plus trailingByte gives 0xEA 0x00.
DeviceReply SimulatedTargets::hitCountReply(int target) const
{
    if (m_hits[target] < 0)
        return {};
    const ReplyFault& fault = m_faults[target];
    QByteArray bytes;
    bytes.append(static_cast<char>(fault.wrongFirstByte ? HitCountAnswer + 1 : HitCountAnswer));
    if (!fault.shortReply)
        bytes.append(static_cast<char>(m_hits[target]));
    if (fault.trailingByte)
        bytes.append('\0');
    return {bytes, m_delay + fault.late};
}

void SimulatedTargets::setHitCount(int target, int count)
{
    std::lock_guard lock(m_mutex);
    // The count is masked to one byte (300 becomes 44); being 0 or more, it also makes a silent
    // target answer again.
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

void SimulatedTargets::setReplyFault(int target, const ReplyFault& fault)
{
    std::lock_guard lock(m_mutex);
    if (isTarget(target))
        m_faults[target] = fault;
}

void SimulatedTargets::setReplyDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(m_mutex);
    m_delay = delay;
}

QStringList SimulatedTargets::protocolErrors() const
{
    std::lock_guard lock(m_mutex);
    return m_errors;
}

QStringList SimulatedTargets::takeProtocolErrors()
{
    std::lock_guard lock(m_mutex);
    // Reads and empties the list under one lock, so no error can arrive between the two steps.
    return std::exchange(m_errors, {});
}

} // namespace qvn::sim
