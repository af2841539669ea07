// The picture in half blocks: where it stands on a terminal of any size,
// which pixels each dot stands for and where the mouse points, the colours
// a terminal takes, and the cells written again when the picture changes.
#include "hosts/terminal/cell_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace zk {
namespace {

TEST(CellPicture, ThePictureIsTheLargestFourByThreeAreaOfDotsThatFits) {
    struct Case {
        int columns, rows;
        DotLayout layout;
    };
    const Case cases[] = {
        {80, 24, {80, 24, 8, 0, 64, 48}},        // the rows decide
        {162, 62, {162, 62, 0, 1, 162, 121}},    // the columns decide
        {200, 40, {200, 40, 47, 0, 106, 79}},    // a wide terminal
        {640, 240, {640, 240, 0, 0, 640, 480}},  // a dot a pixel
        {0, 0, {0, 0, 0, 0, 0, 0}},              // no size at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows);
        EXPECT_EQ(fitDots(c.columns, c.rows), c.layout);
    }
}

TEST(CellPicture, EachDotStandsForItsShareOfThePixelsAndTheBorderForNone) {
    const DotLayout small = fitDots(80, 24), large = fitDots(1280, 480);
    struct Case {
        const DotLayout& layout;
        int column, halfRow;
        std::optional<PictureArea> area;
    };
    const Case cases[] = {
        {small, 8, 0, PictureArea{0, 0, 9, 9}},
        {small, 71, 47, PictureArea{630, 470, 639, 479}},
        {small, 7, 0, std::nullopt},             // left of the picture
        {small, 72, 10, std::nullopt},           // right of it
        {large, 1, 1, PictureArea{0, 0, 0, 0}},  // two dots a pixel
        {large, 1279, 959, PictureArea{639, 479, 639, 479}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.halfRow);
        EXPECT_EQ(areaOfDot(c.layout, c.column, c.halfRow), c.area);
    }
}

TEST(CellPicture, TheMousePointsAtThePixelUnderTheCellsCentreHeldOnTheEdge) {
    const DotLayout small = fitDots(80, 24), tall = fitDots(162, 62);
    struct Case {
        const DotLayout& layout;
        int column, row;
        PicturePixel pixel;
    };
    const Case cases[] = {
        {small, 8, 0, {5, 10}},                               // the first cell of the picture
        {small, 71, 23, {635, 470}}, {small, 0, 0, {5, 10}},  // on the border, held on the edge
        {small, 79, 23, {635, 470}}, {tall, 0, 0, {1, 0}},    // the first row is half border
        {tall, 75, 23, {298, 182}},  {tall, 161, 61, {638, 479}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        EXPECT_EQ(pixelOfCell(c.layout, c.column, c.row), c.pixel);
    }
}

TEST(CellPicture, TruecolorWhenTheTerminalSaysSoElseTheNearestOf256) {
    EXPECT_EQ(colourDepthOf("truecolor"), ColourDepth::Truecolor);
    EXPECT_EQ(colourDepthOf("24bit"), ColourDepth::Truecolor);
    EXPECT_EQ(colourDepthOf("256"), ColourDepth::Palette256);
    EXPECT_EQ(colourDepthOf(nullptr), ColourDepth::Palette256);
    const std::pair<std::uint32_t, int> nearest[] = {
        {0x000000, 16},   // the cube's black
        {0xFFFFFF, 231},  // its white
        {0xAA0000, 124},  // the game's red: 175 is the nearest level
        {0x6E0000, 52},   // nearer 95 than 135, the levels are not evenly apart
        {0x5555FF, 63},   // its light blue
        {0x808080, 244},  // a grey is nearer among the greys
        {0xEEEEEE, 255},  // the lightest grey
    };
    for (const auto& [rgb, index] : nearest) EXPECT_EQ(nearestOf256(rgb), index) << std::hex << rgb;
}

// On a terminal of 8x3 cells a dot is 80x80 pixels: a picture of one colour
// with the dots named in another.
std::vector<std::uint32_t> picture(std::uint32_t colour,
                                   std::vector<std::pair<int, int>> otherDots = {},
                                   std::uint32_t other = 0) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, colour);
    for (const auto& [column, halfRow] : otherDots)
        for (int y = halfRow * 80; y < (halfRow + 1) * 80; ++y)
            for (int x = column * 80; x < (column + 1) * 80; ++x)
                argb[static_cast<std::size_t>(y * kScreenWidth + x)] = other;
    return argb;
}

std::string blocks(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\u2580";
    return text;
}

TEST(CellPicture, OnlyTheCellsThatChangedAreWrittenAgain) {
    constexpr std::uint32_t kRed = 0xFFAA0000, kBlue = 0xFF0000AA;
    const std::string red = "\x1b[38;2;170;0;0m\x1b[48;2;170;0;0m";
    const std::string redOverBlue = "\x1b[38;2;170;0;0m\x1b[48;2;0;0;170m";
    const std::string all =
        "\x1b[1;1H" + red + blocks(8) + "\x1b[2;1H" + blocks(8) + "\x1b[3;1H" + blocks(8);
    CellScreen screen(ColourDepth::Truecolor);
    screen.resize(8, 3);
    EXPECT_EQ(screen.draw(picture(kRed)), all);
    EXPECT_EQ(screen.draw(picture(kRed)), "");
    // The lower dot of the fourth cell of the second row turns blue, and back.
    EXPECT_EQ(screen.draw(picture(kRed, {{3, 3}}, kBlue)), "\x1b[2;4H" + redOverBlue + blocks(1));
    EXPECT_EQ(screen.draw(picture(kRed)), "\x1b[2;4H" + red + blocks(1));
    // Cells side by side are one run: the cursor placed, the colours set, once.
    EXPECT_EQ(screen.draw(picture(kRed, {{2, 3}, {3, 3}, {4, 3}}, kBlue)),
              "\x1b[2;3H" + redOverBlue + blocks(3));
    // A new size: every cell anew.
    screen.resize(8, 3);
    EXPECT_EQ(screen.draw(picture(kRed)), all);
}

TEST(CellPicture, ADotIsTheMeanOfItsPixelsInTheTerminalsColours) {
    // Dot (0, 0) half white, half black: a mid grey; the rest black.
    std::vector<std::uint32_t> argb = picture(0xFF000000);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 40; ++x)
            argb[static_cast<std::size_t>(y * kScreenWidth + x)] = 0xFFFFFFFF;
    CellScreen truecolor(ColourDepth::Truecolor), palette(ColourDepth::Palette256);
    truecolor.resize(8, 3);
    palette.resize(8, 3);
    EXPECT_TRUE(truecolor.draw(argb).starts_with("\x1b[1;1H\x1b[38;2;128;128;128m\x1b[48;2;0;0;0m" +
                                                 blocks(1) + "\x1b[38;2;0;0;0m"));
    EXPECT_TRUE(palette.draw(argb).starts_with("\x1b[1;1H\x1b[38;5;244m\x1b[48;5;16m" + blocks(1) +
                                               "\x1b[38;5;16m"));
}

}  // namespace
}  // namespace zk
