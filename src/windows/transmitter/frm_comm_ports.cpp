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

#include <algorithm>

namespace qvn {

namespace {

// The result texts; the port number follows with its leading blank.
const QString KdxFoundText = QStringLiteral("KDX Found on Com Port ");
const QString RadioFoundText = QStringLiteral("Radio Found on Com Port ");

} // namespace

frmCommPorts::frmCommPorts(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Com Ports"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    // The result text has room for the longest it can read from the start,
    // so that the window keeps its width when the text appears.
    // Measured as the label measures its text.
    int widest = 0;
    for (int port = 1; port <= PortCount; ++port) {
        for (const QString& found : {KdxFoundText, RadioFoundText}) {
            Label1->setText(found + blankSignedText(port));
            widest = std::max(widest, Label1->sizeHint().width());
        }
    }
    Label1->clear();
    Label1->setMinimumWidth(widest);
    layout->addWidget(Label1);

    // The search's texts stand where the port options appear once it has
    // ended: the window has one size before and after.
    auto* place = new QGridLayout;
    auto* searching = new QVBoxLayout;
    Label2 = new QLabel(QStringLiteral("Searching for Comm Ports"), this);
    Label3 = new QLabel(QStringLiteral("Please Wait"), this);
    searching->addStretch();
    searching->addWidget(Label2, 0, Qt::AlignHCenter);
    searching->addWidget(Label3, 0, Qt::AlignHCenter);
    searching->addStretch();
    place->addLayout(searching, 0, 0);

    Frame1 = new QGroupBox(QStringLiteral("Com Ports"), this);
    auto* grid = new QGridLayout(Frame1);
    for (int i = 1; i <= PortCount; ++i) {
        // Element 15's caption has no blank, as the window always showed it.
        const QString caption = i == 15 ? QStringLiteral("Com15") : QStringLiteral("Com %1").arg(i);
        Option1[static_cast<size_t>(i)] = new QRadioButton(caption, Frame1);
        grid->addWidget(Option1[static_cast<size_t>(i)], (i - 1) % 8, (i - 1) / 8);
    }
    Frame1->hide();
    place->addWidget(Frame1, 0, 0);
    layout->addLayout(place);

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
        Label1->setText(KdxFoundText + blankSignedText(s.KDXPort));
        select(s.KDXPort);
    }
    if (s.RadioPort > 0) {
        Label1->setText(RadioFoundText + blankSignedText(s.RadioPort));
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
