#pragma once
// The "Send to KD" progress window: writes the KD Setup window's settings to
// the receiver its label shows in its first timer tick, tells the operator
// which settings were left out, and closes itself. The close box and Escape
// wait until the write has ended.
#include <QDialog>

class QLabel;
class QTimer;

namespace qvn {

class AppContext;
class frmKD_Setup;

class frmKD_Send : public QDialog {
    Q_OBJECT
public:
    frmKD_Send(AppContext& ctx, frmKD_Setup& setup, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;   // "Sending data to KD"
    QLabel* Label2 = nullptr;   // "Please Wait"
    QTimer* Timer1 = nullptr;

    void Form_Load();
    void Timer1_Timer();

    // The write has run (the window has closed itself).
    bool ended() const { return m_ended; }
    void reject() override;

private:
    AppContext& m_ctx;
    frmKD_Setup& m_setup;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace qvn
