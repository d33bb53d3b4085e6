#pragma once
// The "Wi-Fi Setup" window: the module's address and port, the connection
// status, a Connect/Disconnect button and a log of everything received. It
// shows the Wi-Fi link; the link operations named after it forward to the
// link, and the link loads the window, hidden, when it needs the boxes or the log.
#include "model/wifi/wifi_log_text.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qvn {

class AppContext;

// The log box: a read-only text box whose text is kept exactly as appended
// (CR LF separators included), while the view shows it line by line. It keeps
// only the newest `limit` characters, in the text and in the view alike.
class WifiLogBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit WifiLogBox(qsizetype limit, QWidget* parent = nullptr);
    const QString& text() const { return m_log.text(); }
    void setText(const QString& text);
    void appendText(const QString& text);

private:
    WifiLogText m_log;
};

class frmEthernetSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmEthernetSetup(AppContext& ctx);
    ~frmEthernetSetup() override;

    QLabel* lblServerIP = nullptr;
    QLineEdit* txtbxServerIP = nullptr;
    QLabel* lblServerPort = nullptr;
    QLineEdit* txtbxServerPort = nullptr;
    QPushButton* btnEthernetConnect = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblEthernetStatus = nullptr;
    WifiLogBox* txtbxEthernetData = nullptr;

    // Link operations (callable whether the window is loaded or not).
    // Connects the link to the address and port in the boxes, waiting up to
    // 5 seconds while window events go on.
    static void EthernetConnect(AppContext& ctx);
    // Closes the socket, whatever its state.
    static void EthernetDisconnect(AppContext& ctx);
    // Sends one frame in one send, connecting first when needed.
    static void EthernetCommand(AppContext& ctx, const QByteArray& frame);
    // Appends the text and CR LF to the log.
    static void txtbxEthernetData_AppendText(AppContext& ctx, const QString& text);

    // Loading: the boxes (the presets, or what the window last wrote to the
    // settings file), status and log, then Form_Load. The context loads the
    // window on first use and again after it was closed.
    bool isLoaded() const { return m_loaded; }
    void load();

    void Form_Load();
    void Form_Unload();
    void btnEthernetConnect_Click();

    // Closing the window (close box, Escape) unloads it; asked for inside the
    // Connect button's wait, it closes when the button's work has ended.
    void done(int result) override;

    // The Connect button is disabled while a connect wait or a send of the
    // link runs, so that it cannot start a second connect inside the first.
    void refreshConnectEnabled();

private:
    void UpdateEthernetStatus();
    void UpdateConnectButton();
    void UpdateServerFields();

    AppContext& m_ctx;
    bool m_loaded = false;
    bool m_inButtonClick = false;
    std::optional<int> m_closeAfterClick;
};

} // namespace qvn
