#pragma once
// The serial-number query of the KD Setup window: which receiver carries a
// target number.
#include "model/receiver/receiver_protocol.h"

#include <optional>

namespace qvn {

class TargetLinks;

// Sends the query on each configured link (the USB radio first, then Wi-Fi)
// and waits up to 1.0 s for the reply on the link receiver replies use,
// running window events once before the wait. Nothing when no receiver
// answered, when it answered serial number 0, or when the query could not
// go out on that link (then at once, without waiting).
std::optional<SerialPairs> querySerialNumber(TargetLinks& links, int targetNumber);

} // namespace qvn
