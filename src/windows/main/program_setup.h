#pragma once
// The Program Setup dialog: the length of the program in seconds. On a new
// program its OK creates the grid; on an open program it changes the length.
//
// The class keeps the dialog's documented name, Settings; it lives in its own
// namespace because qvn::Settings is the process-wide settings.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qvn {

class AppContext;

// OK of the dialog with the typed length: a leading number above 0, rounded
// half to even, becomes ProgramLength (a length beyond 32765 seconds, which
// the grid cannot hold, is refused like 0). With no program open a grid is
// created; the grid is laid out for the length, keeping the actions of the
// rows that remain. An open program keeps its own columns and form, and a
// changed length marks it changed (it changes what Save writes). False when
// nothing changed.
bool programSetupOk(AppContext& ctx, const QString& lengthText);
// The same for a length already checked (0 to MaxProgramLength).
bool setProgramLength(AppContext& ctx, int length);

namespace dialogs {

class Settings : public QDialog {
    Q_OBJECT
public:
    explicit Settings(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* CmdPlus_L = nullptr;
    QPushButton* CmdMinus_L = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void Form_Load();
    void CmdMinus_L_Click();
    void CmdPlus_L_Click();
    void OKButton_Click();
    void CancelButton_Click();

private:
    AppContext& m_ctx;
};

} // namespace dialogs
} // namespace qvn
