/*
 * Simulates a serial device on a pseudo-terminal whose slave path the program opens, while a
 * background thread owns the master side. Bytes from the program and bytes the device sends wait
 * in time-stamped queues guarded by m_mutex. With pacing on, each byte holds the line for
 * byteTime, so later bytes queue behind it. The thread delivers due bytes through onByte with the
 * mutex held, writes due device bytes and notifies m_changed on every pass; the wait and log
 * accessors build on that. A byte written to the m_wake pipe wakes the thread whenever the queues
 * or m_stop change.
 */
#include "sim/pty_device.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <utility>

namespace qvn::sim {

namespace {

// Speeds outside this list read back as -1.
int baudOf(speed_t s)
{
    switch (s) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return -1;
    }
}

} // namespace

PtyDevice::PtyDevice()
{
    char name[256] = {};
    // On failure the constructor returns before the pipe and the thread are made, so m_path stays
    // empty.
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
        return;
    m_path = QString::fromLocal8Bit(name);
    // A fresh terminal echoes and edits lines; start raw at a speed the
    // program does not use, so that the program's own settings show.
    termios t{};
    // Terminal settings belong to the terminal, not to one open, so the program's own tcsetattr
    // later replaces these and readLineSettings reports them.
    tcgetattr(m_slave, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    tcsetattr(m_slave, TCSANOW, &t);
    // A read that finds nothing returns at once instead of stalling the thread.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Packet mode: every read of the master side starts with a status byte,
    // which reports the program's buffer flushes.
    int packet = 1;
    ioctl(m_master, TIOCPKT, &packet);
    // The pipe's read end is polled beside the master; without it no thread is started.
    if (pipe(m_wake) != 0)
        return;
    m_thread = std::thread([this] { run(); });
}

PtyDevice::~PtyDevice()
{
    // The thread polls the descriptors, so it must be joined before they are closed.
    stopThread();
    closeFds();
    if (m_wake[0] >= 0)
        ::close(m_wake[0]);
    if (m_wake[1] >= 0)
        ::close(m_wake[1]);
}

void PtyDevice::stopThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // m_stop is checked only at the top of a loop pass; this byte makes a waiting ppoll return so
    // the check happens.
    if (m_wake[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] auto n = ::write(m_wake[1], &c, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
}

void PtyDevice::closeFds()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
}

void PtyDevice::setPaced(bool paced)
{
    std::lock_guard lock(m_mutex);
    m_paced = paced;
}

std::vector<TimedByte> PtyDevice::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

QByteArray PtyDevice::receivedBytes() const
{
    std::lock_guard lock(m_mutex);
    QByteArray out;
    for (const auto& b : m_received)
        out.append(static_cast<char>(b.byte));
    return out;
}

void PtyDevice::setWriteLatency(std::chrono::milliseconds latency)
{
    std::lock_guard lock(m_mutex);
    m_writeLatency = latency;
}

void PtyDevice::holdSendBuffer()
{
    std::lock_guard lock(m_mutex);
    m_holding = true;
}

void PtyDevice::releaseSendBuffer()
{
    std::lock_guard lock(m_mutex);
    m_holding = false;
    const auto now = Clock::now();
    // Bytes taken while holding still carry the held marker; they are now scheduled in arrival
    // order from the release time, so with pacing they follow one another byte times apart.
    for (InboundByte& b : m_inbound) {
        if (b.onLine == held)
            scheduleInbound(b, now + m_writeLatency);
    }
    const char w = 1;
    [[maybe_unused]] auto n = ::write(m_wake[1], &w, 1);
}

QByteArray PtyDevice::heldBytes() const
{
    std::lock_guard lock(m_mutex);
    QByteArray out;
    for (const InboundByte& b : m_inbound) {
        if (b.onLine == held)
            out.append(static_cast<char>(b.byte));
    }
    return out;
}

bool PtyDevice::waitForHeld(int count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_mutex);
    // The thread notifies m_changed on each pass, so this rechecks until at least count bytes sit
    // unscheduled in the send buffer, returning false on timeout.
    return m_changed.wait_for(lock, limit, [&] {
        return std::count_if(m_inbound.begin(), m_inbound.end(),
                             [](const InboundByte& b) { return b.onLine == held; })
            >= count;
    });
}

std::vector<Flush> PtyDevice::flushes() const
{
    std::lock_guard lock(m_mutex);
    return m_flushes;
}

std::vector<TimedByte> PtyDevice::sentLog() const
{
    std::lock_guard lock(m_mutex);
    return m_sent;
}

void PtyDevice::clearLogs()
{
    std::lock_guard lock(m_mutex);
    m_received.clear();
    m_sent.clear();
    m_flushes.clear();
}

QStringList PtyDevice::protocolErrors() const
{
    std::lock_guard lock(m_mutex);
    return m_protocolErrors;
}

QStringList PtyDevice::takeProtocolErrors()
{
    std::lock_guard lock(m_mutex);
    // Hands each error out once: the list is emptied, whereas protocolErrors only copies it.
    return std::exchange(m_protocolErrors, {});
}

bool PtyDevice::waitForReceived(int count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return static_cast<int>(m_received.size()) >= count; });
}

bool PtyDevice::waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, done);
}

// Both callers hold m_mutex. A closed slave or a failing tcgetattr yields a default LineSettings,
// and the speed shown is the output speed.
LineSettings PtyDevice::readLineSettings() const
{
    LineSettings s;
    termios t{};
    if (m_slave < 0 || tcgetattr(m_slave, &t) != 0)
        return s;
    s.baud = baudOf(cfgetospeed(&t));
    switch (t.c_cflag & CSIZE) {
    case CS5: s.dataBits = 5; break;
    case CS6: s.dataBits = 6; break;
    case CS7: s.dataBits = 7; break;
    default: s.dataBits = 8; break;
    }
    s.parity = (t.c_cflag & PARENB) != 0;
    s.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    s.hardwareFlow = (t.c_cflag & CRTSCTS) != 0;
    s.softwareFlow = (t.c_iflag & (IXON | IXOFF)) != 0;
    // raw means no line editing, echo or signals, no CR/NL translation on input and no output
    // processing, as cfmakeraw sets them.
    s.raw = !(t.c_lflag & (ICANON | ECHO | ISIG)) && !(t.c_iflag & (ICRNL | INLCR | IGNCR))
        && !(t.c_oflag & OPOST);
    return s;
}

LineSettings PtyDevice::lastLineSettings() const
{
    std::lock_guard lock(m_mutex);
    return m_lastSettings;
}

LineSettings PtyDevice::currentLineSettings() const
{
    std::lock_guard lock(m_mutex);
    return readLineSettings();
}

void PtyDevice::unplug()
{
    // With the thread stopped, no further byte is delivered or sent; the master stays open but the
    // slave can no longer be opened.
    stopThread();
    std::lock_guard lock(m_mutex);
    lockTerminalLocked();
    m_unplugged = true;
}

void PtyDevice::hangUp()
{
    // Stops delivery first, then closes the master so that the program's open of the slave sees
    // the hang-up.
    stopThread();
    std::lock_guard lock(m_mutex);
    hangUpNow();
}

void PtyDevice::lockTerminalLocked()
{
    // A locked terminal refuses every open of its slave side (EIO), also to
    // a privileged user.
    int locked = 1;
    if (m_master >= 0)
        ioctl(m_master, TIOCSPTLCK, &locked);
}

void PtyDevice::hangUpNow()
{
    // Closing the master side hangs the line up for every open of the slave
    // side; the device keeps its own slave open, so the terminal's number
    // stays taken until the device is destroyed.
    lockTerminalLocked();
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
    m_unplugged = true;
}

bool PtyDevice::plugged() const
{
    std::lock_guard lock(m_mutex);
    return m_master >= 0 && !m_unplugged;
}

void PtyDevice::sendLocked(const QByteArray& bytes, std::chrono::milliseconds delay)
{
    // Without pacing every byte is due at now + delay; with pacing and a free line, three bytes
    // become due at delay plus 1, 2 and 3 byte times, and a later call queues behind
    // m_lineOutFree.
    auto t = Clock::now() + delay;
    for (char c : bytes) {
        if (m_paced) {
            // The byte reaches the program once its ten bits have been on the line.
            t = std::max(t, m_lineOutFree) + byteTime;
            m_lineOutFree = t;
        }
        m_outbound.push_back({t, static_cast<std::uint8_t>(c)});
    }
    const char w = 1;
    [[maybe_unused]] auto n = ::write(m_wake[1], &w, 1);
}

void PtyDevice::dropPendingLocked()
{
    m_outbound.clear();
}

void PtyDevice::run()
{
    std::vector<std::uint8_t> buf(4096);
    for (;;) {
        Clock::time_point next = Clock::time_point::max();
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return;
            const auto now = Clock::now();
            // Bytes from the program whose time on the line has passed.
            while (!m_inbound.empty() && m_inbound.front().at <= now && !m_hangUpRequested) {
                const InboundByte b = m_inbound.front();
                m_inbound.pop_front();
                m_received.push_back({b.at, b.byte});
                // Sampled per byte, so m_lastSettings shows the line as the program had set it
                // when the latest byte arrived.
                m_lastSettings = readLineSettings();
                onByte(b.byte);
            }
            if (m_hangUpRequested) {
                hangUpNow();
                m_changed.notify_all();
                return;
            }
            // Device bytes whose time has come; a burst goes out in one write.
            QByteArray burst;
            // Logged with the time of the write, which can be later than the time each byte was
            // scheduled for.
            while (!m_outbound.empty() && m_outbound.front().at <= now) {
                burst.append(static_cast<char>(m_outbound.front().byte));
                m_sent.push_back({now, m_outbound.front().byte});
                m_outbound.pop_front();
            }
            if (!burst.isEmpty())
                [[maybe_unused]] auto n = ::write(m_master, burst.constData(), burst.size());
            // The timeout runs to the earlier queue head; with both queues empty ppoll waits with
            // no limit until the program writes or a wake byte arrives.
            if (!m_inbound.empty())
                next = std::min(next, m_inbound.front().at);
            if (!m_outbound.empty())
                next = std::min(next, m_outbound.front().at);
            m_changed.notify_all();
        }
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        timespec ts{};
        timespec* tsp = nullptr;
        if (next != Clock::time_point::max()) {
            // A time already past gives a zero timeout, so ppoll returns at once.
            const auto left = std::max(next - Clock::now(), Clock::duration::zero());
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            ts.tv_sec = ns / 1000000000;
            ts.tv_nsec = ns % 1000000000;
            tsp = &ts;
        }
        // EINTR only starts another pass; any other poll error ends the thread.
        if (ppoll(fds, 2, tsp, nullptr) < 0 && errno != EINTR)
            return;
        if (fds[1].revents & POLLIN) {
            char drain[64];
            [[maybe_unused]] auto n = ::read(m_wake[0], drain, sizeof drain);
        }
        if (fds[0].revents & (POLLIN | POLLPRI)) {
            const auto n = ::read(m_master, buf.data(), buf.size());
            if (n > 0) {
                std::lock_guard lock(m_mutex);
                // In packet mode the first byte says whether the rest is data (TIOCPKT_DATA) or a
                // status report without data.
                if (buf[0] == TIOCPKT_DATA)
                    takeFromProgram(buf.data() + 1, static_cast<std::size_t>(n - 1));
                else
                    takeStatus(buf[0]);
            }
        }
    }
}

void PtyDevice::takeFromProgram(const std::uint8_t* data, std::size_t n)
{
    const auto now = Clock::now();
    for (std::size_t i = 0; i < n; ++i) {
        // A byte taken while holding keeps the held marker in both times until releaseSendBuffer
        // schedules it; it still enters m_inbound so that heldBytes and waitForHeld count it.
        InboundByte b{held, held, data[i]};
        if (!m_holding)
            scheduleInbound(b, now + m_writeLatency);
        m_inbound.push_back(b);
    }
}

void PtyDevice::scheduleInbound(InboundByte& b, Clock::time_point from)
{
    b.onLine = b.at = from;
    if (m_paced) {
        // The byte goes on the line once it has left the send buffer and
        // the line is free, and has arrived one byte time later.
        b.onLine = std::max(b.onLine, m_lineInFree);
        b.at = b.onLine + byteTime;
        m_lineInFree = b.at;
    }
}

void PtyDevice::takeStatus(std::uint8_t status)
{
    // Only flushes are logged; other status bits are dropped. A receive-only flush is recorded but
    // changes no queue.
    const bool receive = status & TIOCPKT_FLUSHREAD;
    const bool send = status & TIOCPKT_FLUSHWRITE;
    if (!receive && !send)
        return;
    const auto now = Clock::now();
    m_flushes.push_back({now, receive, send});
    if (!send)
        return;
    // Bytes still in the program's send buffer are gone; a byte already on
    // the line arrives.
    std::erase_if(m_inbound, [&](const InboundByte& b) { return b.onLine > now; });
    // The line is free again at once, or once the last byte that survived the flush has arrived.
    m_lineInFree = m_inbound.empty() ? now : m_inbound.back().at;
}

} // namespace qvn::sim
