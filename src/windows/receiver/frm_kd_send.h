#pragma once
// The "Send to KD" progress window: writes the KD Setup window's settings to
// the receiver its label shows in its first timer tick, tells the operator
// which settings were left out, and closes itself. The close box and Escape
// wait until the write has ended.
#include "windows/transmitter/frm_transfer_progress.h"

namespace qvn {

class AppContext;
class frmKD_Setup;

class frmKD_Send : public TransferProgressWindow {
    Q_OBJECT
public:
    frmKD_Send(AppContext& ctx, frmKD_Setup& setup, QWidget* parent = nullptr);

protected:
    void job() override;
    bool cancelBeforeStart() const override { return false; }

private:
    frmKD_Setup& m_setup;
};

} // namespace qvn
