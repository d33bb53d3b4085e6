#pragma once
// The waits of the Wi-Fi link process window events: other handlers (the
// socket's data arrival among them) run inside them. Between two passes the
// thread sleeps until the next event or the time limit, instead of spinning.
#include "base/deadline.h"

namespace qvn {

class WifiEventPump {
public:
    explicit WifiEventPump(const Deadline& deadline) : m_deadline(deadline) {}

    // Runs the window events that are pending, without waiting.
    void processPending();
    // Sleeps until at least one event arrives or the time limit is reached,
    // and runs what arrived.
    void waitForMore();

private:
    const Deadline& m_deadline;
};

} // namespace qvn
