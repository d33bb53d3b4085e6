#pragma once
// The serial-number query of the KD Setup window: which receiver carries a
// target number.
#include "links/receiver/receiver_unsent.h"
#include "model/receiver/receiver_protocol.h"

#include <optional>

namespace qvn {

class TargetLinks;

// What the query came to: the receiver that answered; or the query went out
// and no receiver answered, or one answered serial number 0 (neither set);
// or it could not go out on the link replies come back on (`unsent`).
struct SerialNumberAnswer {
    std::optional<SerialPairs> serial;
    std::optional<Unsent> unsent;
};

// Sends the query on each configured link (the USB radio first, then Wi-Fi)
// and waits up to 1.0 s for the reply on the link receiver replies use,
// running window events once before the wait. A query that could not go out
// on that link is not waited for.
SerialNumberAnswer querySerialNumber(TargetLinks& links, int targetNumber);

} // namespace qvn
