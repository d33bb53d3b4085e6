// The main window's Wi-Fi command and its socket's events, which the Wi-Fi
// link handles.
#include "links/wifi/wifi_link.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/wifi/frm_ethernet_setup.h"

namespace qvn {

void Form1::M_Ethernet_Click()
{
    m_ctx.showModal(m_ctx.ethernetSetup());
}

void Form1::sock_DataArrival(qint64)
{
    m_ctx.wifi().sock_DataArrival();
}

void Form1::sock_Error(int number, const QString& description)
{
    m_ctx.wifi().sock_Error(number, description);
}

} // namespace qvn
