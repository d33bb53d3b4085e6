#include "windows/transmitter/frm_comm_ports.h"

#include "base/number_text.h"
#include "files/settings_writes.h"
#include "links/serial/port_search.h"
#include "windows/app_context.h"
#include "windows/fixed_size_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qvn {

frmCommPorts::frmCommPorts(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Com Ports"));
    auto* layout = new QVBoxLayout(this);
    Label2 = new QLabel(QStringLiteral("Searching for Comm Ports"), this);
    Label3 = new QLabel(QStringLiteral("Please Wait"), this);
    Label1 = new QLabel(this);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(Label1);

    Frame1 = new QGroupBox(QStringLiteral("Com Ports"), this);
    auto* grid = new QGridLayout(Frame1);
    for (int i = 1; i <= PortCount; ++i) {
        // Element 15's caption has no blank, as the window always showed it.
        const QString caption = i == 15 ? QStringLiteral("Com15") : QStringLiteral("Com %1").arg(i);
        Option1[static_cast<size_t>(i)] = new QRadioButton(caption, Frame1);
        grid->addWidget(Option1[static_cast<size_t>(i)], (i - 1) % 8, (i - 1) / 8);
    }
    Frame1->hide();
    layout->addWidget(Frame1);

    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton->setEnabled(false);
    CancelButton->setEnabled(false);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, &frmCommPorts::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmCommPorts::CancelButton_Click);

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmCommPorts::Timer1_Timer);
    holdDialogSize(*this);
    Form_Load();
}

void frmCommPorts::Form_Load()
{
    Timer1->start();
}

void frmCommPorts::Timer1_Timer()
{
    // Once only: a message box inside the search must not start another.
    Timer1->stop();
    if (m_searching || m_searched)
        return;
    m_searching = true;

    ScanComPorts(m_ctx);
    FindKDXPort(m_ctx);
    FindRadioPort(m_ctx);

    const PortSearchState& s = m_ctx.portSearch();
    auto select = [this](int port) {
        if (port >= 1 && port <= PortCount)
            Option1[static_cast<size_t>(port)]->setChecked(true);
    };
    if (s.KDXPort > 0) {
        Label1->setText(QStringLiteral("KDX Found on Com Port ") + blankSignedText(s.KDXPort));
        select(s.KDXPort);
    }
    if (s.RadioPort > 0) {
        Label1->setText(QStringLiteral("Radio Found on Com Port ") + blankSignedText(s.RadioPort));
        select(s.RadioPort);
    }
    if (s.KDXPort <= 0 && s.RadioPort <= 0 && m_ctx.settings.ComPort > 0)
        select(m_ctx.settings.ComPort);   // a number above 16 has no option
    for (int i = 1; i <= PortCount; ++i)
        Option1[static_cast<size_t>(i)]->setEnabled(s.ComPortAvailable[static_cast<size_t>(i)]);

    Label2->hide();
    Label3->hide();
    Frame1->show();
    OKButton->setEnabled(true);
    CancelButton->setEnabled(true);
    m_searching = false;
    m_searched = true;
}

void frmCommPorts::OKButton_Click()
{
    for (int i = 1; i <= PortCount; ++i) {
        if (!Option1[static_cast<size_t>(i)]->isChecked())
            continue;
        m_ctx.settings.ComPort = static_cast<std::int16_t>(i);
        SettingsWrites writes(m_ctx.prompts(), m_ctx.CfgFilePath);
        writes.WriteIni(QStringLiteral("Settings"), QStringLiteral("ComPort"), blankSignedText(i));
        writes.finish();
        accept();
        return;
    }
}

void frmCommPorts::CancelButton_Click()
{
    reject();
}

} // namespace qvn
