#include "studio/icons.h"

#include "machine/screen.h"
#include "studio/bubble_geometry.h"
#include "studio/layout.h"
#include "studio/paint.h"
#include "studio/widgets.h"

namespace zk::studio {
namespace {

// Painted at the top-left of a scratch screen and cut out.
template <typename Paint>
ImageBlock paintBlock(int width, int height, int background, Paint paint) {
    Screen screen;
    screen.fillBox(0, 0, width - 1, height - 1, background);
    Canvas canvas(screen, 0, 0, width, height);
    paint(canvas, screen);
    return screen.captureBlock(0, 0, width - 1, height - 1);
}

// The left button holds (4, 4) and the right one (10, 4), the points the
// game paints from; the divider between them is closed top to bottom.
void paintMouse(Canvas&, Screen& s) {
    drawPixelArt(s, 0, 0,
                 {".........0.........",  //
                  ".........0.........",  //
                  ".....000000000.....",  //
                  "...00ffff0ffff00...",  //
                  "..0ffffff0ffffff0..",  //
                  "..0ffffff0ffffff0..",  //
                  "..0ffffff0ffffff0..",  //
                  "..0ffffff0ffffff0..",  //
                  "..0ffffff0ffffff0..",  //
                  "..0ffffff0ffffff0..",  //
                  "..000000000000000..",  //
                  "..022222222222280..",  //
                  "..022222222222280..",  //
                  "..022222222222280..",  //
                  "..022222222222280..",  //
                  "..022222222222280..",  //
                  "..022222222222280..",  //
                  "..022222222222280..",  //
                  "..022222222222280..",  //
                  "..022222222222280..",  //
                  "..028222222222880..",  //
                  "...0222222222280...",  //
                  "....00222222800....",  //
                  "......0000000......"});
}

void paintClock(Canvas& c, Screen&) {
    const auto shape = [&] { return Shape(c.width(), c.height()); };
    shape().addEllipse(1, 1, 7, 7).paint(c, kRed, kBlack);  // the bells
    shape().addEllipse(11, 1, 17, 7).paint(c, kRed, kBlack);
    shape().addLine({4, 21}, {2, 24}).addLine({14, 21}, {16, 24}).paint(c, kBlack);  // the feet
    shape().addEllipse(0, 4, 18, 23).paint(c, kRed, kBlack);
    shape().addEllipse(3, 7, 15, 20).paint(c, kWhite, kBlack);
    shape().addPixel(9, 9).addPixel(13, 14).addPixel(9, 18).addPixel(5, 14).paint(c, kDarkEdge);
    shape()
        .addLine({9, 14}, {9, 10})
        .addLine({9, 14}, {12, 12})
        .paint(c, kBlack);  // ten past twelve
    shape().addPixel(9, 14).paint(c, kRed);
    shape().addLine({8, 2}, {10, 2}).addPixel(9, 3).paint(c, kBlack);  // the hammer
}

// The rounded body around the text and the tail that hangs from it, its
// tip on the bottom row, bending a little towards the speaker.
Shape bubbleShape() {
    Shape s(kBubbleWidth, kBubbleHeight);
    constexpr int left = 2, top = 1, right = kBubbleWidth - 3, bottom = 67, r = 15;
    s.addBox(left + r, top, right - r, bottom).addBox(left, top + r, right, bottom - r);
    for (const Point corner : {Point{left, top}, Point{right - 2 * r, top},
                               Point{left, bottom - 2 * r}, Point{right - 2 * r, bottom - 2 * r}})
        s.addEllipse(corner.x, corner.y, corner.x + 2 * r, corner.y + 2 * r);
    s.addPolygon({{19, 60},
                  {44, 60},
                  {kTailTipX + 1, kBubbleHeight - 1},
                  {kTailTipX, kBubbleHeight - 1},
                  {24, 78}});
    return s;
}

}  // namespace

ImageBlock mouseIcon() {
    return paintBlock(kIndicator.width(), kIndicator.height(), kIndicatorBackground, paintMouse);
}

ImageBlock clockIcon() {
    return paintBlock(kIndicator.width(), kIndicator.height(), kIndicatorBackground, paintClock);
}

ImageBlock hatchPattern() {
    const Rect area = optionClickArea(1);
    return paintBlock(area.width(), area.height(), kBlack, [&](Canvas& c, Screen&) {
        // Brown over an option's light face gives red (2 | 1 = 3) while the
        // navy letters keep their colour (9 | 1 = 9): the words stay readable
        // under the stripes and the line through them.
        Shape stripes(c.width(), c.height());
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if ((x + y) % 7 < 2) stripes.addPixel(x, y);
        stripes.addBox(0, c.height() / 2, c.width() - 1, c.height() / 2);
        stripes.paint(c, kBrown);
    });
}

ImageBlock bubbleMask() {
    return paintBlock(kBubbleWidth, kBubbleHeight, kWhite,
                      [](Canvas& c, Screen&) { bubbleShape().paint(c, kBlack); });
}

ImageBlock bubblePicture() {
    return paintBlock(kBubbleWidth, kBubbleHeight, kBlack, [](Canvas& c, Screen&) {
        const Shape bubble = bubbleShape();
        bubble.paint(c, kBubbleColour);
        Shape outline = bubble.edge();
        outline.add(Shape(bubble).cut(outline).edge());
        outline.paint(c, kBlack);
    });
}

}  // namespace zk::studio
