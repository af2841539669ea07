/*
 * Copies a window's picture out of the X server over a connection opened and closed within the one
 * call, thinned to 160 by 120 samples, row after row from the top left.
 */
#include "window/window_grab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "machine/host.h"

namespace zk::test {

std::vector<unsigned long> grabWindow(unsigned long windowId) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    std::vector<unsigned long> pixels;
    if (XImage* image =
            XGetImage(display, windowId, 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap)) {
        for (int y = 0; y < kScreenHeight; y += 4)
            for (int x = 0; x < kScreenWidth; x += 4) pixels.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

}  // namespace zk::test
