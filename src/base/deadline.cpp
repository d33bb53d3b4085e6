/*
 * Sleeps the calling thread directly, outside any Clock, without running events.
 */
#include "base/deadline.h"

#include <thread>

namespace qvn {

void sleepFor(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace qvn
