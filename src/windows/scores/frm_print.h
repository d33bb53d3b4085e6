#pragma once
// "Print": the header line and the range of grid rows to print, handed to
// the hit-score window as PrintHeader, PrintRangeEnd and its Tag ("0" print,
// "1" do not print). The close box (and Escape) counts as Cancel.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qvn {

class FrmHitScores;

class frmPrint : public QDialog {
    Q_OBJECT
public:
    explicit frmPrint(FrmHitScores& owner);

    QGroupBox* Frame1 = nullptr;       // "Print Range"
    QRadioButton* Option1 = nullptr;   // "1-" and the grid's last row: every row
    QRadioButton* Option2 = nullptr;   // "1 - ": rows 1 to the number in txtRange
    QLineEdit* txtRange = nullptr;
    QLabel* Label1 = nullptr;          // "Header"
    QLineEdit* txtHeader = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();
    // The close box and Escape: as Cancel.
    void reject() override;

private:
    FrmHitScores& m_owner;
};

} // namespace qvn
