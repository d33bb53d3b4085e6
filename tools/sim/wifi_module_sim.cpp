/*
 * Plays the Wi-Fi module on a loopback TCP port. A single thread in run() polls a wake pipe, the
 * listening socket and each client. It splits each client's bytes into frames made of a 0x00 byte
 * and one whole message, hands the message to SimulatedTargets, and sends or queues the answer
 * with its delay. The client list, outgoing queue and listener are touched only on that thread, or
 * by stop() after joining it. Settings, records and the command queue are shared under m_mutex,
 * and m_changed wakes the threads waiting on them. Commands from the test thread are queued, the
 * pipe is written to wake the thread, and the caller waits until they have run.
 */
#include "sim/wifi_module_sim.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace qvn::sim {

namespace {
using Clock = std::chrono::steady_clock;
const QByteArray Greeting("*VRD_CONN*");
} // namespace

// Only a reference is kept, so the targets must outlive the simulator.
WifiModuleSim::WifiModuleSim(SimulatedTargets& targets) : m_targets(targets) {}

WifiModuleSim::~WifiModuleSim()
{
    stop();
}

bool WifiModuleSim::start(quint16 port)
{
    // A second start while the thread runs does nothing and keeps the old port.
    if (m_thread.joinable())
        return true;
    m_port = port;
    // Port 0 lets the system pick one, and openListener reads it back.
    if (!openListener())
        return false;
    // Both ends are non-blocking, so wake() never blocks and run()'s draining loop ends once the
    // pipe is empty.
    if (pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        closeListener();
        return false;
    }
    m_stop = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void WifiModuleSim::stop()
{
    if (!m_thread.joinable())
        return;
    // wake() breaks the thread's poll so it sees m_stop; the sockets are closed only after the
    // join, so the thread never uses a closed descriptor.
    m_stop = true;
    wake();
    m_thread.join();
    for (const Client& c : m_clients)
        ::close(c.fd);
    m_clients.clear();
    m_outgoing.clear();
    m_open = 0;
    closeListener();
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
    m_wakePipe[0] = m_wakePipe[1] = -1;
}

bool WifiModuleSim::openListener()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Listens on the loopback address only.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(m_port);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return false;
    }
    // The real port, which differs from m_port when 0 was asked for; Listen reopens on this same
    // port.
    m_port = ntohs(addr.sin_port);
    m_listenFd = fd;
    return true;
}

void WifiModuleSim::closeListener()
{
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    m_listenFd = -1;
}

void WifiModuleSim::wake()
{
    const char c = 1;
    // The result is ignored; if the pipe is full, a wake is already pending.
    [[maybe_unused]] const ssize_t n = ::write(m_wakePipe[1], &c, 1);
}

QList<WifiFrameRecord> WifiModuleSim::frames() const
{
    std::lock_guard lock(m_mutex);
    return m_frames;
}

QByteArray WifiModuleSim::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

int WifiModuleSim::connectionCount() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

int WifiModuleSim::openConnections() const
{
    return m_open;
}

// m_changed is notified on each new frame record and connection; non-frame records count as frames
// here.
bool WifiModuleSim::waitForFrames(int count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_frames.size() >= count; });
}

bool WifiModuleSim::waitForConnections(int count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [&] { return m_connections >= count; });
}

void WifiModuleSim::clearRecords()
{
    std::lock_guard lock(m_mutex);
    m_frames.clear();
    m_received.clear();
}

void WifiModuleSim::setGreeting(bool send)
{
    std::lock_guard lock(m_mutex);
    m_greeting = send;
}

void WifiModuleSim::setReplyDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(m_mutex);
    m_delay = delay;
}

void WifiModuleSim::setSplitReplies(bool split, std::chrono::milliseconds gap)
{
    std::lock_guard lock(m_mutex);
    m_split = split;
    m_splitGap = gap;
}

void WifiModuleSim::setMergeGreetingWithReply(bool merge)
{
    std::lock_guard lock(m_mutex);
    m_mergeGreeting = merge;
}

// The commands below act on the simulator's thread; each call returns once it
// has been carried out, so a test can rely on it at once.
void WifiModuleSim::setRefuseConnections(bool refuse)
{
    std::unique_lock lock(m_mutex);
    m_commands.emplace_back(refuse ? Command::Unlisten : Command::Listen, QByteArray());
    wake();
    // If the thread is not running, this returns at once and the command stays queued.
    m_changed.wait(lock, [&] { return m_commands.empty() || !m_thread.joinable(); });
}

void WifiModuleSim::resetConnections()
{
    std::unique_lock lock(m_mutex);
    m_commands.emplace_back(Command::Reset, QByteArray());
    wake();
    m_changed.wait(lock, [&] { return m_commands.empty() || !m_thread.joinable(); });
}

void WifiModuleSim::sendToClients(const QByteArray& chunk)
{
    std::unique_lock lock(m_mutex);
    m_commands.emplace_back(Command::Send, chunk);
    wake();
    m_changed.wait(lock, [&] { return m_commands.empty() || !m_thread.joinable(); });
}

void WifiModuleSim::run()
{
    // The poll set is rebuilt every round because clients and the listener come and go; ids maps
    // each client entry back to its client.
    std::vector<pollfd> fds;
    std::vector<int> ids;
    while (!m_stop) {
        fds.clear();
        ids.clear();
        fds.push_back({m_wakePipe[0], POLLIN, 0});
        if (m_listenFd >= 0)
            fds.push_back({m_listenFd, POLLIN, 0});
        const size_t firstClient = fds.size();
        for (const Client& c : m_clients) {
            fds.push_back({c.fd, POLLIN, 0});
            ids.push_back(c.id);
        }
        // The poll waits until the earliest queued reply is due, rounded up to whole milliseconds
        // and never below 0, or without limit when nothing is queued.
        int timeout = -1;
        if (!m_outgoing.empty()) {
            const auto next = std::min_element(m_outgoing.begin(), m_outgoing.end(),
                                               [](const Outgoing& a, const Outgoing& b) { return a.due < b.due; });
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(next->due - Clock::now()).count();
            timeout = static_cast<int>(std::max<long long>(0, left));
        }
        // A failed poll, such as one broken by a signal, just starts the next round.
        if (::poll(fds.data(), fds.size(), timeout) < 0)
            continue;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(m_wakePipe[0], drain, sizeof drain) > 0) {
            }
            runCommands();
        }
        // firstClient == 2 shows that fds[1] is the listener from this round; if runCommands
        // closed or reopened it meanwhile, the check skips the stale entry.
        if (m_listenFd >= 0 && firstClient == 2 && (fds[1].revents & POLLIN))
            acceptClient();
        for (size_t i = firstClient; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            // Clients are looked up by id because runCommands or an earlier readClient in this
            // round may have dropped some.
            const int id = ids[i - firstClient];
            const auto it = std::find_if(m_clients.begin(), m_clients.end(), [id](const Client& c) { return c.id == id; });
            if (it != m_clients.end())
                readClient(*it);
        }
        sendDue();
    }
}

// The lock is released while each command runs, so other threads can queue more. An entry is
// popped only after it ran, so a waiter seeing an empty queue knows its command is done.
void WifiModuleSim::runCommands()
{
    std::unique_lock lock(m_mutex);
    while (!m_commands.empty()) {
        auto [command, bytes] = m_commands.front();
        lock.unlock();
        switch (command) {
        case Command::Reset:
            while (!m_clients.empty())
                dropClient(m_clients.front().id, true);
            break;
        case Command::Send:
            for (const Client& c : m_clients)
                sendNow(c.id, bytes);
            break;
        case Command::Listen:
            if (m_listenFd < 0)
                openListener();
            break;
        case Command::Unlisten:
            closeListener();
            break;
        }
        lock.lock();
        m_commands.pop_front();
    }
    m_changed.notify_all();
}

void WifiModuleSim::acceptClient()
{
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    Client c;
    c.fd = fd;
    c.id = m_nextClientId++;
    bool greet = false;
    {
        std::lock_guard lock(m_mutex);
        ++m_connections;
        greet = m_greeting;
        // With merging on, the greeting is not sent now but put in front of this client's first
        // reply.
        c.greetingHeld = m_greeting && m_mergeGreeting;
    }
    m_clients.push_back(c);
    ++m_open;
    if (greet && !c.greetingHeld)
        sendNow(c.id, Greeting);
    m_changed.notify_all();
}

void WifiModuleSim::readClient(Client& client)
{
    char data[4096];
    const ssize_t n = ::read(client.fd, data, sizeof data);
    // A read of 0 means the peer closed; other errors except EAGAIN and EINTR also drop the
    // client.
    if (n <= 0) {
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            dropClient(client.id, false);
        return;
    }
    const QByteArray chunk(data, static_cast<qsizetype>(n));
    {
        std::lock_guard lock(m_mutex);
        // Every byte read is recorded before framing, whether or not it makes a frame.
        m_received += chunk;
    }
    client.buffer += chunk;
    takeFrames(client);
}

// A frame's length is 1 plus the message length of its second byte: 00 FA 05 is 3 bytes and
// carries FA 05, and a 0xF4 frame needs 7. Several frames from one read are handled in turn, and
// an incomplete frame waits for more bytes.
void WifiModuleSim::takeFrames(Client& client)
{
    QByteArray& buf = client.buffer;
    while (!buf.isEmpty()) {
        const bool framed = buf.at(0) == '\0';
        const int length = buf.size() >= 2 ? SimulatedTargets::messageLength(static_cast<quint8>(buf.at(1))) : -1;
        // Anything that does not start like a frame is recorded whole and discarded, together with
        // any frames behind it in the buffer.
        if (!framed || length == 0) {
            // Not a frame: kept as it came, so a test sees it.
            std::lock_guard lock(m_mutex);
            m_frames.append({Clock::now(), buf});
            buf.clear();
            m_changed.notify_all();
            return;
        }
        if (length < 0 || buf.size() < 1 + length)
            return;
        const QByteArray frame = buf.left(1 + length);
        buf.remove(0, 1 + length);
        {
            // The frame is recorded before the targets answer, so a wait for it ends even when
            // there is no reply.
            std::lock_guard lock(m_mutex);
            m_frames.append({Clock::now(), frame});
        }
        m_changed.notify_all();
        const DeviceReply answer = m_targets.respond(frame.mid(1));
        if (!answer.bytes.isEmpty())
            reply(client, answer);
    }
}

void WifiModuleSim::reply(Client& client, const DeviceReply& answer)
{
    QByteArray bytes = answer.bytes;
    if (client.greetingHeld) {
        bytes.prepend(Greeting);
        client.greetingHeld = false;
    }
    std::chrono::milliseconds delay, gap;
    bool split = false;
    {
        std::lock_guard lock(m_mutex);
        // The module's own delay is added to the delay the targets ask for.
        delay = m_delay + answer.delay;
        split = m_split;
        gap = m_splitGap;
    }
    const auto due = Clock::now() + delay;
    // A split reply sends its first size/2 bytes when due and the rest one gap later; an odd
    // length puts the extra byte in the second half. A held greeting is part of the split bytes.
    if (split && bytes.size() >= 2) {
        const qsizetype half = bytes.size() / 2;
        m_outgoing.push_back({due, client.id, bytes.left(half)});
        m_outgoing.push_back({due + gap, client.id, bytes.mid(half)});
    } else if (delay.count() == 0) {
        sendNow(client.id, bytes);
    } else {
        m_outgoing.push_back({due, client.id, bytes});
    }
}

void WifiModuleSim::sendDue()
{
    const auto now = Clock::now();
    // In due order, so the two halves of a split reply keep theirs.
    std::stable_sort(m_outgoing.begin(), m_outgoing.end(),
                     [](const Outgoing& a, const Outgoing& b) { return a.due < b.due; });
    // stable_sort keeps queue order among equal due times, so halves with a zero gap still go out
    // in order. Every reply that is due is sent and removed.
    while (!m_outgoing.empty() && m_outgoing.front().due <= now) {
        const Outgoing out = m_outgoing.front();
        m_outgoing.erase(m_outgoing.begin());
        sendNow(out.clientId, out.bytes);
    }
}

void WifiModuleSim::sendNow(int clientId, const QByteArray& bytes)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(), [clientId](const Client& c) { return c.id == clientId; });
    // A reply to a client that has been dropped is discarded.
    if (it == m_clients.end())
        return;
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(it->fd, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            // When the socket buffer is full, the loop waits up to 100 ms for room and tries
            // again; any other failure drops the rest of the bytes. MSG_NOSIGNAL turns a closed
            // peer into an error return instead of a SIGPIPE.
            if (n < 0 && errno == EAGAIN) {
                pollfd p{it->fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            return;
        }
        sent += n;
    }
}

void WifiModuleSim::dropClient(int clientId, bool reset)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(), [clientId](const Client& c) { return c.id == clientId; });
    if (it == m_clients.end())
        return;
    if (reset) {
        // A linger time of 0 makes close() reset the connection instead of closing it in order.
        const linger hard{1, 0};
        ::setsockopt(it->fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    ::close(it->fd);
    m_clients.erase(it);
    --m_open;
    // Replies still queued for the dropped client are thrown away.
    m_outgoing.erase(std::remove_if(m_outgoing.begin(), m_outgoing.end(),
                                    [clientId](const Outgoing& o) { return o.clientId == clientId; }),
                     m_outgoing.end());
}

std::unique_ptr<WifiModuleSim> startWifiModuleSim(SimulatedTargets& targets, quint16 port)
{
    auto sim = std::make_unique<WifiModuleSim>(targets);
    // Returns nullptr when the port cannot be bound or listened on, or the wake pipe cannot be
    // made.
    if (!sim->start(port))
        return nullptr;
    return sim;
}

} // namespace qvn::sim
