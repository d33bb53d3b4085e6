#pragma once
// Why a receiver exchange (the serial-number query, a settings read) could
// not go out on the link the receiver's replies come back on, and whether
// the operator has heard why already: the Wi-Fi link tells its own connect
// and send failures as they happen, a closed serial port and a missing link
// say nothing by themselves.
#include <QString>

#include <optional>

namespace qvn {

class TargetLink;
class TargetLinks;

enum class Unsent {
    // The USB radio's port is not open; nothing has been said at this command.
    PortNotOpen,
    // The Wi-Fi frame could not be sent; the Wi-Fi link has told the operator.
    WifiReported,
    // Neither the USB radio nor Wi-Fi is set up; nothing has been said.
    NoLink,
};

// The reason for a send that failed on `link` (nothing: no link was set up).
Unsent unsentOn(TargetLinks& links, const TargetLink* link);

// Why, in words that end the command's own message ("Comm Port 2 is not
// open."); nothing when the link has told the operator already, so that one
// failure costs the operator one account of it.
std::optional<QString> unsentReason(Unsent unsent, int comPort);

} // namespace qvn
