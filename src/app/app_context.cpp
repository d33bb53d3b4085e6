#include "app/app_context.h"

#include "editor/form1.h"
#include "link/frm_ethernet_setup.h"

#include <QCoreApplication>
#include <QDialog>

namespace qvn {

AppContext::AppContext(Prompts& prompts, QString programDir)
    : m_prompts(prompts), m_programDir(std::move(programDir))
{
}

AppContext::~AppContext() = default;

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
