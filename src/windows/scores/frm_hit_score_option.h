#pragma once
// "Download Hit Scores": the source of a download when the transmitter and a
// radio link are both configured. Each button writes its choice into the
// hit-score window's Tag and closes the dialog; the close box (and Escape)
// counts as Cancel.
#include <QDialog>

class QPushButton;

namespace qvn {

class frmHitScore_Option : public QDialog {
    Q_OBJECT
public:
    // tag: the hit-score window's Tag, which receives the choice.
    explicit frmHitScore_Option(QString& tag, QWidget* parent = nullptr);

    QPushButton* cmd_KDX = nullptr;      // "Download From KDX Transmitter": "1"
    QPushButton* cmd_USB = nullptr;      // "Retrive From KD's with USB Radio": "2"
    QPushButton* cmd_Cancel = nullptr;   // "Cancel": "3"

    void cmd_KDX_Click();
    void cmd_USB_Click();
    void cmd_Cancel_Click();
    // The close box and Escape: as Cancel.
    void reject() override;

private:
    QString& m_tag;
};

} // namespace qvn
