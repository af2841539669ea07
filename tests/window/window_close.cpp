/*
 * Opens a short-lived X connection of its own, sends the given window a WM_DELETE_WINDOW client
 * message and returns without waiting for the program to react.
 */
#include "window/window_close.h"

#include <X11/Xlib.h>

namespace zk::test {

bool askWindowToClose(const std::string& windowId) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const auto window = static_cast<Window>(std::stoul(windowId));
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 selects data.l, whose elements are longs even where a long has 64 bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);  // flushes the request
    return true;
}

}  // namespace zk::test
