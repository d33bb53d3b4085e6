/*
 * Turns each byte from the pseudo-terminal into protocol actions with a state machine: onByte
 * dispatches on m_state to collect a command line, to gather the 258-byte pages of a send, or to
 * step through a download one "1" at a time. Only the commands "S" and "R" leave Idle, and every
 * send or download ends back in Idle or stays open after a hang-up. All answers pass through
 * answer(), which applies the behaviour's silence, shortening and lateness before handing the
 * bytes to sendLocked. The public accessors take m_mutex.
 */
#include "sim/transmitter_sim.h"
#include "sim/sim_text.h"

#include <QRegularExpression>

#include <utility>

namespace qvn::sim {

TransmitterSim::TransmitterSim()
{
    // The default hit-score block holds the 201 bytes 0, 1, …, 200.
    for (int i = 0; i < 201; ++i)
        m_hitBlock.append(static_cast<char>(i & 0xFF));
}

TransmitterSim::~TransmitterSim() = default;

void TransmitterSim::setBehaviour(const TransmitterBehaviour& b)
{
    std::lock_guard lock(m_mutex);
    m_b = b;
}

TransmitterBehaviour TransmitterSim::behaviour() const
{
    std::lock_guard lock(m_mutex);
    return m_b;
}

// Page 1 carries 254 data bytes after its 0x02 header and page-count byte, and later pages carry
// 256 each: 254 bytes give 1 page, 255 and 510 give 2, and 511 gives 3.
int TransmitterSim::pagesFor(int dataBytes)
{
    if (dataBytes <= 254)
        return 1;
    return 1 + (dataBytes - 254 + 255) / 256;
}

// A 16-bit byte sum sent high byte first; bytes FF 02 give 01 01. A 256-byte page sums to at most
// 65280, so it never wraps.
QByteArray TransmitterSim::checksum(const QByteArray& bytes)
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<std::uint8_t>(c);
    QByteArray out;
    out.append(static_cast<char>((sum >> 8) & 0xFF));
    out.append(static_cast<char>(sum & 0xFF));
    return out;
}

void TransmitterSim::setSlot(int slot, const QByteArray& records)
{
    setSlotPages(slot, pagesFor(static_cast<int>(records.size())), records);
}

void TransmitterSim::setSlotPages(int slot, int pageCount, const QByteArray& records)
{
    std::lock_guard lock(m_mutex);
    // Only slots 1..10 exist; any other number is ignored without an error.
    if (slot < 1 || slot > 10)
        return;
    m_slots[static_cast<size_t>(slot)] = records;
    m_slotPages[static_cast<size_t>(slot)] = pageCount;
}

void TransmitterSim::clearSlot(int slot)
{
    std::lock_guard lock(m_mutex);
    if (slot >= 1 && slot <= 10)
        m_slots[static_cast<size_t>(slot)].reset();
}

std::optional<QByteArray> TransmitterSim::slot(int slot) const
{
    std::lock_guard lock(m_mutex);
    if (slot < 1 || slot > 10)
        return std::nullopt;
    return m_slots[static_cast<size_t>(slot)];
}

void TransmitterSim::setHitScoreBlock(const QByteArray& block201)
{
    std::lock_guard lock(m_mutex);
    m_hitBlock = block201;
}

int TransmitterSim::lastSendPageCount() const
{
    std::lock_guard lock(m_mutex);
    return m_lastSendPageCount;
}

std::vector<QByteArray> TransmitterSim::lastSendPages() const
{
    std::lock_guard lock(m_mutex);
    return m_sendPages;
}

bool TransmitterSim::lastSendAborted() const
{
    std::lock_guard lock(m_mutex);
    return m_aborted;
}

void TransmitterSim::answer(const QByteArray& bytes)
{
    // A silent device drops the answer completely. shortBy removes bytes from the end but never
    // more than there are, so "0EMPTY\r" with shortBy 3 goes out as "0EMP".
    if (m_b.silent)
        return;
    QByteArray out = bytes;
    if (m_b.shortBy > 0)
        out.chop(std::min<qsizetype>(m_b.shortBy, out.size()));
    sendLocked(out, m_b.late);
}

bool TransmitterSim::downloadOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_state == State::Download;
}

void TransmitterSim::onByte(std::uint8_t byte)
{
    switch (m_state) {
    case State::Idle:
        idleByte(byte);
        return;
    // The first byte after the send answer either aborts with FF or begins page 1. A wrong header
    // is recorded but still kept as the page's first byte, so finishSendPage will refuse that
    // page.
    case State::SendAnswered:
        if (byte == 0xFF) {
            m_aborted = true;
            m_state = State::Idle;
            return;
        }
        if (byte != 0x02)
            protocolErrorLocked(QStringLiteral("send: page header %1 instead of 02").arg(hexOf(QByteArray(1, char(byte)))));
        m_state = State::SendPages;
        m_page.clear();
        [[fallthrough]];
    case State::SendPages:
        m_page.append(static_cast<char>(byte));
        // 258 bytes make a page: 256 page bytes plus the two checksum bytes.
        if (m_page.size() == 258)
            finishSendPage();
        return;
    case State::Download:
        if (byte != '1') {
            // Only "1" goes on with a download; the byte may be the next
            // command, which then finds the download broken off.
            protocolErrorLocked(QStringLiteral("download of slot %1: byte %2 after page %3 instead of \"1\"")
                                    .arg(m_slotNumber)
                                    .arg(hexOf(QByteArray(1, char(byte))))
                                    .arg(m_downloadPage));
            m_state = State::Idle;
            idleByte(byte);
            return;
        }
        // m_downloadPage is the last page sent. For a two-page slot, "R" sends page 1, the first
        // "1" sends page 2, and the next "1" closes the download.
        if (m_downloadPage >= m_slotPages[static_cast<size_t>(m_slotNumber)]) {
            m_state = State::Idle;   // the "1" after the last page closes the download
            return;
        }
        // Instead of sending the page the device hangs up, and the state stays Download, so
        // downloadOpen() reports the download as never closed.
        if (m_downloadPage + 1 == m_b.unplugAtPage) {
            hangUpLocked();
            return;
        }
        sendPage(m_downloadPage + 1);
        return;
    }
}

void TransmitterSim::idleByte(std::uint8_t byte)
{
    // FF counts as an abort only at the start of a line; in the middle of a line it is kept as a
    // line byte.
    if (byte == 0xFF && m_line.isEmpty()) {
        if (m_awaitingAbort) {
            m_aborted = true;
            m_awaitingAbort = false;
        } else {
            protocolErrorLocked(QStringLiteral("abort byte FF with no send to abort"));
        }
        return;
    }
    m_line.append(static_cast<char>(byte));
    if (m_line.endsWith("\r\n")) {
        command(m_line.left(m_line.size() - 2));
        m_line.clear();
    } else if (m_line.size() > 64) {
        protocolErrorLocked(QStringLiteral("no line end after %1").arg(hexOf(m_line)));
        m_line.clear();
    }
}

void TransmitterSim::command(const QByteArray& lineIn)
{
    // Anchored only at the end, so the command is the tail of the line: "xxS03" runs S03 and
    // records "xx" as stray bytes, while "S3" is no command.
    static const QRegularExpression re(QStringLiteral("(\\?|H|[SR][0-9][0-9])$"));
    const auto m = re.match(QString::fromLatin1(lineIn));
    if (!m.hasMatch()) {
        protocolErrorLocked(QStringLiteral("not a command: %1").arg(hexOf(lineIn + "\r\n")));
        return;
    }
    if (m.capturedStart(1) > 0) {
        // The device takes the command, but what came before it was no part of it.
        protocolErrorLocked(QStringLiteral("bytes before the command %1: %2")
                                .arg(m.captured(1), hexOf(lineIn.left(m.capturedStart(1)))));
    }
    // Any accepted command closes the window in which an FF would count as an abort.
    m_awaitingAbort = false;
    const QString cmd = m.captured(1);
    if (cmd == QLatin1String("?")) {
        answer(m_b.probeAnswer);
    } else if (cmd == QLatin1String("H")) {
        answer(m_hitBlock);
    } else if (cmd.startsWith(u'S')) {
        // The answer starts with slotFilledAnswer for a filled slot and with '0' otherwise; the
        // send then goes ahead either way.
        m_slotNumber = cmd.mid(1).toInt();
        const bool filled = m_slotNumber >= 1 && m_slotNumber <= 10
                            && m_slots[static_cast<size_t>(m_slotNumber)].has_value();
        // The record of the last send is reset here, before any page arrives.
        m_pageNumber = 0;
        m_pageCount = 0;
        m_sendPages.clear();
        m_aborted = false;
        m_lastSendPageCount = 0;
        m_state = State::SendAnswered;
        answer(QByteArray(1, filled ? m_b.slotFilledAnswer : '0') + "READY\r");
    } else if (cmd.startsWith(u'R')) {
        m_slotNumber = cmd.mid(1).toInt();
        // An empty or out-of-range slot is answered "0EMPTY\r" and the device stays Idle.
        if (m_slotNumber < 1 || m_slotNumber > 10 || !m_slots[static_cast<size_t>(m_slotNumber)]) {
            answer(QByteArrayLiteral("0EMPTY\r"));
            return;
        }
        m_state = State::Download;
        m_downloadPage = 0;
        // unplugAtPage 1 hangs up before the first page is sent.
        if (m_b.unplugAtPage == 1) {
            hangUpLocked();
            return;
        }
        sendPage(1);
    }
}

// Page 1 is 0x02, the low byte of the page count and data bytes 0..253; page n after that carries
// 256 data bytes from offset 254+(n-2)*256, so page 3 starts at 510. Each body is zero-padded to
// 256 bytes, and the checksum covers those 256.
void TransmitterSim::sendPage(int page)
{
    m_downloadPage = page;
    const QByteArray& data = *m_slots[static_cast<size_t>(m_slotNumber)];
    const int pageCount = m_slotPages[static_cast<size_t>(m_slotNumber)];
    QByteArray body;
    if (page == 1) {
        body.append('\x02');
        body.append(static_cast<char>(pageCount & 0xFF));
        body.append(data.left(254));
    } else {
        body.append(data.mid(254 + (page - 2) * 256, 256));
    }
    body.append(QByteArray(256 - body.size(), '\0'));
    QByteArray sum = checksum(body);
    // XOR with 0x5A changes the low checksum byte, so the sum cannot match.
    if (page == m_b.spoilPage)
        sum[1] = static_cast<char>(sum[1] ^ 0x5A);
    // m_downloadPage has already moved to this page, so the next "1" asks for the page after the
    // withheld one.
    if (page == m_b.withholdPage)
        return;
    if (page == 1)
        answer(QByteArrayLiteral("1READY\r") + body + sum);
    else
        answer(body + sum);
}

// For page 1 the count byte comes from the page, the data is bytes 2..257 minus the checksum, and
// both the 0x02 header and the sum over the first 256 bytes must be right; later pages are 256
// data bytes throughout.
void TransmitterSim::finishSendPage()
{
    ++m_pageNumber;
    QByteArray data;
    bool sumOk = false;
    if (m_pageNumber == 1) {
        m_pageCount = static_cast<std::uint8_t>(m_page[1]);
        m_lastSendPageCount = m_pageCount;
        data = m_page.mid(2, 254);
        sumOk = m_page[0] == '\x02' && checksum(m_page.left(256)) == m_page.mid(256, 2);
    } else {
        data = m_page.left(256);
        sumOk = checksum(data) == m_page.mid(256, 2);
    }
    m_page.clear();
    // The page whose number reaches the count byte is the last; a count of 0 makes page 1 the
    // last.
    const bool last = m_pageNumber >= m_pageCount;
    const bool refused = !sumOk || m_pageNumber == m_b.refusePage;
    // A refused page is answered "0", or "0FAIL" if it is the last. An accepted last page gets
    // "1DONE" cut to lastAckLength characters, so a length of 3 gives "1DO".
    if (m_pageNumber != m_b.withholdAckPage)
        answer(refused ? QByteArray(last ? "0FAIL" : "0")
                       : (last ? QByteArray("1DONE").left(m_b.lastAckLength) : QByteArray("1")));
    // A refused or unacknowledged page ends the send: the pages taken so far stay in m_sendPages,
    // but the slot keeps its old content.
    if (refused || m_pageNumber == m_b.withholdAckPage) {
        m_state = State::Idle;
        m_awaitingAbort = true;
        return;
    }
    m_sendPages.push_back(data);
    if (last) {
        // An abort may still come as the answer to the last acknowledgement.
        m_awaitingAbort = true;
        QByteArray all;
        for (const auto& p : m_sendPages)
            all += p;
        // The slot is replaced only once every page has been accepted, and it holds the data bytes
        // of all pages, padding included.
        m_slots[static_cast<size_t>(m_slotNumber)] = all;
        m_slotPages[static_cast<size_t>(m_slotNumber)] = m_pageCount;
        m_state = State::Idle;
    }
}

} // namespace qvn::sim
