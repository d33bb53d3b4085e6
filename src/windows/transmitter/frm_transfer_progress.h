#pragma once
// The progress windows of the transfers ("Sending", "Downloading") and of the
// KD receiver's read and write: they do their whole job in the first tick of
// a 500 ms timer and then close themselves. The job runs exactly once, also
// while a message box or the failure window opened inside it keeps the event
// loop turning.
#include <QDialog>

class QLabel;
class QTimer;

namespace qvn {

class AppContext;

class TransferProgressWindow : public QDialog {
    Q_OBJECT
public:
    TransferProgressWindow(AppContext& ctx, const QString& caption, const QString& what,
                           QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;   // "Please Wait"
    QTimer* Timer1 = nullptr;

    void Form_Load();
    void Timer1_Timer();
    // The job has run and the window has closed itself.
    bool finished() const { return m_finished; }
    // Closing the window (close box, Escape) before its job has started
    // cancels the transfer when cancelBeforeStart() allows it: nothing is
    // sent or replaced, and the main window's Tag reads "False", so no
    // success is reported. While the job runs the window cannot be closed;
    // it closes itself afterwards.
    void reject() override;

protected:
    virtual void job() = 0;
    // Whether closing the window before its job has started cancels the
    // job; when not, the close is ignored and the job still runs.
    virtual bool cancelBeforeStart() const { return true; }
    // Both labels bold, 12 points and centred.
    void setBigLabels();
    // Shows "Communication Failed" modally.
    void showFailed();
    AppContext& m_ctx;

private:
    bool m_started = false;
    bool m_finished = false;
};

// Writes the open program as transmitter codes and sends it to the slot in
// the main window's ProgramNumber; a failure leaves the main window's Tag "False".
class frmSending : public TransferProgressWindow {
    Q_OBJECT
public:
    explicit frmSending(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void job() override;
};

// Replaces the open program by an empty one, which has no file name, and
// downloads the slot in the main window's ProgramNumber into it; the Tag
// tells how it went.
class frmDownloading : public TransferProgressWindow {
    Q_OBJECT
public:
    explicit frmDownloading(AppContext& ctx, QWidget* parent = nullptr);

protected:
    void job() override;
};

} // namespace qvn
