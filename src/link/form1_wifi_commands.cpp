// The main window's Wi-Fi command and its socket's events.
#include "app/app_context.h"
#include "base/prompts.h"
#include "editor/form1.h"
#include "link/frm_ethernet_setup.h"
#include "link/wifi_frame.h"
#include "link/wifi_socket.h"

namespace qvn {

void Form1::createSocket()
{
    sock = new WifiSocket(this);
    connect(sock, &WifiSocket::DataArrival, this, &Form1::sock_DataArrival);
    connect(sock, &WifiSocket::Error, this, &Form1::sock_Error);
}

void Form1::M_Ethernet_Click()
{
    m_ctx.showModal(m_ctx.ethernetSetup());
}

void Form1::sock_DataArrival(qint64)
{
    // While not connected the data stays pending: a reader may take it directly.
    if (sock->State() != SockState::Connected)
        return;
    const QByteArray chunk = sock->GetData();
    if (!isWifiGreeting(chunk))
        SockData += chunk;
    frmEthernetSetup::txtbxEthernetData_AppendText(m_ctx, QString::fromLatin1(chunk));
}

void Form1::sock_Error(int number, const QString& description)
{
    m_ctx.prompts().message(QStringLiteral("Socket Error ") + QString::number(number) + QStringLiteral(": ")
                            + description);
    sock->Close();
}

} // namespace qvn
