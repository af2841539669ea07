// The X display's connection lost, or a request it refuses: Xlib would print
// its own line and end the process at once. Instead the run takes its last
// way out, its outputs finished and status 1.
#pragma once

namespace zk {

// Installs the handlers; for windows on X only.
void endWhenTheDisplayGoes();

}  // namespace zk
