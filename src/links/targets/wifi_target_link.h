#pragma once
// Targets and receivers behind the Wi-Fi module: each message travels as a
// Wi-Fi frame (0x00, then the message's bytes) in one send, and replies come
// through the link's receive text.
#include "links/targets/target_link.h"

namespace qvn {

class Clock;
class WifiLink;

class WifiTargetLink final : public TargetLink {
public:
    WifiTargetLink(WifiLink& link, Clock& clock) : m_link(link), m_clock(clock) {}

    // Connects first when needed; without a connection the operator is told
    // and the message is dropped.
    bool send(const QByteArray& message) override;
    void emptyReceive() override;
    // Each pass replaces the reply with what arrived since the previous
    // pass: only a delivery of exactly the expected length is a reply.
    std::optional<QByteArray> awaitReply(const ReplyWait& wait) override;

private:
    WifiLink& m_link;
    Clock& m_clock;
};

} // namespace qvn
