/*
 * Checks shapes as sets of pixels and canvases as windows onto a screen. The shape tests build
 * small masks and ask `contains` pixel by pixel, or total them with `countOn`, so that an expected
 * area can be worked out by hand. The canvas test paints well past a window's edges and then reads
 * the screen back to see where the colour stopped.
 */
#include "studio/paint.h"

#include <gtest/gtest.h>

#include <vector>

namespace zk::studio {
namespace {

int countOn(const Shape& shape, int width, int height) {
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) n += shape.contains(x, y) ? 1 : 0;
    return n;
}

TEST(Shape, EllipseTouchesTheMiddleOfEachSideOfItsBox) {
    for (const auto& [x2, y2] :
         {std::pair{8, 4}, std::pair{9, 5}, std::pair{0, 0}, std::pair{20, 3}}) {
        SCOPED_TRACE(std::to_string(x2) + "x" + std::to_string(y2));
        Shape e(32, 32);
        e.addEllipse(x2, y2, 0, 0);  // corners in either order
        EXPECT_TRUE(e.contains(x2 / 2, 0) && e.contains(x2 / 2, y2));
        EXPECT_TRUE(e.contains(0, y2 / 2) && e.contains(x2, y2 / 2));
        // The 0 x 0 ellipse is a single pixel, both corner and middle, so only boxes more than 2
        // across both ways must leave their corners empty.
        if (x2 > 2 && y2 > 2) {
            EXPECT_FALSE(e.contains(0, 0) || e.contains(x2, y2));
        }
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Once x passes x2 the mirrored coordinate is negative, so `contains` must answer
                // false off the grid for this to hold.
                EXPECT_EQ(e.contains(x, y), e.contains(x2 - x, y));  // mirror images
                EXPECT_EQ(e.contains(x, y), e.contains(x, y2 - y));
                if (x > x2 || y > y2) {
                    EXPECT_FALSE(e.contains(x, y));
                }
            }
    }
}

TEST(Shape, PolygonHoldsItsCornersAndEdgesAndNothingBeyond) {
    Shape square(12, 12), box(12, 12);
    square.addPolygon({{2, 3}, {9, 3}, {9, 8}, {2, 8}});
    box.addBox(2, 3, 9, 8);
    EXPECT_EQ(countOn(square, 12, 12), countOn(box, 12, 12));
    // Equal counts alone would allow a displaced copy; nothing left after the cut makes the two
    // the same pixels.
    EXPECT_EQ(countOn(Shape(square).cut(box), 12, 12), 0);

    Shape triangle(12, 12);
    triangle.addPolygon({{0, 0}, {10, 0}, {0, 10}});
    for (int i = 0; i <= 10; ++i) {
        EXPECT_TRUE(triangle.contains(i, 0) && triangle.contains(0, i) &&
                    triangle.contains(i, 10 - i));
        // These points have x + y = 11, one step past the slope where x + y = 10.
        EXPECT_FALSE(triangle.contains(i + 1, 10 - i));
    }
    EXPECT_EQ(countOn(triangle, 12, 12), 66);  // 11 + 10 + ... + 1
}

TEST(Shape, ThickLinesAndEdges) {
    Shape line(10, 10);
    line.addLine({1, 5}, {8, 5}, 3);
    EXPECT_EQ(countOn(line, 10, 10), 10 * 3);  // the pen is centred on the end points too
    EXPECT_TRUE(line.contains(0, 4) && line.contains(9, 6));

    Shape box(10, 10);
    box.addBox(2, 2, 6, 6);
    EXPECT_EQ(countOn(box.edge(), 10, 10), 16);
    EXPECT_FALSE(box.edge().contains(4, 4));
    // Only the side that meets `outside` is outlined.
    Shape outside(10, 10);
    outside.addBox(0, 0, 9, 1);
    const Shape top = box.edgeFacing(outside);
    EXPECT_EQ(countOn(top, 10, 10), 5);
    EXPECT_TRUE(top.contains(2, 2) && top.contains(6, 2));
    EXPECT_EQ(countOn(box.inverted(), 10, 10), 100 - 25);
    EXPECT_TRUE(box.shifted(3, 3).contains(9, 9));
    EXPECT_FALSE(box.shifted(3, 3).contains(2, 2));
}

TEST(Canvas, DrawsInsideItsWindowOnly) {
    Screen screen;
    screen.fillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, 7);
    Canvas canvas(screen, 100, 50, 5, 4);
    Shape big(20, 20);
    big.addBox(0, 0, 19, 19);
    big.paint(canvas, 3, 9);
    canvas.box(-5, -5, 30, 30, 3);
    int painted = 0;
    // The scan starts 10 pixels before the window and ends well after it, so paint that spilled
    // over would be counted.
    for (int y = 40; y < 70; ++y)
        for (int x = 90; x < 120; ++x) painted += screen.pixel(x, y) != 7 ? 1 : 0;
    EXPECT_EQ(painted, 5 * 4);
    EXPECT_EQ(canvas.colour(0, 0), 3);
    EXPECT_EQ(canvas.colour(5, 0), -1);
    EXPECT_EQ(countOn(canvas.pixelsOf(3), 5, 4), 20);
    // A window hanging over the screen's edge clips there.
    Canvas corner(screen, kScreenWidth - 2, kScreenHeight - 2, 5, 5);
    corner.fill(1);
    // Only the window's first 2 x 2 pixels lie on the screen, so (3, 3) is in the window but has
    // no colour.
    EXPECT_EQ(corner.colour(3, 3), -1);
    EXPECT_EQ(screen.pixel(0, 0), 7);
    EXPECT_EQ(screen.pixel(kScreenWidth - 1, kScreenHeight - 1), 1);
}

}  // namespace
}  // namespace zk::studio
