#pragma once
// The Face Time dialog: the step editor of the program grid. It writes the
// chosen action into every selected cell for the typed number of seconds,
// optionally followed by a second action (model/program/face_time_step.h).
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qvn {

class AppContext;

class Face_time : public QDialog {
    Q_OBJECT
public:
    explicit Face_time(AppContext& ctx, QWidget* parent = nullptr);

    QString Action1;
    QString Action2;

    QGroupBox* Frame1 = nullptr;
    QRadioButton* OptFriend = nullptr;
    QRadioButton* OptEdge = nullptr;
    QRadioButton* OptFoe = nullptr;
    QRadioButton* OptDown = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* CmdPlus = nullptr;
    QPushButton* CmdMinus = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* OptFriend2 = nullptr;
    QRadioButton* OptEdge2 = nullptr;
    QRadioButton* OptFoe2 = nullptr;
    QRadioButton* OptDown2 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Form_Load();
    void CmdMinus_Click();
    void CmdPlus_Click();
    void OKButton_Click();
    void CancelButton_Click();

private:
    AppContext& m_ctx;
};

} // namespace qvn
