/*
 * Runs the Wi-Fi setup window and the static link helpers built around the main window's socket.
 * load fills the window and restores its log from the main window's saved text. done saves the log
 * back and writes the server address and port to the settings file. EthernetConnect and
 * EthernetCommand wait on the socket while window events keep running. WifiLinkBusy counts each
 * such wait in linkWaits, so the Connect button stays disabled until every wait has ended.
 */
#include "link/frm_ethernet_setup.h"

#include "app/app_context.h"
#include "app/ini_file.h"
#include "base/deadline.h"
#include "base/prompts.h"
#include "editor/form1.h"
#include "link/wifi_address.h"
#include "link/wifi_event_pump.h"
#include "link/wifi_socket.h"
#include "link/wifi_status.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace qvn {

namespace {

// EthernetConnect waits at most this long for the socket to report Connected.
constexpr std::chrono::milliseconds ConnectLimit{5000};

// The log shows CR LF as one line break.
QString logViewText(const QString& text)
{
    QString view = text;
    // A lone CR or LF is left as it stands.
    view.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return view;
}

// Marks a wait of the link that processes window events, for its duration.
class WifiLinkBusy {
public:
    explicit WifiLinkBusy(AppContext& ctx) : m_ctx(ctx), m_sock(*ctx.form1().sock)
    {
        // Waits can nest, so this is a counter rather than a flag; the button comes back only when
        // the outermost wait ends.
        ++m_sock.linkWaits;
        refresh();
    }
    ~WifiLinkBusy()
    {
        --m_sock.linkWaits;
        refresh();
    }
    WifiLinkBusy(const WifiLinkBusy&) = delete;
    WifiLinkBusy& operator=(const WifiLinkBusy&) = delete;

private:
    void refresh()
    {
        // When no setup window is loaded there is no button to update.
        if (frmEthernetSetup* w = m_ctx.ethernetSetupIfLoaded())
            w->refreshConnectEnabled();
    }
    AppContext& m_ctx;
    WifiSocket& m_sock;
};

} // namespace

WifiLogBox::WifiLogBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
}

void WifiLogBox::setText(const QString& text)
{
    // m_text keeps the raw text with its CR LF pairs; only the view converts them.
    m_text = text;
    setPlainText(logViewText(m_text));
}

void WifiLogBox::appendText(const QString& text)
{
    // A text that ends in CR and one that starts with LF form one line break.
    const bool joinsLineBreak = m_text.endsWith(u'\r') && text.startsWith(u'\n');
    m_text += text;
    // Example: "ok\r" then "\nnext" would show a CR and an LF if each piece were converted alone,
    // while rendering the whole text gives "ok\nnext". In every other case only the new piece is
    // converted and added at the end.
    if (joinsLineBreak) {
        setPlainText(logViewText(m_text));
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(logViewText(text));
}

frmEthernetSetup::frmEthernetSetup(AppContext& ctx) : m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Wi-Fi Setup"));
    lblServerIP = new QLabel(QStringLiteral("Server IP Address"), this);
    txtbxServerIP = new QLineEdit(this);
    lblServerPort = new QLabel(QStringLiteral("Server Port"), this);
    txtbxServerPort = new QLineEdit(this);
    btnEthernetConnect = new QPushButton(QStringLiteral("Connect"), this);
    // Keeps the button from becoming the dialog's default, so Enter in a text box does not start a
    // connect.
    btnEthernetConnect->setAutoDefault(false);
    lblStatus = new QLabel(QStringLiteral("Ethernet Status:"), this);
    lblEthernetStatus = new QLabel(QStringLiteral("Not Connected"), this);
    txtbxEthernetData = new WifiLogBox(this);
    connect(btnEthernetConnect, &QPushButton::clicked, this, &frmEthernetSetup::btnEthernetConnect_Click);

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
    txtbxServerIP->setText(WifiPresetAddress);
    txtbxServerPort->setText(WifiPresetPort);
    btnEthernetConnect->setText(QStringLiteral("Connect"));
    lblEthernetStatus->setText(QStringLiteral("Not Connected"));
    txtbxEthernetData->setText(QString());
    // Set before Form_Load so that done() saves the log and settings for this showing.
    m_loaded = true;
    refreshConnectEnabled();
    // Form_Load then puts back the saved log and sets the status, caption and box state from the
    // socket, overriding the defaults above.
    Form_Load();
}

void frmEthernetSetup::Form_Load()
{
    txtbxEthernetData->setText(QString::fromLatin1(m_ctx.form1().SockData));
    UpdateEthernetStatus();
    UpdateConnectButton();
    UpdateServerFields();
}

void frmEthernetSetup::Form_Unload()
{
    // Kept as Latin-1 bytes, the same form Form_Load reads.
    m_ctx.form1().SockData = txtbxEthernetData->text().toLatin1();
    WriteIni(m_ctx.CfgFilePath, QStringLiteral("Settings"), QStringLiteral("EthernetIP"), txtbxServerIP->text());
    WriteIni(m_ctx.CfgFilePath, QStringLiteral("Settings"), QStringLiteral("EthernetPort"), txtbxServerPort->text());
    m_loaded = false;
}

void frmEthernetSetup::done(int result)
{
    // Unloads only once per load, so a second done, or one without a load, leaves the saved log
    // and settings alone.
    if (m_loaded)
        Form_Unload();
    QDialog::done(result);
}

void frmEthernetSetup::btnEthernetConnect_Click()
{
    const QString caption = btnEthernetConnect->text();
    // The caption, set from the socket state, chooses the action; any other caption only refreshes
    // the status and button.
    if (caption == QStringLiteral("Connect")) {
        EthernetConnect(m_ctx);
        m_ctx.form1().sock_ClearData();
    } else if (caption == QStringLiteral("Disconnect")) {
        EthernetDisconnect(m_ctx);
    }
    UpdateEthernetStatus();
    UpdateConnectButton();
}

void frmEthernetSetup::UpdateEthernetStatus()
{
    lblEthernetStatus->setText(sockStatusView(m_ctx.form1().sock->State()).status);
}

void frmEthernetSetup::UpdateConnectButton()
{
    btnEthernetConnect->setText(sockStatusView(m_ctx.form1().sock->State()).caption);
}

void frmEthernetSetup::UpdateServerFields()
{
    const bool editable = sockStatusView(m_ctx.form1().sock->State()).boxesEditable;
    txtbxServerIP->setEnabled(editable);
    txtbxServerPort->setEnabled(editable);
}

void frmEthernetSetup::refreshConnectEnabled()
{
    btnEthernetConnect->setEnabled(m_ctx.form1().sock->linkWaits == 0);
}

void frmEthernetSetup::EthernetConnect(AppContext& ctx)
{
    WifiSocket& sock = *ctx.form1().sock;
    if (sock.State() == SockState::Connected)
        return;
    frmEthernetSetup& w = ctx.ethernetSetup();
    WifiLinkBusy busy(ctx);

    // A connect asked for while an attempt is still in progress (from a timer
    // tick or another window inside a connect wait, or after a wait that ran
    // out) waits for that attempt rather than failing on a busy socket.
    const int state = sock.State();
    const bool joinAttempt = state == SockState::Connecting || state == SockState::ResolvingHost;

    bool failed = false;
    if (!joinAttempt) {
        sock.RemoteHost = w.txtbxServerIP->text();
        const std::optional<quint16> port = wifiPortNumber(w.txtbxServerPort->text());
        // An empty host, or a port that wifiPortNumber rejects, counts as a failure without any
        // connect being tried.
        if (!port || sock.RemoteHost.isEmpty()) {
            failed = true;
        } else {
            sock.RemotePort = *port;
            failed = !sock.Connect();
        }
    }

    const Deadline deadline(ConnectLimit);
    WifiEventPump pump(deadline);
    // The wait runs in every case, also after a failure, and ends early only when the socket
    // reports Connected; events are processed meanwhile.
    while (!deadline.expired()) {
        pump.processPending();
        if (sock.State() == SockState::Connected)
            break;
        pump.waitForMore();
    }

    // Only a failure to start is reported here. An attempt that was joined or ran out of time
    // shows nothing, and EthernetCommand shows its own message.
    if (failed)
        ctx.prompts().message(QStringLiteral("Ethernet error: Not connected"), MsgButtons::OK, MsgIcon::Critical);
}

void frmEthernetSetup::EthernetDisconnect(AppContext& ctx)
{
    ctx.form1().sock->Close();
}

void frmEthernetSetup::EthernetCommand(AppContext& ctx, const QByteArray& frame)
{
    WifiSocket& sock = *ctx.form1().sock;
    if (sock.State() != SockState::Connected)
        EthernetConnect(ctx);
    if (sock.State() == SockState::Connected) {
        WifiLinkBusy busy(ctx);
        sock.SendData(frame);
        QCoreApplication::processEvents();
    } else {
        ctx.prompts().message(QStringLiteral("Error: ethernet not connected.  Check settings."), MsgButtons::OK,
                              MsgIcon::Critical);
    }
}

void frmEthernetSetup::txtbxEthernetData_AppendText(AppContext& ctx, const QString& text)
{
    // Each entry ends with CR LF, which the log shows as one line break.
    ctx.ethernetSetup().txtbxEthernetData->appendText(text + QStringLiteral("\r\n"));
}

} // namespace qvn
