/*
 * Reads the time and the local offset from the operating system, anew at each call.
 */
#include "runtime/device/SystemClock.h"

#include <ctime>

namespace rt {

std::chrono::microseconds SystemClock::now() const {
    return std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
}

std::chrono::seconds SystemClock::utcOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Seconds east of UTC, so UTC+1 gives 3600.
    return std::chrono::seconds(localtime_r(&now, &local) ? local.tm_gmtoff : 0);
}

} // namespace rt
