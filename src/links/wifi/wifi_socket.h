#pragma once
// The program's one TCP client to the Wi-Fi module (the main window's `sock`).
// It reports its state as the numbers the windows work with and raises two
// events: DataArrival when bytes are pending, Error when the connection fails
// or is lost. The bytes travel as they are, without any text conversion.
#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace qvn {

namespace SockState {
constexpr int Closed = 0;
constexpr int Open = 1;
constexpr int Listening = 2;
constexpr int ResolvingHost = 4;
constexpr int Connecting = 6;
constexpr int Connected = 7;
constexpr int Closing = 8;
constexpr int Error = 9;
} // namespace SockState

// The error numbers the operator sees in "Socket Error <number>: ...": the
// usual Windows socket numbers (10061 refused, 10054 reset, 11001 host not found...).
int sockErrorNumber(QAbstractSocket::SocketError error);
// The number of an address that no lookup could resolve.
constexpr int SockErrorHostNotFound = 11001;

class WifiSocket : public QObject {
    Q_OBJECT
public:
    explicit WifiSocket(QObject* parent = nullptr);
    ~WifiSocket() override;

    // Set just before each connection attempt.
    QString RemoteHost;
    quint16 RemotePort = 0;

    int State() const;

    // Starts an attempt to connect to RemoteHost:RemotePort and returns at
    // once. A socket that is not closed refuses the request (false).
    bool Connect();
    // Closes the connection at once, whatever the state; pending bytes are dropped.
    void Close();
    // Writes the bytes in one send and hands them to the network at once:
    // every connection sends small writes without delay (TCP_NODELAY).
    bool SendData(const QByteArray& bytes);
    // Everything received and not read yet.
    QByteArray GetData();
    // The system socket of the connection, -1 when there is none.
    qintptr descriptor() const;

signals:
    void DataArrival(qint64 bytesTotal);
    // Delivered from the event loop, after the failing socket has settled.
    void Error(int number, const QString& description);

private:
    QTcpSocket* m_socket;
    bool m_failed = false;
    int m_connection = 0;   // counts closings
};

} // namespace qvn
