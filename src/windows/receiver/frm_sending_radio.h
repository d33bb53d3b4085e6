#pragma once
// The "Sending" progress window of the radio setup: 30 ticks of 100 ms on
// the shared serial port, switched to the radio setup window's COM port for
// the sequence and given back when the window unloads. The operator cannot
// stop it: the close box and Escape wait until it has ended.
#include "links/receiver/radio_channel_sequence.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

namespace qvn {

class AppContext;
class frmRadioSetup;

class frmSendingRadio : public QDialog {
    Q_OBJECT
public:
    frmSendingRadio(AppContext& ctx, frmRadioSetup& setup, QWidget* parent = nullptr);
    ~frmSendingRadio() override;

    QProgressBar* ProgressBar1 = nullptr;   // the step counter, 30 down to 0
    QLabel* lblSend_Receive = nullptr;
    QTimer* Timer1 = nullptr;

    void Form_Load();
    void Timer1_Timer();
    // Closes the shared port and gives ComPort back its earlier value; runs
    // once, whichever way the window goes.
    void Form_Unload();

    // The sequence has counted down to 0 (the window has closed itself).
    bool ended() const { return m_ended; }
    RadioOutcome outcome() const { return m_sequence.outcome(); }
    const RadioChannelSequence& sequence() const { return m_sequence; }

    void done(int result) override;
    void reject() override;

private:
    frmRadioSetup& m_setup;
    RadioChannelSequence m_sequence;
    bool m_loaded = false;
    bool m_inTick = false;
    bool m_ended = false;
};

} // namespace qvn
