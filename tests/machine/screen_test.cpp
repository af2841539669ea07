#include "machine/screen.h"

#include <gtest/gtest.h>

#include "machine/errors.h"

namespace zk {
namespace {

TEST(ImageBlock, LayoutIsPlanarLineByLine) {
    // A 10-pixel line takes two bytes per plane; colour 5 (planes 0 and 2)
    // at x = 0 sets bit 7 of the first byte of plane rows 0 and 2.
    Screen screen;
    screen.setPixel(0, 0, 5);
    screen.setPixel(9, 0, 8);
    const ImageBlock block = screen.captureBlock(0, 0, 9, 1);
    ASSERT_EQ(block.bytes.size(), ImageBlock::sizeFor(10, 2));
    EXPECT_EQ(block.width(), 10);
    EXPECT_EQ(block.height(), 2);
    const std::vector<std::uint8_t> line0(block.bytes.begin() + 4, block.bytes.begin() + 12);
    EXPECT_EQ(line0, (std::vector<std::uint8_t>{0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x40}));
    EXPECT_EQ(ImageBlock::sizeFor(640, 204), 65284u);
}

TEST(ImageBlock, CaptureAndPutRoundTrip) {
    Screen screen;
    for (int i = 0; i < 16; ++i) screen.fillBox(100 + i, 50, 100 + i, 60, i);
    const ImageBlock block = screen.captureBlock(100, 50, 115, 60);
    screen.clear();
    screen.putBlock(300, 200, block, PutAction::Replace);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(screen.pixel(300 + i, 205), i);
    EXPECT_EQ(screen.pixel(316, 205), 0);  // padding bits beyond the width are not drawn
}

TEST(ImageBlock, PutActionsCombineIndices) {
    struct Case {
        PutAction action;
        int expected;
    };
    // Screen colour 0b1100 under block colour 0b1010.
    for (const auto& [action, expected] :
         {Case{PutAction::Or, 0b1110}, Case{PutAction::And, 0b1000},
          Case{PutAction::Invert, 0b0101}, Case{PutAction::Replace, 0b1010},
          Case{PutAction::Xor, 0b0110}}) {
        Screen screen;
        // Twelve pixels wide: a whole byte of each plane and part of the next.
        ImageBlock block = ImageBlock::blank(12, 1);
        for (int x = 0; x < 12; ++x) block.setPixel(x, 0, 0b1010);
        screen.fillBox(0, 0, 20, 10, 0b1100);
        screen.putBlock(2, 2, block, action);
        EXPECT_EQ(screen.pixel(3, 2), expected) << static_cast<int>(action);
        EXPECT_EQ(screen.pixel(13, 2), expected) << static_cast<int>(action);
        EXPECT_EQ(screen.pixel(14, 2), 0b1100);
    }
}

TEST(ImageBlock, RefusesBlocksOffScreenOrShort) {
    Screen screen;
    const ImageBlock block = ImageBlock::blank(10, 10);
    EXPECT_THROW(screen.putBlock(631, 0, block, PutAction::Replace), BasicError);
    EXPECT_THROW(screen.putBlock(-1, 0, block, PutAction::Replace), BasicError);
    EXPECT_NO_THROW(screen.putBlock(630, 470, block, PutAction::Replace));
    ImageBlock shortBlock = block;
    shortBlock.bytes.resize(shortBlock.bytes.size() - 1);
    EXPECT_THROW(screen.putBlock(0, 0, shortBlock, PutAction::Replace), BasicError);
    ImageBlock hostile = block;
    hostile.bytes[2] = 0xFF, hostile.bytes[3] = 0xFF;  // a height the data does not hold
    EXPECT_THROW(screen.putBlock(0, 0, hostile, PutAction::Replace), BasicError);
    EXPECT_THROW(screen.captureBlock(630, 0, 640, 5), BasicError);
}

TEST(Drawing, EndPointsIncludedAndClippedAtTheEdge) {
    Screen screen;
    screen.drawLine(630, 10, 650, 10, 3);
    EXPECT_EQ(screen.pixel(630, 10), 3);
    EXPECT_EQ(screen.pixel(639, 10), 3);
    screen.drawLine(5, 5, 8, 8, 4);
    for (int i = 5; i <= 8; ++i) EXPECT_EQ(screen.pixel(i, i), 4);
    screen.drawBox(20, 20, 30, 25, 2);
    EXPECT_EQ(screen.pixel(20, 20), 2);
    EXPECT_EQ(screen.pixel(30, 25), 2);
    EXPECT_EQ(screen.pixel(25, 22), 0);
    screen.fillBox(-10, 470, 5, 500, 9);
    EXPECT_EQ(screen.pixel(0, 479), 9);
    EXPECT_EQ(screen.pixel(5, 470), 9);
    EXPECT_EQ(screen.pixel(6, 470), 0);
    screen.setPixel(-1, -1, 7);  // ignored, no fault
}

TEST(Drawing, FloodFillStopsAtTheBorderColour) {
    Screen screen;
    screen.drawBox(10, 10, 20, 20, 8);
    screen.setPixel(15, 15, 3);  // a pixel of another colour inside is painted too
    screen.floodFill(12, 12, 4, 8);
    EXPECT_EQ(screen.pixel(11, 11), 4);
    EXPECT_EQ(screen.pixel(15, 15), 4);
    EXPECT_EQ(screen.pixel(19, 19), 4);
    EXPECT_EQ(screen.pixel(10, 10), 8);
    EXPECT_EQ(screen.pixel(21, 21), 0);
    // Painting with the colour already there still ends; starting on the
    // border paints nothing.
    screen.floodFill(12, 12, 4, 8);
    screen.floodFill(10, 10, 5, 8);
    EXPECT_EQ(screen.pixel(10, 10), 8);
    // Without a closed border the fill reaches the whole screen.
    Screen open;
    open.floodFill(0, 0, 6, 8);
    EXPECT_EQ(open.pixel(639, 479), 6);
}

TEST(TextCells, HoldTheLastPrintedByteUntilDrawnOver) {
    Screen screen;
    screen.drawGlyph(2, 5, 'A', 14, false);
    screen.drawGlyph(2, 6, 'B', 14, false);
    EXPECT_EQ(screen.cell(2, 5), 'A');
    EXPECT_EQ(screen.rowText(2).substr(4, 2), "AB");
    screen.setPixel(5 * 8 + 1, 16 + 3, 1);  // a pixel inside cell (2, 6)
    EXPECT_EQ(screen.cell(2, 6), 0);
    EXPECT_EQ(screen.cell(2, 5), 'A');
    screen.fillBox(0, 0, 639, 479, 0);
    EXPECT_EQ(screen.cell(2, 5), 0);
}

TEST(TextCells, GlyphOnColourZeroOrExclusiveOr) {
    Screen screen;
    screen.fillBox(0, 0, 15, 15, 15);
    screen.drawGlyph(1, 1, 0xDB, 14, false);  // the full block: every pixel in the colour
    EXPECT_EQ(screen.pixel(0, 0), 14);
    screen.drawGlyph(1, 2, ' ', 14, false);  // a blank: the cell becomes colour 0
    EXPECT_EQ(screen.pixel(8, 0), 0);
    screen.fillBox(16, 0, 31, 15, 15);
    screen.drawGlyph(1, 3, 0xDC, 6, true);  // lower half block, xor 6
    EXPECT_EQ(screen.pixel(16, 2), 15);     // the rest of the cell stays
    EXPECT_EQ(screen.pixel(16, 12), 15 ^ 6);
}

}  // namespace
}  // namespace zk
