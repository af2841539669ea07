// Where the picture stands in the window and which of its pixels a window
// point falls on.
#include <gtest/gtest.h>

#include "hosts/support/picture_fit.h"

namespace zk {
namespace {

TEST(WindowLayout, ThePictureTakesTheLargestWholeScaleCentred) {
    const struct {
        int outputWidth, outputHeight;
        PictureRect picture;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {320, 60, 1280, 960}},  // a wide screen: bars each side
        {1300, 2000, {10, 520, 1280, 960}},  // a tall window: bars above and below
        {1279, 959, {319, 239, 640, 480}},   // never a fraction above one
        {320, 480, {0, 120, 320, 240}},      // a window smaller than the picture shrinks it
    };
    for (const auto& c : cases) {
        const PictureRect got = fitPicture(c.outputWidth, c.outputHeight);
        EXPECT_EQ(got, c.picture) << c.outputWidth << 'x' << c.outputHeight << " gave " << got.x
                                  << ',' << got.y << ' ' << got.width << 'x' << got.height;
    }
}

TEST(WindowLayout, AWindowPointFallsOnOnePicturePixelAndTheBorderOnTheEdge) {
    const PictureRect doubled{320, 60, 1280, 960};
    const struct {
        int outputX, outputY;
        PicturePoint pixel;
    } cases[] = {
        {320, 60, {0, 0}}, {321, 61, {0, 0}},        {322, 62, {1, 1}},   {1599, 1019, {639, 479}},
        {0, 0, {0, 0}},    {1919, 1079, {639, 479}}, {960, 10, {320, 0}}, {100, 540, {0, 240}},
    };
    for (const auto& c : cases) {
        const PicturePoint got = pictureAt(doubled, c.outputX, c.outputY);
        EXPECT_EQ(got, c.pixel) << c.outputX << ',' << c.outputY << " gave " << got.x << ','
                                << got.y;
    }
}

TEST(WindowLayout, TheWindowStartsAsLargeAsTheDesktopComfortablyHolds) {
    const struct {
        int desktopWidth, desktopHeight, scale;
    } cases[] = {
        {1920, 1080, 2}, {2560, 1440, 2}, {3840, 2160, 4}, {1366, 768, 1},
        {1280, 1024, 1}, {800, 600, 1},   {640, 480, 1},   {320, 200, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(defaultScale(c.desktopWidth, c.desktopHeight), c.scale)
            << c.desktopWidth << 'x' << c.desktopHeight;
}

}  // namespace
}  // namespace zk
