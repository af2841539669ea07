/*
 * Converts system clock readings to local time, down to the fraction of a second.
 */
#include "hosts/support/time_of_day.h"

#include <algorithm>

namespace zk {

std::tm localTime(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    return local;
}

double localSecondsOfDay(std::chrono::system_clock::time_point when) {
    const std::time_t whole = std::chrono::system_clock::to_time_t(when);
    const std::tm local = localTime(whole);
    const double fraction =
        std::chrono::duration<double>(when - std::chrono::system_clock::from_time_t(whole)).count();
    // The clamp covers a to_time_t that rounds up, which makes the fraction negative, and keeps
    // the result below the next second.
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec +
           std::clamp(fraction, 0.0, 0.999);
}

}  // namespace zk
