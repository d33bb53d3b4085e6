#pragma once
// The simulated range behind the radio modem and the Wi-Fi module: targets with
// a state and a hit count, and KD-Series receivers with their parameters, found
// by serial number (or by their target number, parameter 6). The simulators
// hand it each message (without the Wi-Fi frame's leading 0x00) and send back
// what it answers. Safe to use from the simulators' threads and the test's.
#include <QByteArray>
#include <array>
#include <map>
#include <mutex>
#include <optional>

namespace qvn::sim {

class SimulatedTargets {
public:
    // Length of the message that starts with this command byte: 2 for the
    // target commands (0xF0..0xF3, 0xFA, 0xFB), 6 for receiver messages
    // (0xF4, 0xF6), 0 for any other byte.
    static int messageLength(quint8 code);

    // The answer to one whole message; empty when the device stays silent.
    //  - 0xF0..0xF3, t: target t (all for 0xE7) takes the state; no answer.
    //  - 0xFA, t: 0xEA and the hit count, from an answering target.
    //  - 0xFB, 0xE7: every count becomes 0; no answer.
    //  - 0xF4, t, 0, 0, 0, 0: the receiver whose target number is t answers
    //    0xF4, t, its serial number as three packed-BCD bytes, 0x00.
    //  - 0xF6, serial (3 BCD bytes), code, 0xED: the receiver answers
    //    0xF6, code, the serial bytes, the parameter's value.
    //  - 0xF6, serial, code, value: the receiver stores the value; no answer.
    QByteArray answer(const QByteArray& message);

    // Targets 1..200. A target answers hit-count requests once it has a count.
    void setHitCount(int target, int count);
    void setSilent(int target);
    std::optional<int> hitCount(int target) const;
    // The last state command code the target received, 0 for none.
    quint8 state(int target) const;

    // Receivers by serial number (0..999999).
    void addReceiver(int serial, int targetNumber);
    void setParameter(int serial, int code, int value);
    std::optional<int> parameter(int serial, int code) const;

    static constexpr int TargetNumberCode = 6;

private:
    static int serialFromBcd(const QByteArray& bytes, int at);
    static QByteArray bcdFromSerial(int serial);

    mutable std::mutex m_mutex;
    std::array<int, 201> m_hits = filledHits();        // -1: silent
    std::array<quint8, 201> m_states{};
    std::map<int, std::map<int, int>> m_receivers;     // serial -> code -> value

    static std::array<int, 201> filledHits()
    {
        std::array<int, 201> a{};
        a.fill(-1);
        return a;
    }
};

} // namespace qvn::sim
