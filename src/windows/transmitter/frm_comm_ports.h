#pragma once
// The "Com Ports" window: searches the sixteen ports once, 500 ms after
// opening, shows which exist and where the transmitter or the radio modem
// answered, and lets the operator choose the port all serial links use.
#include <QDialog>
#include <array>

class QLabel;
class QGroupBox;
class QRadioButton;
class QPushButton;
class QTimer;

namespace qvn {

class AppContext;

class frmCommPorts : public QDialog {
    Q_OBJECT
public:
    explicit frmCommPorts(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;   // result text
    QLabel* Label2 = nullptr;   // "Searching for Comm Ports"
    QLabel* Label3 = nullptr;   // "Please Wait"
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 17> Option1{};   // index 1..16
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QTimer* Timer1 = nullptr;

    void Form_Load();
    void Timer1_Timer();
    void OKButton_Click();
    void CancelButton_Click();

    bool searched() const { return m_searched; }

private:
    AppContext& m_ctx;
    bool m_searching = false;
    bool m_searched = false;
};

} // namespace qvn
