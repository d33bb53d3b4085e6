#pragma once
// The simulated range behind the radio modem and the Wi-Fi module: targets with
// a state and a hit count, and the KD-Series receivers with their parameters.
// The carriers hand it each whole message (without the Wi-Fi frame's leading
// 0x00) and send back what it answers, after the reply's delay. Safe to use
// from the simulators' threads and the test's.
//
// Messages the equipment would not accept (an address no target has, a clear
// that is not for all targets, the receivers' own list) are recorded as
// protocol errors; the message is otherwise handled as the targets would.
#include "sim/simulated_receivers.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <chrono>
#include <mutex>
#include <optional>

namespace qvn::sim {

// How a target spoils its replies to hit-count requests.
struct ReplyFault {
    std::chrono::milliseconds late{0};   // added to the reply's delay
    bool wrongFirstByte = false;         // 0xEB instead of 0xEA
    bool shortReply = false;             // 0xEA alone
    bool trailingByte = false;           // one byte more after the count
};

class SimulatedTargets {
public:
    // Length of the message that starts with this command byte: 2 for the
    // target commands (0xF0..0xF3, 0xFA, 0xFB), 6 for receiver messages
    // (0xF4, 0xF6), 0 for any other byte.
    static int messageLength(quint8 code);

    // The answer to one whole message:
    //  - 0xF0..0xF3, t: target t (all for 0xE7) takes the state; no answer.
    //  - 0xFA, t: 0xEA and the hit count, from an answering target.
    //  - 0xFB, 0xE7: every count becomes 0; no answer.
    //  - 0xF4, t, 0, 0, 0, 0: the receiver whose target number is t answers
    //    0xF4, t, its serial number as three packed-BCD bytes, 0x00.
    //  - 0xF6, serial (3 BCD bytes), code, 0xED: the receiver answers
    //    0xF6, code, the serial bytes, the parameter's value.
    //  - 0xF6, serial, code, value: the receiver stores the value; no answer.
    DeviceReply respond(const QByteArray& message);

    // Targets 1..200. A target answers hit-count requests once it has a
    // count; setSilent() takes its count away again.
    void setHitCount(int target, int count);
    void setSilent(int target);
    std::optional<int> hitCount(int target) const;
    // The last state command code the target received, 0 for none.
    quint8 state(int target) const;
    void setReplyFault(int target, const ReplyFault& fault);
    // Delay of every hit-count reply (default 10 ms, the radio's round trip).
    void setReplyDelay(std::chrono::milliseconds delay);

    SimulatedReceivers& receivers() { return m_receivers; }
    const SimulatedReceivers& receivers() const { return m_receivers; }
    void addReceiver(int serial, int targetNumber) { m_receivers.add(serial, targetNumber); }
    void setParameter(int serial, int code, int value) { m_receivers.setParameter(serial, code, value); }
    std::optional<int> parameter(int serial, int code) const { return m_receivers.parameter(serial, code); }
    static constexpr int TargetNumberCode = SimulatedReceivers::TargetNumberCode;

    QStringList protocolErrors() const;
    QStringList takeProtocolErrors();   // and forgets them

private:
    DeviceReply hitCountReply(int target) const;

    mutable std::mutex m_mutex;
    std::array<int, 201> m_hits = filledHits();        // -1: silent
    std::array<quint8, 201> m_states{};
    std::array<ReplyFault, 201> m_faults{};
    std::chrono::milliseconds m_delay{10};
    QStringList m_errors;
    SimulatedReceivers m_receivers;

    static std::array<int, 201> filledHits()
    {
        std::array<int, 201> a{};
        a.fill(-1);
        return a;
    }
};

} // namespace qvn::sim
