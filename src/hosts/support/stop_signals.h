// SIGINT and SIGTERM end the program as closing the window does. The handler
// only notes the signal; the session closes at its next poll or wait, so the
// run ends through the one way out with its trace and files complete.
#pragma once

#include "hosts/support/host_side.h"

namespace zk {

class StopSignals {
public:
    // Catches both signals for the lifetime of the object, without
    // restarting an interrupted read (a script read from a terminal ends).
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True once either signal has come while the object lives.
    static bool raised();
};

}  // namespace zk
