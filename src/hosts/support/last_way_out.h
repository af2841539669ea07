// The way out for an ending that cannot unwind: the display's connection
// lost inside the window system's own library, which ends the process
// rather than return. While a run registers its ending here, such a host
// takes it: the outputs are finished, then the process ends with the status.
#pragma once

#include <functional>
#include <string>

#include "hosts/support/host_side.h"

namespace zk {

class LastWayOut {
public:
    // Finishes the run's outputs as the one way out does, given the status
    // and what to say on standard error; registered for the object's life.
    using Finish = std::function<void(int status, const std::string& message)>;
    explicit LastWayOut(Finish finish);
    ~LastWayOut();
    LastWayOut(const LastWayOut&) = delete;
    LastWayOut& operator=(const LastWayOut&) = delete;

    // The registered ending, then the process's end with the status.
    [[noreturn]] static void take(int status, const std::string& message);
};

}  // namespace zk
