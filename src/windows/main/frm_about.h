#pragma once
// The About box: title and version.
#include <QDialog>

class QLabel;
class QPushButton;

namespace qvn {

// "Version 1.3.4" for version 1.03.0004: numbers without leading zeros.
QString versionText(int major, int minor, int revision);

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QPushButton* cmdOK = nullptr;

    void Form_Load();
    void cmdOK_Click();
};

} // namespace qvn
