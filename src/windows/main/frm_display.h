#pragma once
// The Setup dialog: targets and targets per row, where target 1 sits, icon
// size, targets or groups, target type, links and click interface. OK stores
// every choice in the running settings and in qvn.cfg, key by key, and
// leaves "True" in the main window's tag; Cancel leaves "False".
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qvn {

class AppContext;

class frmDisplay : public QDialog {
    Q_OBJECT
public:
    explicit frmDisplay(AppContext& ctx, QWidget* parent = nullptr);

    bool GroupsAtLoad = false;

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optTop = nullptr;
    QRadioButton* optBottom = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optSmall = nullptr;
    QRadioButton* OptMed = nullptr;
    QRadioButton* optLarge = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* optGroups = nullptr;
    QRadioButton* optNumbers = nullptr;
    QGroupBox* Frame4 = nullptr;
    QRadioButton* OptIO_Box = nullptr;
    QRadioButton* OptRKL = nullptr;
    QRadioButton* OptKD_Series = nullptr;
    QGroupBox* Frame5 = nullptr;
    QCheckBox* cb_KDX = nullptr;
    QCheckBox* cb_USB = nullptr;
    QCheckBox* cb_Wifi = nullptr;
    QGroupBox* Frame6 = nullptr;
    QRadioButton* optLeftClick = nullptr;
    QRadioButton* optRightClick = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* Txt_NumTargets = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command9 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Txt_NumCols = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Form_Load();
    void Command10_Click();
    void Command9_Click();
    void Command8_Click();
    void Command7_Click();
    void OKButton_Click();
    void CancelButton_Click();

protected:
    // Esc is the Cancel button's key: it leaves "False" in the main window's
    // tag (the close box alone sets nothing).
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppContext& m_ctx;
};

// A typed count converted as a whole (" 5" and "007" are numbers, "5x" is
// not), rounded half to even and limited to 1..max; a text that is no number
// keeps `current` (limited the same way).
std::int16_t typedCount(const QString& text, int max, int current);

} // namespace qvn
