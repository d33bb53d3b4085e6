#include "windows/app_context.h"

#include "links/wifi/wifi_link.h"
#include "windows/main/form1.h"
#include "windows/wifi/frm_ethernet_setup.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>

namespace qvn {

AppContext::AppContext(Prompts& prompts, QString programDir) : CoreContext(prompts, std::move(programDir))
{
    // The Wi-Fi link takes its address from the Wi-Fi Setup window's boxes
    // and logs what it receives there; both load the window, hidden, when it
    // is not loaded.
    WifiLink& link = wifi();
    link.addressSource = [this] {
        frmEthernetSetup& w = ethernetSetup();
        return WifiServer{w.txtbxServerIP->text(), w.txtbxServerPort->text()};
    };
    link.logChunk = [this](const QString& chunk) { frmEthernetSetup::txtbxEthernetData_AppendText(*this, chunk); };
}

AppContext::~AppContext()
{
    // The windows go first: they refer to the links.
    m_ethernetSetup.reset();
    m_form1.reset();
}

Form1& AppContext::form1()
{
    if (!m_form1) {
        m_form1 = std::make_unique<Form1>(*this);
        m_form1->Form_Load();
    }
    return *m_form1;
}

frmEthernetSetup& AppContext::ethernetSetup()
{
    if (!m_ethernetSetup)
        m_ethernetSetup = std::make_unique<frmEthernetSetup>(*this);
    if (!m_ethernetSetup->isLoaded())
        m_ethernetSetup->load();
    return *m_ethernetSetup;
}

frmEthernetSetup* AppContext::ethernetSetupIfLoaded()
{
    return m_ethernetSetup && m_ethernetSetup->isLoaded() ? m_ethernetSetup.get() : nullptr;
}

int AppContext::showModal(QDialog& dialog)
{
    if (modalHook)
        return modalHook(dialog);
    return dialog.exec();
}

void AppContext::endProgram()
{
    programEnded = true;
    if (endProgramHook)
        endProgramHook();
    else
        QCoreApplication::exit(0);
}

} // namespace qvn
