#pragma once
// How a run sends a target's new state: on every configured carrier, in the
// order USB radio, RKL500, Wi-Fi, as every other sender does, but a run never
// waits for the Wi-Fi module. A frame goes out only while the link is
// connected; without a connection the frame is skipped, the operator is told
// once per run, and the serial carriers carry on. Frames go again as soon as
// the link is connected again (the next Start connects it).
#include "base/range_vocabulary.h"

#include <QByteArray>

namespace qvn {

class CoreContext;
class TargetLinks;

class RunSender {
public:
    RunSender(CoreContext& ctx, TargetLinks& links) : m_ctx(ctx), m_links(links) {}

    // A new run: the next frame that cannot go out is reported again.
    void newRun() { m_wifiReported = false; }
    void send(int target, Action state);
    bool wifiReported() const { return m_wifiReported; }

private:
    void sendWifi(const QByteArray& message);

    CoreContext& m_ctx;
    TargetLinks& m_links;
    bool m_wifiReported = false;
};

} // namespace qvn
