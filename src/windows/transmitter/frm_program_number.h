#pragma once
// The program-number windows of the send ("Send") and the download
// ("Download"): the operator chooses the transmitter slot 1..10 with "+" and
// "-" or types it; OK hands the number to the main window's ProgramNumber,
// Cancel leaves it at 0.
#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qvn {

class frmProgramNumber : public QDialog {
    Q_OBJECT
public:
    frmProgramNumber(const QString& caption, std::int16_t& programNumber, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* CmdPlus = nullptr;
    QPushButton* CmdMinus = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Form_Load();
    void CmdPlus_Click();
    void CmdMinus_Click();
    void OKButton_Click();
    void CancelButton_Click();

    // The number OK takes from a typed text: its leading number rounded half
    // to even. A number below 1 counts as no choice (0); one beyond the
    // 16-bit range is limited to it (the request then names slot 10).
    static std::int16_t numberFromText(const QString& text);

private:
    std::int16_t& m_programNumber;
    std::int16_t m_counter = 1;
};

class frmSend : public frmProgramNumber {
    Q_OBJECT
public:
    explicit frmSend(std::int16_t& programNumber, QWidget* parent = nullptr)
        : frmProgramNumber(QStringLiteral("Send"), programNumber, parent) {}
};

class frmDownload : public frmProgramNumber {
    Q_OBJECT
public:
    explicit frmDownload(std::int16_t& programNumber, QWidget* parent = nullptr)
        : frmProgramNumber(QStringLiteral("Download"), programNumber, parent) {}
};

// "Communication Failed": shown after a transfer with the transmitter failed.
class frmFailed : public QDialog {
    Q_OBJECT
public:
    explicit frmFailed(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* OKButton = nullptr;
    void OKButton_Click();
};

} // namespace qvn
