/*
 * Builds each shared object on its first request and keeps it for the context's lifetime, so every
 * caller gets the same instance. The window accessors also load their window when needed. Showing
 * a modal window and ending the program each hand over to a hook when one is set, which lets tests
 * take over.
 */
#include "app/app_context.h"

#include "editor/form1.h"
#include "link/port_search.h"
#include "link/serial_port.h"
#include "link/frm_ethernet_setup.h"

#include <QCoreApplication>
#include <QDialog>

namespace qvn {

AppContext::AppContext(Prompts& prompts, QString programDir)
    : m_prompts(prompts), m_programDir(std::move(programDir))
{
}

AppContext::~AppContext() = default;

SerialPort& AppContext::sharedPort()
{
    if (!m_sharedPort)
        m_sharedPort = std::make_unique<SerialPort>(ports);
    return *m_sharedPort;
}

PortSearchState& AppContext::portSearch()
{
    if (!m_portSearch)
        m_portSearch = std::make_unique<PortSearchState>();
    return *m_portSearch;
}

Form1& AppContext::form1()
{
    if (!m_form1) {
        m_form1 = std::make_unique<Form1>(*this);
        // Form_Load runs once, right after construction; later calls return the same window
        // without loading it again.
        m_form1->Form_Load();
    }
    return *m_form1;
}

frmEthernetSetup& AppContext::ethernetSetup()
{
    if (!m_ethernetSetup)
        m_ethernetSetup = std::make_unique<frmEthernetSetup>(*this);
    // Checked on every call, not only at creation, so a window that was unloaded after closing is
    // loaded again here.
    if (!m_ethernetSetup->isLoaded())
        m_ethernetSetup->load();
    return *m_ethernetSetup;
}

frmEthernetSetup* AppContext::ethernetSetupIfLoaded()
{
    // Never creates the window: gives null both before the first creation and after an unload.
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
    // Set before the hook runs, so the hook and any later code already see the program as ended.
    programEnded = true;
    if (endProgramHook)
        endProgramHook();
    else
        QCoreApplication::exit(0);
}

} // namespace qvn
