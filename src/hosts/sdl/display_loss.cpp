#include "hosts/sdl/display_loss.h"

#include <X11/Xlib.h>

#include <string>

#include "hosts/support/last_way_out.h"
#include "machine/errors.h"

namespace zk {

namespace {

// Xlib ends the process when this returns, so it does not.
int displayLost(Display*) {
    LastWayOut::take(kExitRuntimeError, "the display went away, and the window with it");
}

// A request the display refuses ends the run by the last way out, its
// outputs finished, rather than by Xlib's own exit.
int requestRefused(Display* display, XErrorEvent* error) {
    char reason[256] = {};
    XGetErrorText(display, error->error_code, reason, sizeof reason);
    LastWayOut::take(kExitRuntimeError,
                     "the display refused a request (" + std::string(reason) + ")");
}

}  // namespace

void endWhenTheDisplayGoes() {
    XSetIOErrorHandler(&displayLost);
    XSetErrorHandler(&requestRefused);
}

}  // namespace zk
