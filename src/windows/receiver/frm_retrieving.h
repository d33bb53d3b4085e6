#pragma once
// The "Downloading" progress window: reads every setting of the KD Setup
// window's receiver into its boxes in its first timer tick and closes itself.
// The operator cannot stop it: the close box and Escape wait until the read
// has ended.
#include "windows/transmitter/frm_transfer_progress.h"

namespace qvn {

class AppContext;
class frmKD_Setup;

class frmRetrieving : public TransferProgressWindow {
    Q_OBJECT
public:
    frmRetrieving(AppContext& ctx, frmKD_Setup& setup, QWidget* parent = nullptr);

    // The read reached the receiver's link and ran to its end (replies that
    // did not come leave their boxes as they were). When a request could not
    // go out, the operator has been told why, once, and the setup window is
    // unchanged.
    bool readDone() const { return m_readDone; }

protected:
    void job() override;
    bool cancelBeforeStart() const override { return false; }

private:
    frmKD_Setup& m_setup;
    bool m_readDone = false;
};

} // namespace qvn
