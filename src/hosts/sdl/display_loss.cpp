#include "hosts/sdl/display_loss.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <string>

#include "hosts/support/last_way_out.h"
#include "machine/errors.h"

namespace zk {

namespace {

// Xlib ends the process when this returns, so it does not.
int displayLost(Display*) {
    LastWayOut::take(kExitRuntimeError, "the display went away, and the window with it");
}

// SDL wakes its waiting event loop by sending the window an event from
// another thread; as the game ends, the window may be gone before that
// event is sent, which is nothing to end on. Any other refused request
// ends the run by the last way out, its outputs finished, rather than by
// Xlib's own exit.
int requestRefused(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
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
