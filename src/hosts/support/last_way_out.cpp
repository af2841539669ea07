/*
 * Holds one ending for the process, set by a LastWayOut object's constructor and cleared by its
 * destructor; take runs it, or prints the message when there is none.
 */
#include "hosts/support/last_way_out.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <utility>

namespace zk {

namespace {
LastWayOut::Finish registered;
}  // namespace

LastWayOut::LastWayOut(Finish finish) {
    registered = std::move(finish);
}

LastWayOut::~LastWayOut() {
    registered = nullptr;
}

void LastWayOut::take(int status, const std::string& message) {
    try {
        // Emptied before the call, so an ending that itself comes back here is not run twice.
        if (const Finish finish = std::exchange(registered, nullptr))
            finish(status, message);
        else
            std::cerr << "zurbalikondera: " << message << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "zurbalikondera: " << e.what() << std::endl;
    }
    std::_Exit(status);
}

}  // namespace zk
