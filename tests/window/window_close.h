// Closing a real window as a window manager does when the player clicks its
// close box (Xvfb runs none): the window is asked to close and its program
// decides.
#pragma once

#include <string>

namespace zk::test {

// False when there is no X display.
bool askWindowToClose(const std::string& windowId);

}  // namespace zk::test
