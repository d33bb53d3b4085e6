#pragma once
// The USB radio modem on a pseudo-terminal, paced as its 9600 baud line.
//
// In data mode it passes whole messages to the simulated targets and
// receivers (two-byte target messages, six-byte receiver messages) and sends
// back their replies. A byte that starts no message is dropped; so is a
// message whose rest does not follow within 100 ms.
//
// "+++" outside a message enters command mode, answered "OK" CR. There it
// takes AT command lines ended by CR (a LF after the CR is ignored): "ATHP"
// answers the channel digit and CR, "ATHPn" selects channel n (0-6), "ATWR"
// stores the channel, "ATCN" returns to data mode; each is answered "OK" CR,
// anything else "ERROR" CR. Nothing reaches the targets in command mode.
//
// Whatever the modem cannot take (dropped bytes, cut-off messages, unknown
// commands, data bytes in command mode) is recorded as a protocol error; what
// the targets cannot take is recorded by the targets (SimulatedTargets).
#include "sim/pty_device.h"
#include "sim/simulated_targets.h"

#include <QStringList>

#include <memory>

namespace qvn::sim {

// The modem's own answers in command mode; the targets' replies have their
// own faults (ReplyFault).
struct ModemBehaviour {
    bool silent = false;                     // answers nothing in command mode
    std::chrono::milliseconds late{0};       // every answer starts this much later
    int shortBy = 0;                         // every answer loses this many bytes at its end
    QByteArray okAnswer = QByteArrayLiteral("OK\r");
    QByteArray channelAnswer;                // answer to "ATHP"; empty: the channel digit and CR
};

class RadioModemSim : public PtyDevice {
public:
    RadioModemSim();                                    // with a range of its own
    explicit RadioModemSim(SimulatedTargets& targets);  // shared, e.g. with the Wi-Fi module
    ~RadioModemSim() override;

    SimulatedTargets& targets() { return *m_targets; }

    void setBehaviour(const ModemBehaviour& b);

    bool inCommandMode() const;
    int channel() const;         // in use
    int storedChannel() const;   // kept by "ATWR"

    // Messages passed to the targets, with the time their last byte arrived.
    std::vector<TimedText> messages() const;
    // Bytes dropped in data mode.
    std::vector<TimedByte> droppedBytes() const;
    // Command lines taken in command mode, without CR (and "+++").
    std::vector<TimedText> commandLines() const;
    bool waitForMessages(int count, std::chrono::milliseconds limit) const;

    // protocolErrors(): what arrived that the modem cannot take, one text per fault.
    void clearLogs() override;   // also messages, dropped bytes, command lines and errors

protected:
    void onByte(std::uint8_t byte) override;

private:
    void dataByte(std::uint8_t byte);
    void drop(const QByteArray& bytes);
    void commandByte(std::uint8_t byte);
    void command(const QByteArray& line);
    void answer(const QByteArray& bytes);

    std::unique_ptr<SimulatedTargets> m_ownTargets;
    SimulatedTargets* m_targets;
    ModemBehaviour m_b;
    bool m_commandMode = false;
    int m_channel = 0;
    int m_storedChannel = 0;
    QByteArray m_message;          // a message being taken
    Clock::time_point m_messageLastByte{};
    QByteArray m_pluses;           // "+" outside a message, maybe "+++"
    QByteArray m_line;             // command mode
    bool m_afterCr = false;
    QByteArray m_dropRun;          // dropped bytes since the last message, for one error text
    std::vector<TimedText> m_messages;
    std::vector<TimedByte> m_dropped;
    std::vector<TimedText> m_commandLines;
};

} // namespace qvn::sim
