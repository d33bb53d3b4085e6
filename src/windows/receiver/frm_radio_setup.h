#pragma once
// The "Raido Setup" window: programs or reads the radio channel of the USB
// radio modem or of one KD40 receiver. It stays open beside the main window
// for several operations in turn; each runs in the modal progress window
// frmSendingRadio.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qvn {

class AppContext;

class frmRadioSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmRadioSetup(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // "Radio"
    QComboBox* CmbRadio = nullptr;   // "KD40 Radio", "USB Radio"
    QLabel* Label2 = nullptr;        // "Channel "
    QComboBox* cmbchannel = nullptr; // "0" to "6"
    QLabel* Label7 = nullptr;        // "Default is  0"
    QLabel* Label6 = nullptr;        // "Com Port"
    QComboBox* cmbComPort = nullptr; // "1" to "16"
    QLabel* lblkdsn = nullptr;       // "KD40 SN"
    QLineEdit* txtKDSN = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command1 = nullptr; // "Program"
    QPushButton* Command3 = nullptr; // "Read From Radio"
    QPushButton* Command2 = nullptr; // "Close"

    // The operation the progress window carries out: "Program" or "Read".
    QString Tag;

    void Form_Load();
    void CmbRadio_Click();
    void Command1_Click();
    void Command3_Click();
    void Command2_Click();

    // A sequence is running: the buttons that start one take no input, and
    // closing waits until it has ended.
    bool busy() const { return m_busy; }
    // Closing (Close, the close box, Escape) during a sequence closes the
    // window when the sequence has ended.
    void reject() override;

private:
    bool isKd40() const;
    void runSequence(const QString& operation);

    AppContext& m_ctx;
    bool m_busy = false;
    bool m_closeRequested = false;
};

} // namespace qvn
