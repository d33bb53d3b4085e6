#pragma once
// Targets and receivers behind the USB radio modem, on a serial port (a
// window's own port or the shared port). A message is written only while the
// port is open; a wait on a closed port still takes its time.
#include "links/targets/target_link.h"

namespace qvn {

class SerialPort;

class RadioTargetLink final : public TargetLink {
public:
    explicit RadioTargetLink(SerialPort& port) : m_port(port) {}

    bool send(const QByteArray& message) override;
    void emptyReceive() override;
    // Collects one byte per pass until the reply is complete or the limit
    // has passed; between passes it sleeps until a byte arrives (or a window
    // event, when the wait runs them).
    std::optional<QByteArray> awaitReply(const ReplyWait& wait) override;

private:
    SerialPort& m_port;
};

} // namespace qvn
