/*
 * Integer arithmetic that places the picture in an output, maps output points back to picture
 * pixels and picks a starting scale.
 */
#include "hosts/support/picture_fit.h"

#include <algorithm>

namespace zk {

PictureRect fitPicture(int outputWidth, int outputHeight) {
    const int scale = std::min(outputWidth / kScreenWidth, outputHeight / kScreenHeight);
    int width = kScreenWidth * scale, height = kScreenHeight * scale;
    if (scale < 1) {
        // An output of 320x400 gets width min(320, 533) = 320 and height 240, placed at (0, 80).
        // The floor of 1 keeps pictureAt from dividing by zero.
        width = std::max(1, std::min(outputWidth, outputHeight * kScreenWidth / kScreenHeight));
        height = std::max(1, width * kScreenHeight / kScreenWidth);
    }
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

PicturePoint pictureAt(const PictureRect& picture, int outputX, int outputY) {
    const int x = std::clamp(outputX - picture.x, 0, picture.width - 1);
    const int y = std::clamp(outputY - picture.y, 0, picture.height - 1);
    return {x * kScreenWidth / picture.width, y * kScreenHeight / picture.height};
}

int defaultScale(int desktopWidth, int desktopHeight) {
    // A desktop of 1920x1080 gives 17280 / 6400 = 2 across and 9720 / 4800 = 2 down, so the scale
    // is 2.
    const int across = desktopWidth * 9 / (10 * kScreenWidth);
    const int down = desktopHeight * 9 / (10 * kScreenHeight);
    return std::max(1, std::min(across, down));
}

}  // namespace zk
