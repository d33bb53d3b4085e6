#pragma once
// Reading a receiver's settings into the KD Setup window's boxes and writing
// the boxes back to it, one parameter message after the other, over the
// target links.
#include "links/receiver/receiver_unsent.h"
#include "model/receiver/receiver_protocol.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace qvn {

class Clock;
class TargetLinks;

// The parameter codes in the order they are read, and written (the battery
// and the version are read only).
const std::vector<int>& receiverReadOrder();
const std::vector<int>& receiverWriteOrder();

// The boxes' texts by parameter code.
using ReceiverBoxes = std::map<int, QString>;

// Reads every parameter in order on one link (the USB radio when it is
// configured, otherwise Wi-Fi), waiting up to 1.0 s for each reply while
// window events go on. A reply puts its converted value into the box; a
// missing one, or a choice code of no choice, leaves the box as it was.
// Nothing when the read ran to its end. A request that cannot go out (the
// port is not open, the Wi-Fi module cannot be reached, which the link has
// reported, no link set up) ends the read at once: why, then.
std::optional<Unsent> readReceiverSettings(TargetLinks& links, const SerialPairs& serial, ReceiverBoxes& boxes);

// Writes every writable parameter in order on each configured link (USB
// radio first, then Wi-Fi), pausing 0.1 s after each without processing
// window events. A box whose text gives no value (a choice box that names
// none of its choices, a number beyond a byte, or 237, which the receiver
// would take for a read) is left out rather than written wrong; the codes
// left out are returned. Nothing is written on a port that is not open; once
// a Wi-Fi frame could not go out (the link has said so), the later frames of
// this write are not tried.
std::vector<int> writeReceiverSettings(TargetLinks& links, Clock& clock, const SerialPairs& serial,
                                       const ReceiverBoxes& boxes);

} // namespace qvn
