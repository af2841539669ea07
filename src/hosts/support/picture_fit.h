// Where the game's 640x480 picture stands in a host's output (a window, a
// terminal): scaled by whole multiples and centred, and which picture pixel
// a point of the output shows.
#pragma once

#include "hosts/support/host_side.h"
#include "machine/host.h"

namespace zk {

// Where the 640x480 picture stands in an output of outputWidth x
// outputHeight pixels: the largest whole multiple that fits, centred, the
// rest black; shrunk to fit when the output is smaller than the picture.
struct PictureRect {
    int x = 0, y = 0, width = kScreenWidth, height = kScreenHeight;
    bool operator==(const PictureRect&) const = default;
};
PictureRect fitPicture(int outputWidth, int outputHeight);

// The picture pixel under an output pixel, held on the picture's edge when
// the point lies on the black border.
struct PicturePoint {
    int x = 0, y = 0;
    bool operator==(const PicturePoint&) const = default;
};
PicturePoint pictureAt(const PictureRect& picture, int outputX, int outputY);

// The window's starting scale: the largest whole multiple of 640x480 that
// takes at most 90% of the desktop each way, at least 1.
int defaultScale(int desktopWidth, int desktopHeight);

}  // namespace zk
