// The local time of day that a host's clock starts at.
#pragma once

#include <chrono>
#include <ctime>

#include "hosts/support/host_side.h"

namespace zk {

// The local calendar time of `when`, on every system.
std::tm localTime(std::time_t when);

// Seconds since local midnight at `when`, with the fraction of the second.
double localSecondsOfDay(std::chrono::system_clock::time_point when);

}  // namespace zk
