#pragma once
// The KD Setup window's target chooser: a receiver by serial number or by
// target number. Its answer is the KD Setup window's tag.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qvn {

class AppContext;
class frmKD_Setup;

class frmSerialTarget : public QDialog {
    Q_OBJECT
public:
    frmSerialTarget(AppContext& ctx, frmKD_Setup& setup, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;   // "Enter Serial or Target number to program"
    QLineEdit* txtSerialNum = nullptr;
    QLineEdit* txtTargetNum = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Sets the tag from the boxes and closes; a number that cannot be sent
    // is refused with a message and the chooser stays open.
    void OKButton_Click();
    void CancelButton_Click();

private:
    AppContext& m_ctx;
    frmKD_Setup& m_setup;
};

} // namespace qvn
