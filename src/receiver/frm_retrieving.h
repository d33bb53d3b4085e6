#pragma once
// The "Downloading" progress window: reads every setting of the KD Setup
// window's receiver into its boxes in its first timer tick, enables "Save To
// Target" and closes itself. The operator cannot stop it: the close box and
// Escape wait until the read has ended.
#include <QDialog>

class QLabel;
class QTimer;

namespace qvn {

class frmKD_Setup;

class frmRetrieving : public QDialog {
    Q_OBJECT
public:
    explicit frmRetrieving(frmKD_Setup& setup, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;   // "Retrieving data from KD"
    QLabel* Label2 = nullptr;   // "Please Wait"
    QTimer* Timer1 = nullptr;

    void Form_Load();
    void Timer1_Timer();

    // The read has run (the window has closed itself).
    bool ended() const { return m_ended; }
    void reject() override;

private:
    frmKD_Setup& m_setup;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace qvn
