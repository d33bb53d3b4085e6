#pragma once
// The radio channel sequence on the shared serial port: the port is switched
// to the radio's COM port for the sequence and given back afterwards, and
// each tick does its step of the schedule (radio_channel_schedule.h) with the
// modem's AT commands or the KD40 receiver's parameter-19 messages. The
// waits process no window events.
#include "model/receiver/kd40_channel.h"
#include "model/receiver/radio_channel_schedule.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace qvn {

class CoreContext;

// The radio setup window's boxes, read at every tick.
struct RadioInputs {
    RadioKind radio = RadioKind::Kd40;
    RadioOperation operation = RadioOperation::Program;
    QString channelText;
};

// How a sequence went, for the operator once it has ended.
enum class RadioOutcome {
    Done,              // the commands went out; a read showed its channel
    PortFailed,        // the port did not open (the operator has seen why)
    NoReceiverLink,    // KD40: neither the USB radio nor the RKL500 is set up
    NoAnswer,          // a read got no complete answer within 1.0 s
    NoChannelInAnswer, // a read's answer names no channel 0 to 6
};

// The message for an outcome; nothing for Done and for PortFailed.
std::optional<QString> radioOutcomeMessage(RadioOutcome outcome);

// A channel box text as a channel: "0" to "6" only.
std::optional<int> channelFromText(const QString& channelText);

class RadioChannelSequence {
public:
    explicit RadioChannelSequence(CoreContext& ctx) : m_ctx(ctx) {}

    // Closes the shared port, switches ComPort to the number of `portText`,
    // opens the port there (a failure shows the port message), pauses 0.1 s
    // and empties both buffers. The USB radio modem is then put into command
    // mode; for the KD40 radio the serial number is taken. Returns the
    // progress value to count down from: 30, or 1 when the port did not
    // open, so that the next tick ends the sequence.
    int start(const QString& portText, RadioKind radio, const QString& serialText);

    // The tick whose progress value at its start is `value`. Returns the
    // channel read at this tick, if any.
    std::optional<int> tick(int value, const RadioInputs& inputs);

    // Closes the shared port and gives ComPort back its value from before
    // start(). Runs once; later calls do nothing.
    void finish();
    bool finished() const { return m_finished; }

    RadioOutcome outcome() const { return m_outcome; }
    const SerialPairs& serial() const { return m_serial; }

private:
    void programModem(const QString& channelText);
    std::optional<int> queryModem();
    void requestReceiver(const RadioInputs& inputs);
    std::optional<int> collectReceiverReply();

    CoreContext& m_ctx;
    bool m_started = false;
    bool m_finished = false;
    bool m_portOpen = false;
    bool m_receiverAsked = false;
    std::int16_t m_savedComPort = 0;   // SavedComPort
    SerialPairs m_serial;              // SNHigh, SNMid, SNLow
    RadioOutcome m_outcome = RadioOutcome::Done;
};

} // namespace qvn
