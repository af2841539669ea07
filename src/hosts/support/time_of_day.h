// The local time of day that a host's clock starts at.
#pragma once

#include <chrono>

#include "hosts/support/host_side.h"

namespace zk {

// Seconds since local midnight at `when`, with the fraction of the second.
double localSecondsOfDay(std::chrono::system_clock::time_point when);

}  // namespace zk
