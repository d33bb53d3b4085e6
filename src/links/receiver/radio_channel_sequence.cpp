#include "links/receiver/radio_channel_sequence.h"

#include "base/number_text.h"
#include "links/core_context.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"
#include "links/targets/radio_target_link.h"
#include "model/receiver/radio_command_mode.h"

namespace qvn {

std::optional<QString> radioOutcomeMessage(RadioOutcome outcome)
{
    switch (outcome) {
    case RadioOutcome::Done:
    case RadioOutcome::PortFailed:
        return std::nullopt;
    case RadioOutcome::NoReceiverLink:
        return QStringLiteral("Nothing was sent: the KD40 radio is reached through the USB Radio or the RKL500, "
                              "and neither is set up.");
    case RadioOutcome::NoAnswer:
        return QStringLiteral("The radio did not answer: the channel was not read.");
    case RadioOutcome::NoChannelInAnswer:
        return QStringLiteral("The radio's answer names no channel from 0 to 6: the channel was not read.");
    }
    return std::nullopt;
}

std::optional<int> channelFromText(const QString& channelText)
{
    if (channelText.size() != 1)
        return std::nullopt;
    return channelFromModemAnswer(channelText.toLatin1());
}

int RadioChannelSequence::start(const QString& portText, RadioKind radio, const QString& serialText)
{
    m_started = true;
    CloseComPort(m_ctx);
    m_savedComPort = m_ctx.settings.ComPort;
    // A text that is no port number opens nothing and is reported as such.
    m_ctx.settings.ComPort = toInt16(leadingNumber(portText)).value_or(0);
    m_portOpen = OpenComPort(m_ctx);
    pauseFor(m_ctx.clock(), PortPause);

    SerialPort& port = m_ctx.sharedPort();
    port.emptyBuffers();
    if (radio == RadioKind::Usb) {
        if (m_portOpen)
            port.write(enterCommandMode());
    } else {
        m_serial = kd40SerialPairs(serialText);
    }
    if (!m_portOpen) {
        m_outcome = RadioOutcome::PortFailed;
        return 1;
    }
    return RadioSequenceSteps;
}

std::optional<int> RadioChannelSequence::tick(int value, const RadioInputs& inputs)
{
    // Nothing is written to a port that failed to open, and nothing waited for.
    if (!m_started || m_finished || !m_portOpen)
        return std::nullopt;
    switch (radioStepAt(inputs.radio, inputs.operation, value)) {
    case RadioStep::None:
        return std::nullopt;
    case RadioStep::ProgramModem:
        programModem(inputs.channelText);
        return std::nullopt;
    case RadioStep::DiscardModemAnswers: {
        SerialPort& port = m_ctx.sharedPort();
        port.emptyBuffers();
        return std::nullopt;
    }
    case RadioStep::QueryModem:
        return queryModem();
    case RadioStep::RequestReceiver:
        requestReceiver(inputs);
        return std::nullopt;
    case RadioStep::CollectReceiverReply:
        return collectReceiverReply();
    }
    return std::nullopt;
}

void RadioChannelSequence::programModem(const QString& channelText)
{
    SerialPort& port = m_ctx.sharedPort();
    port.emptyBuffers();
    port.write(setChannelCommand(channelText));
    port.write(storeCommand());
    port.write(leaveCommandMode());
}

std::optional<int> RadioChannelSequence::queryModem()
{
    SerialPort& port = m_ctx.sharedPort();
    // Emptied just before the query, never after it: a quick answer counts,
    // and the "OK" to "+++" is gone.
    port.emptyBuffers();
    port.write(queryChannelCommand());
    const auto answer = collectBytes(port, 2, Deadline(port.clock(), ReplyLimit));
    port.write(leaveCommandMode());
    if (!answer) {
        m_outcome = RadioOutcome::NoAnswer;
        return std::nullopt;
    }
    const auto channel = channelFromModemAnswer(*answer);
    m_outcome = channel ? RadioOutcome::Done : RadioOutcome::NoChannelInAnswer;
    return channel;
}

void RadioChannelSequence::requestReceiver(const RadioInputs& inputs)
{
    const Settings& s = m_ctx.settings;
    if (!s.RadioUSB && !s.TargetRKL500) {
        m_outcome = RadioOutcome::NoReceiverLink;
        return;
    }
    RadioTargetLink link(m_ctx.sharedPort());
    if (inputs.operation == RadioOperation::Program) {
        // The window lets only a channel of the list start a sequence.
        if (const auto channel = channelFromText(inputs.channelText))
            link.send(ParameterWrite(m_serial, RadioChannelParameter, static_cast<std::uint8_t>(*channel)));
        return;
    }
    // The receive side is emptied before the request, so that a stale reply
    // is gone and the reply, which may come at once, is kept until it is
    // collected some ticks later.
    link.emptyReceive();
    link.send(ParameterRead(m_serial, RadioChannelParameter));
    m_receiverAsked = true;
}

std::optional<int> RadioChannelSequence::collectReceiverReply()
{
    // Without a request there is no reply to wait for; bytes that happen to
    // come are no channel.
    if (!m_receiverAsked)
        return std::nullopt;
    RadioTargetLink link(m_ctx.sharedPort());
    const auto reply = link.awaitReply({ReceiverMessageLength, ReplyLimit, WaitEvents::WifiPassesOnly});
    if (!reply) {
        m_outcome = RadioOutcome::NoAnswer;
        return std::nullopt;
    }
    const auto channel = channelFromReceiverReply(*reply);
    m_outcome = channel ? RadioOutcome::Done : RadioOutcome::NoChannelInAnswer;
    return channel;
}

void RadioChannelSequence::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    CloseComPort(m_ctx);
    if (m_started)
        m_ctx.settings.ComPort = m_savedComPort;
}

} // namespace qvn
