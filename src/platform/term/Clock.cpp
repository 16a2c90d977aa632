/*
 * Reads the steady clock in whole milliseconds, unaffected by changes to the system date.
 */
#include "platform/term/Clock.h"

#include <chrono>

namespace term {

std::uint64_t SteadyClock::NowMs() const {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace term
