#pragma once
// The operator's message about the parameters a write left out.
#include "links/receiver/receiver_settings.h"

#include <optional>

namespace qvn {

// One line per parameter left out, naming it and why; nothing when every
// parameter was written.
std::optional<QString> leftOutMessage(const std::vector<int>& leftOut, const ReceiverBoxes& boxes);

} // namespace qvn
