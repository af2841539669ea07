/*
 * Copies one window's pixels out of the X server within a single call, which opens its own display
 * connection and closes it before returning.
 */
#include "windows/whole_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zk::test {

WholeWindow grabWholeWindow(const std::string& windowId) {
    WholeWindow whole;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return whole;
    const Window id = std::stoul(windowId);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, id, &attributes)) {
        whole.screenWidth = WidthOfScreen(attributes.screen);
        whole.screenHeight = HeightOfScreen(attributes.screen);
        if (XImage* image = XGetImage(display, id, 0, 0, attributes.width, attributes.height,
                                      AllPlanes, ZPixmap)) {
            // Set only once an image is in hand, so width and height always match the pixels
            // pushed below and stay 0 when XGetImage gives none.
            whole.width = attributes.width;
            whole.height = attributes.height;
            for (int y = 0; y < whole.height; ++y)
                for (int x = 0; x < whole.width; ++x)
                    whole.pixels.push_back(XGetPixel(image, x, y));
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return whole;
}

}  // namespace zk::test
