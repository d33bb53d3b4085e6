#pragma once
// The "Downloading" progress window: reads every setting of the KD Setup
// window's receiver into its boxes in its first timer tick and closes itself.
// The operator cannot stop it: the close box and Escape wait until the read
// has ended.
#include "link/frm_transfer_progress.h"

namespace qvn {

class AppContext;
class frmKD_Setup;

class frmRetrieving : public TransferProgressWindow {
    Q_OBJECT
public:
    frmRetrieving(AppContext& ctx, frmKD_Setup& setup, QWidget* parent = nullptr);

protected:
    void job() override;
    bool cancelBeforeStart() const override { return false; }

private:
    frmKD_Setup& m_setup;
};

} // namespace qvn
