#include "hosts/sdl/display_loss.h"

#include <X11/Xlib.h>

#include "hosts/support/last_way_out.h"
#include "machine/errors.h"

namespace zk {

namespace {

// Xlib ends the process when this returns, so it does not.
int displayLost(Display*) {
    LastWayOut::take(kExitRuntimeError, "the display went away, and the window with it");
}

}  // namespace

void endWhenTheDisplayGoes() {
    XSetIOErrorHandler(&displayLost);
}

}  // namespace zk
