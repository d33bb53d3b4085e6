/*
 * Parses the bytes the program writes, one at a time on the device's thread with the lock held.
 * onByte skips a LF that follows a CR and hands every other byte to the data-mode or command-mode
 * parser. In data mode, bytes are gathered into messages whose length the first byte fixes; each
 * whole message goes to the targets, and their reply is queued. Stray bytes are dropped and
 * reported as one growing error per run. Three '+' switch to command mode, where CR-ended lines
 * are taken as AT commands and answered through answer(), which applies the configured modem
 * faults.
 */
#include "sim/radio_modem_sim.h"
#include "sim/sim_text.h"

#include <utility>

namespace qvn::sim {

namespace {

// When the next byte of a message comes more than this after the one before it, the message is
// reported as cut off and forgotten.
constexpr auto MessageGap = std::chrono::milliseconds(100);   // the rest of a message must follow within

// One text covers a whole run of dropped bytes; drop() compares against this text to find and
// replace the error for the run so far.
QString droppedText(const QByteArray& run)
{
    return run.size() == 1 ? QStringLiteral("byte %1 starts no message").arg(hexOf(run))
                           : QStringLiteral("bytes %1 start no message").arg(hexOf(run));
}

} // namespace

RadioModemSim::RadioModemSim() : m_ownTargets(std::make_unique<SimulatedTargets>()), m_targets(m_ownTargets.get())
{
    // Both constructors pace the line, so arrival times follow 9600 baud, and the 100 ms message
    // gap is measured against those times.
    setPaced(true);
}

RadioModemSim::RadioModemSim(SimulatedTargets& targets) : m_targets(&targets)
{
    setPaced(true);
}

RadioModemSim::~RadioModemSim() = default;

void RadioModemSim::setBehaviour(const ModemBehaviour& b)
{
    std::lock_guard lock(m_mutex);
    m_b = b;
}

bool RadioModemSim::inCommandMode() const
{
    std::lock_guard lock(m_mutex);
    return m_commandMode;
}

int RadioModemSim::channel() const
{
    std::lock_guard lock(m_mutex);
    return m_channel;
}

int RadioModemSim::storedChannel() const
{
    std::lock_guard lock(m_mutex);
    return m_storedChannel;
}

std::vector<TimedText> RadioModemSim::messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

std::vector<TimedByte> RadioModemSim::droppedBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

std::vector<TimedText> RadioModemSim::commandLines() const
{
    std::lock_guard lock(m_mutex);
    return m_commandLines;
}

bool RadioModemSim::waitForMessages(int count, std::chrono::milliseconds limit) const
{
    return waitFor([&] { return static_cast<int>(m_messages.size()) >= count; }, limit);
}

void RadioModemSim::clearLogs()
{
    // Mode, channels and a message or line in progress all stay. m_dropRun is cleared so that the
    // next dropped byte does not try to merge with an error that has already been cleared.
    PtyDevice::clearLogs();
    std::lock_guard lock(m_mutex);
    m_messages.clear();
    m_dropped.clear();
    m_commandLines.clear();
    protocolErrorsLocked().clear();
    m_dropRun.clear();
}

// Every command-mode answer, ERROR included, comes through here with the lock held, so silent,
// shortBy and late apply to all of them but not to the targets' replies. shortBy is clamped to
// 0..size: with "OK\r" and shortBy 5 the answer is chopped to empty, and with -1 it is sent whole.
void RadioModemSim::answer(const QByteArray& bytes)
{
    if (m_b.silent)
        return;
    QByteArray out = bytes;
    out.chop(std::min<qsizetype>(std::max(m_b.shortBy, 0), out.size()));
    sendLocked(out, m_b.late);
}

void RadioModemSim::onByte(std::uint8_t byte)
{
    // The line end of a command may be CR alone or CR LF, also for "ATCN",
    // after which the LF arrives in data mode.
    const bool afterCr = std::exchange(m_afterCr, false);
    if (byte == '\n' && afterCr)
        return;
    if (m_commandMode)
        commandByte(byte);
    else
        dataByte(byte);
}

void RadioModemSim::dataByte(std::uint8_t byte)
{
    const auto now = arrivalLocked();
    // A partial message that waited too long is reported and thrown away, and the current byte is
    // then treated as a fresh start. For example, a two-byte message whose second byte arrives 150
    // ms after the first gives "cut off after 1 of 2 bytes", and the late byte may start a message
    // of its own.
    if (!m_message.isEmpty() && now - m_messageLastByte > MessageGap) {
        protocolErrorLocked(QStringLiteral("message %1 cut off after %2 of %3 bytes")
                                    .arg(hexOf(m_message))
                                    .arg(m_message.size())
                                    .arg(SimulatedTargets::messageLength(static_cast<quint8>(m_message.at(0)))));
        m_message.clear();
    }
    if (!m_message.isEmpty()) {
        m_message.append(static_cast<char>(byte));
        m_messageLastByte = now;
        if (m_message.size() < SimulatedTargets::messageLength(static_cast<quint8>(m_message.at(0))))
            return;
        // The targets' reply is sent with the delay the targets chose, untouched by
        // ModemBehaviour. When the targets give no bytes, nothing is sent.
        const QByteArray message = std::exchange(m_message, {});
        m_messages.push_back({now, message});
        const DeviceReply reply = m_targets->respond(message);
        if (!reply.bytes.isEmpty())
            sendLocked(reply.bytes, reply.delay);
        return;
    }
    // '+' is checked only outside a message, so it never starts one. The three pluses need not be
    // close together in time.
    if (byte == '+') {
        m_pluses.append('+');
        if (m_pluses.size() == 3) {
            m_pluses.clear();
            m_dropRun.clear();
            m_commandMode = true;
            m_line.clear();
            m_commandLines.push_back({now, QByteArrayLiteral("+++")});
            answer(m_b.okAnswer);
        }
        return;
    }
    // One or two '+' followed by another byte are no escape. They are dropped as one run before
    // the new byte is looked at.
    if (!m_pluses.isEmpty())
        drop(std::exchange(m_pluses, {}));
    if (SimulatedTargets::messageLength(byte) == 0) {
        drop(QByteArray(1, static_cast<char>(byte)));
        return;
    }
    // A message start ends the run of dropped bytes, so the next dropped byte begins a new error
    // text.
    m_dropRun.clear();
    m_message = QByteArray(1, static_cast<char>(byte));
    m_messageLastByte = now;
}

void RadioModemSim::drop(const QByteArray& bytes)
{
    const auto now = arrivalLocked();
    for (char c : bytes)
        m_dropped.push_back({now, static_cast<std::uint8_t>(c)});
    // One error for the bytes dropped one after the other.
    QStringList& errors = protocolErrorsLocked();
    if (!m_dropRun.isEmpty() && !errors.isEmpty() && errors.last() == droppedText(m_dropRun))
        errors.removeLast();
    m_dropRun += bytes;
    errors << droppedText(m_dropRun);
}

void RadioModemSim::commandByte(std::uint8_t byte)
{
    // The flag lets onByte skip a LF that follows. The line is handed over without its CR.
    if (byte == '\r') {
        m_afterCr = true;
        command(std::exchange(m_line, {}));
        return;
    }
    // Control bytes and non-ASCII bytes, including a LF that does not follow a CR, are reported
    // and left out of the line.
    if (byte < 0x20 || byte > 0x7E) {
        protocolErrorLocked(QStringLiteral("byte %1 in command mode").arg(hexOf(QByteArray(1, static_cast<char>(byte)))));
        return;
    }
    m_line.append(static_cast<char>(byte));
    // "+++" is answered OK only when it is the whole line so far, without a CR. It does not leave
    // command mode.
    if (m_line == "+++") {
        m_line.clear();
        m_commandLines.push_back({arrivalLocked(), QByteArrayLiteral("+++")});
        answer(m_b.okAnswer);
    } else if (m_line.size() > 32) {
        protocolErrorLocked(QStringLiteral("no CR after %1").arg(hexOf(m_line)));
        m_line.clear();
    }
}

void RadioModemSim::command(const QByteArray& line)
{
    m_commandLines.push_back({arrivalLocked(), line});
    // Only "ATHP" with one digit from 0 to 6 sets the channel; "ATHP7" and "ATHP12" fall through
    // to ERROR.
    const bool setChannel = line.size() == 5 && line.startsWith("ATHP") && line[4] >= '0' && line[4] <= '6';
    if (line == "ATHP") {
        // The channel query is answered with the channel, e.g. "3\r" for channel 3, instead of OK.
        answer(m_b.channelAnswer.isEmpty() ? QByteArray::number(m_channel) + '\r' : m_b.channelAnswer);
        return;
    }
    if (setChannel) {
        m_channel = line[4] - '0';
    } else if (line == "ATWR") {
        m_storedChannel = m_channel;
    } else if (line == "ATCN") {
        m_commandMode = false;
    } else if (line != "AT") {
        protocolErrorLocked(QStringLiteral("not a command: %1").arg(hexOf(line + '\r')));
        answer(QByteArrayLiteral("ERROR\r"));
        return;
    }
    answer(m_b.okAnswer);
}

} // namespace qvn::sim
