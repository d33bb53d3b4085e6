#include "windows/wifi/frm_ethernet_setup.h"

#include "files/settings_writes.h"
#include "links/wifi/wifi_address.h"
#include "links/wifi/wifi_link.h"
#include "links/wifi/wifi_status.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <utility>

namespace qvn {

WifiLogBox::WifiLogBox(qsizetype limit, QWidget* parent) : QPlainTextEdit(parent), m_log(limit)
{
    setReadOnly(true);
    // Nothing is ever undone in the log, and the undo history of a session
    // would keep every chunk the module sent.
    setUndoRedoEnabled(false);
}

void WifiLogBox::setText(const QString& text)
{
    setPlainText(m_log.set(text));
}

void WifiLogBox::appendText(const QString& text)
{
    const WifiLogText::ViewEdit edit = m_log.append(text);
    QTextCursor cursor(document());
    // Inside an edit block the cursor's moves lay out no line of the log (a
    // chunk can be one long line), so the view lays out only what it shows;
    // the append and the removal are two edits, each at its own end.
    cursor.beginEditBlock();
    cursor.setPosition(document()->characterCount() - 1);
    cursor.insertText(edit.append);
    cursor.endEditBlock();
    if (edit.removeFront > 0) {
        cursor.beginEditBlock();
        cursor.setPosition(0);
        cursor.setPosition(int(edit.removeFront), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
    }
}

frmEthernetSetup::frmEthernetSetup(AppContext& ctx) : m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Wi-Fi Setup"));
    lblServerIP = new QLabel(QStringLiteral("Server IP Address"), this);
    txtbxServerIP = new QLineEdit(this);
    lblServerPort = new QLabel(QStringLiteral("Server Port"), this);
    txtbxServerPort = new QLineEdit(this);
    btnEthernetConnect = new QPushButton(QStringLiteral("Connect"), this);
    btnEthernetConnect->setAutoDefault(false);
    lblStatus = new QLabel(QStringLiteral("Ethernet Status:"), this);
    lblEthernetStatus = new QLabel(QStringLiteral("Not Connected"), this);
    // The log keeps as much as the receive text, so that closing the window,
    // which hands the log over to the receive text, stays within its bound.
    txtbxEthernetData = new WifiLogBox(WifiLink::SockDataLimit, this);
    connect(btnEthernetConnect, &QPushButton::clicked, this, &frmEthernetSetup::btnEthernetConnect_Click);
    connect(&ctx.wifi(), &WifiLink::busyChanged, this, &frmEthernetSetup::refreshConnectEnabled);

    auto* boxes = new QGridLayout;
    boxes->addWidget(lblServerIP, 0, 0);
    boxes->addWidget(txtbxServerIP, 0, 1);
    boxes->addWidget(lblServerPort, 1, 0);
    boxes->addWidget(txtbxServerPort, 1, 1);
    auto* status = new QHBoxLayout;
    status->addWidget(lblStatus);
    status->addWidget(lblEthernetStatus, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(btnEthernetConnect, 0, Qt::AlignLeft);
    layout->addLayout(status);
    layout->addWidget(txtbxEthernetData, 1);
    resize(420, 360);
}

frmEthernetSetup::~frmEthernetSetup() = default;

void frmEthernetSetup::load()
{
    // Loaded again after it closed, the window shows what it wrote to the
    // settings file then, so that the next connection goes there.
    const WifiServer server =
        m_ctx.wifi().writtenServer.value_or(WifiServer{WifiPresetAddress, WifiPresetPort});
    txtbxServerIP->setText(server.address);
    txtbxServerPort->setText(server.port);
    btnEthernetConnect->setText(QStringLiteral("Connect"));
    lblEthernetStatus->setText(QStringLiteral("Not Connected"));
    txtbxEthernetData->setText(QString());
    m_loaded = true;
    refreshConnectEnabled();
    Form_Load();
}

void frmEthernetSetup::Form_Load()
{
    // The receive text is read through the main window, which this loads when
    // it is not loaded yet (at start-up, the presetting of the boxes loads it).
    txtbxEthernetData->setText(QString::fromLatin1(m_ctx.form1().SockData));
    UpdateEthernetStatus();
    UpdateConnectButton();
    UpdateServerFields();
}

void frmEthernetSetup::Form_Unload()
{
    m_ctx.wifi().replaceReceiveText(txtbxEthernetData->text().toLatin1());
    m_ctx.wifi().writtenServer = WifiServer{txtbxServerIP->text(), txtbxServerPort->text()};
    SettingsWrites writes(m_ctx.prompts(), m_ctx.CfgFilePath);
    writes.WriteIni(QStringLiteral("Settings"), QStringLiteral("EthernetIP"), txtbxServerIP->text());
    writes.WriteIni(QStringLiteral("Settings"), QStringLiteral("EthernetPort"), txtbxServerPort->text());
    m_loaded = false;
    writes.finish();
}

void frmEthernetSetup::done(int result)
{
    // Closed inside the button's own connect wait: the window closes when the
    // button's work has ended, so that emptying the receive text after the
    // wait cannot wipe the log that closing keeps there.
    if (m_inButtonClick) {
        m_closeAfterClick = result;
        return;
    }
    if (m_loaded)
        Form_Unload();
    QDialog::done(result);
}

void frmEthernetSetup::btnEthernetConnect_Click()
{
    m_inButtonClick = true;
    const QString caption = btnEthernetConnect->text();
    if (caption == QStringLiteral("Connect")) {
        EthernetConnect(m_ctx);
        m_ctx.wifi().sock_ClearData();
    } else if (caption == QStringLiteral("Disconnect")) {
        EthernetDisconnect(m_ctx);
    }
    UpdateEthernetStatus();
    UpdateConnectButton();
    m_inButtonClick = false;
    if (const std::optional<int> result = std::exchange(m_closeAfterClick, std::nullopt))
        done(*result);
}

void frmEthernetSetup::UpdateEthernetStatus()
{
    lblEthernetStatus->setText(sockStatusView(m_ctx.wifi().state()).status);
}

void frmEthernetSetup::UpdateConnectButton()
{
    btnEthernetConnect->setText(sockStatusView(m_ctx.wifi().state()).caption);
}

void frmEthernetSetup::UpdateServerFields()
{
    const bool editable = sockStatusView(m_ctx.wifi().state()).boxesEditable;
    txtbxServerIP->setEnabled(editable);
    txtbxServerPort->setEnabled(editable);
}

void frmEthernetSetup::refreshConnectEnabled()
{
    btnEthernetConnect->setEnabled(m_ctx.wifi().busyWaits() == 0);
}

void frmEthernetSetup::EthernetConnect(AppContext& ctx)
{
    ctx.wifi().connectToModule();
}

void frmEthernetSetup::EthernetDisconnect(AppContext& ctx)
{
    ctx.wifi().disconnectFromModule();
}

void frmEthernetSetup::EthernetCommand(AppContext& ctx, const QByteArray& frame)
{
    ctx.wifi().command(frame);
}

void frmEthernetSetup::txtbxEthernetData_AppendText(AppContext& ctx, const QString& text)
{
    ctx.ethernetSetup().txtbxEthernetData->appendText(text + QStringLiteral("\r\n"));
}

} // namespace qvn
