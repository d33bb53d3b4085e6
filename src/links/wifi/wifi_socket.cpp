#include "links/wifi/wifi_socket.h"

#include <QTcpSocket>

namespace qvn {

int sockErrorNumber(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    // The peer's close and its reset look alike here: both end the connection.
    case QAbstractSocket::RemoteHostClosedError: return 10054;
    case QAbstractSocket::HostNotFoundError: return SockErrorHostNotFound;
    case QAbstractSocket::SocketAccessError: return 10013;
    case QAbstractSocket::SocketResourceError: return 10055;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::DatagramTooLargeError: return 10040;
    case QAbstractSocket::NetworkError: return 10050;
    case QAbstractSocket::AddressInUseError: return 10048;
    case QAbstractSocket::SocketAddressNotAvailableError: return 10049;
    case QAbstractSocket::UnsupportedSocketOperationError: return 10045;
    case QAbstractSocket::TemporaryError: return 10035;
    // Any other failure: a number outside the table above, so it is not
    // mistaken for one of them.
    default: return 10000;
    }
}

WifiSocket::WifiSocket(QObject* parent) : QObject(parent), m_socket(new QTcpSocket(this))
{
    // A frame is a few bytes that must leave when written, not wait to be
    // gathered with the next ones. The option needs the connection's socket,
    // so it is set on each connection as it comes up.
    connect(m_socket, &QTcpSocket::connected, this,
            [this] { m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    connect(m_socket, &QTcpSocket::readyRead, this,
            [this] { emit DataArrival(m_socket->bytesAvailable()); });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The state reads "error" until the socket is closed. The event itself
        // waits for the event loop: its handler shows a message and closes the
        // socket, which must not happen inside the socket's own signal.
        // An error of a connection that the program closed in the meantime is
        // dropped: its handler would close the next connection instead.
        m_failed = true;
        const int number = sockErrorNumber(error);
        const QString description = m_socket->errorString();
        const int connection = m_connection;
        QMetaObject::invokeMethod(
            this,
            [this, number, description, connection] {
                if (connection == m_connection)
                    emit Error(number, description);
            },
            Qt::QueuedConnection);
    });
}

WifiSocket::~WifiSocket() = default;

int WifiSocket::State() const
{
    if (m_failed)
        return SockState::Error;
    switch (m_socket->state()) {
    case QAbstractSocket::UnconnectedState: return SockState::Closed;
    case QAbstractSocket::HostLookupState: return SockState::ResolvingHost;
    case QAbstractSocket::ConnectingState: return SockState::Connecting;
    case QAbstractSocket::ConnectedState: return SockState::Connected;
    case QAbstractSocket::BoundState: return SockState::Open;
    case QAbstractSocket::ListeningState: return SockState::Listening;
    case QAbstractSocket::ClosingState: return SockState::Closing;
    }
    return SockState::Error;
}

bool WifiSocket::Connect()
{
    if (State() != SockState::Closed)
        return false;
    m_socket->connectToHost(RemoteHost, RemotePort);
    return true;
}

void WifiSocket::Close()
{
    ++m_connection;
    m_failed = false;
    m_socket->abort();
}

bool WifiSocket::SendData(const QByteArray& bytes)
{
    if (m_socket->write(bytes) != bytes.size())
        return false;
    m_socket->flush();
    return true;
}

QByteArray WifiSocket::GetData()
{
    return m_socket->readAll();
}

qintptr WifiSocket::descriptor() const
{
    return m_socket->socketDescriptor();
}

} // namespace qvn
