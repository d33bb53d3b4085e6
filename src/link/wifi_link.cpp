#include "link/wifi_link.h"

#include "base/clock.h"
#include "base/deadline.h"
#include "base/prompts.h"
#include "link/wifi_address.h"
#include "link/wifi_frame.h"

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
        const auto [host, portBox] = addressSource ? addressSource() : std::pair(address, portText);
        m_sock.RemoteHost = host;
        const std::optional<quint16> port = wifiPortNumber(portBox);
        if (!port || host.isEmpty()) {
            failed = true;
        } else {
            m_sock.RemotePort = *port;
            failed = !m_sock.Connect();
        }
    }

    Clock& c = clock();
    const Deadline deadline(c, ConnectLimit);
    while (!deadline.expired()) {
        c.processEvents();
        if (m_sock.State() == SockState::Connected)
            break;
        c.waitForEvents(deadline.end());
    }

    if (failed)
        m_prompts.message(QStringLiteral("Ethernet error: Not connected"), MsgButtons::OK, MsgIcon::Critical);
}

void WifiLink::disconnectFromModule()
{
    m_sock.Close();
}

bool WifiLink::command(const QByteArray& frame)
{
    if (m_sock.State() != SockState::Connected)
        connectToModule();
    if (m_sock.State() == SockState::Connected) {
        Busy busy(*this);
        const bool sent = m_sock.SendData(frame);
        clock().processEvents();
        return sent;
    }
    m_prompts.message(QStringLiteral("Error: ethernet not connected.  Check settings."), MsgButtons::OK,
                      MsgIcon::Critical);
    return false;
}

void WifiLink::sock_DataArrival()
{
    // While not connected the data stays pending: a reader may take it directly.
    if (m_sock.State() != SockState::Connected)
        return;
    const QByteArray chunk = m_sock.GetData();
    if (!isWifiGreeting(chunk))
        SockData += chunk;
    if (logChunk)
        logChunk(QString::fromLatin1(chunk));
}

void WifiLink::sock_Error(int number, const QString& description)
{
    m_prompts.message(QStringLiteral("Socket Error ") + QString::number(number) + QStringLiteral(": ")
                      + description);
    m_sock.Close();
}

} // namespace qvn
