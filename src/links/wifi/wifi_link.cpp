#include "links/wifi/wifi_link.h"

#include "base/clock.h"
#include "base/deadline.h"
#include "base/prompts.h"
#include "links/wifi/wifi_frame.h"

#include <algorithm>

namespace qvn {

namespace {
constexpr std::chrono::milliseconds ConnectLimit{5000};
}

// Marks a wait of the link that processes window events, for its duration.
class WifiLink::Busy {
public:
    explicit Busy(WifiLink& link) : m_link(link)
    {
        ++m_link.m_busyWaits;
        emit m_link.busyChanged();
    }
    ~Busy()
    {
        --m_link.m_busyWaits;
        emit m_link.busyChanged();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    WifiLink& m_link;
};

WifiLink::WifiLink(Prompts& prompts, std::function<Clock&()> clock)
    : m_prompts(prompts), m_clock(std::move(clock))
{
    connect(&m_sock, &WifiSocket::DataArrival, this, [this](qint64) { sock_DataArrival(); });
    connect(&m_sock, &WifiSocket::Error, this, &WifiLink::sock_Error);
}

WifiLink::~WifiLink() = default;

void WifiLink::connectToModule()
{
    if (m_sock.State() == SockState::Connected)
        return;
    Busy busy(*this);

    // A connect asked for while an attempt is still in progress (from a timer
    // tick or another window inside a connect wait, or after a wait that ran
    // out) waits for that attempt rather than failing on a busy socket.
    const int state = m_sock.State();
    const bool joinAttempt = state == SockState::Connecting || state == SockState::ResolvingHost;

    bool failed = false;
    if (!joinAttempt) {
        m_attemptFailed = false;
        const WifiServer server = addressSource ? addressSource() : writtenServer.value_or(WifiServer{});
        m_sock.RemoteHost = server.address;
        const std::optional<quint16> port = wifiPortNumber(server.port);
        if (!port || server.address.isEmpty()) {
            failed = true;
        } else {
            m_sock.RemotePort = *port;
            failed = !m_sock.Connect();
        }
    }

    Clock& c = clock();
    const Deadline deadline(c, ConnectLimit);
    ++m_connectWaits;
    while (!deadline.expired()) {
        c.processEvents();
        if (m_sock.State() == SockState::Connected)
            break;
        c.waitForEvents(deadline.end());
    }
    --m_connectWaits;

    if (m_attemptFailed) {
        m_attemptFailed = false;
        failed = true;
    }
    if (failed)
        showNotConnected();
}

void WifiLink::showNotConnected()
{
    m_prompts.message(QStringLiteral("Ethernet error: Not connected"), MsgButtons::OK, MsgIcon::Critical);
}

void WifiLink::disconnectFromModule()
{
    m_sock.Close();
}

bool WifiLink::command(const QByteArray& frame)
{
    // The frame waits in the queue behind those asked for before it. A call
    // made inside this one's connect wait that finds the socket connected
    // sends this frame before its own, and this call then has nothing left to do.
    const quint64 number = ++m_framesAsked;
    m_queue.push_back({number, frame});
    if (m_sock.State() != SockState::Connected)
        connectToModule();
    if (!isQueued(number))
        return true;
    if (m_sock.State() == SockState::Connected) {
        Busy busy(*this);
        sendQueuedThrough(number);
        clock().processEvents();
        return true;
    }
    dropQueued(number);
    m_prompts.message(WifiNotConnectedText, MsgButtons::OK,
                      MsgIcon::Critical);
    return false;
}

bool WifiLink::isQueued(quint64 number) const
{
    return std::any_of(m_queue.begin(), m_queue.end(), [number](const QueuedFrame& f) { return f.number == number; });
}

void WifiLink::sendQueuedThrough(quint64 number)
{
    while (!m_queue.empty() && m_queue.front().number <= number) {
        const QByteArray bytes = std::move(m_queue.front().bytes);
        m_queue.pop_front();
        m_sock.SendData(bytes);
    }
}

void WifiLink::dropQueued(quint64 number)
{
    std::erase_if(m_queue, [number](const QueuedFrame& f) { return f.number == number; });
}

void WifiLink::sock_DataArrival()
{
    // While not connected the data stays pending: a reader may take it directly.
    if (m_sock.State() != SockState::Connected)
        return;
    const QByteArray chunk = m_sock.GetData();
    if (!isWifiGreeting(chunk)) {
        SockData += chunk;
        keepNewestReceived();
    }
    if (logChunk)
        logChunk(QString::fromLatin1(chunk));
}

void WifiLink::replaceReceiveText(const QByteArray& text)
{
    SockData = text;
    keepNewestReceived();
}

void WifiLink::keepNewestReceived()
{
    // A module that keeps sending while nobody reads would grow the text
    // without end; the newest bytes are kept, the reply being the last.
    if (SockData.size() > SockDataLimit)
        SockData.remove(0, SockData.size() - SockDataLimit);
}

void WifiLink::sock_Error(int number, const QString& description)
{
    if (number == SockErrorHostNotFound) {
        // The lookup of the address failed: the attempt is over, and the
        // operator hears of it as of any address that cannot be used.
        m_sock.Close();
        if (m_connectWaits > 0)
            m_attemptFailed = true;
        else
            showNotConnected();
        return;
    }
    m_prompts.message(QStringLiteral("Socket Error ") + QString::number(number) + QStringLiteral(": ")
                      + description);
    m_sock.Close();
}

} // namespace qvn
