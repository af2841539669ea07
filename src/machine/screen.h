// The VGA screen of the game: 640x480 pixels of 4-bit colour indices, a
// palette of 16 entries, and the 80x30 grid of 8x16 text cells.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/host.h"
#include "machine/image_block.h"

namespace zk {

inline constexpr int kTextRows = 30;
inline constexpr int kTextColumns = 80;

class Screen {
public:
    Screen();

    int pixel(int x, int y) const { return pixels_[index(x, y)]; }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    const Palette& palette() const { return palette_; }

    // Every pixel colour 0 and every text cell empty.
    void clear();
    // As a new screen: cleared, with the start palette. The pixels stay in
    // the memory they were in.
    void reset();
    // Entries of 65536*blue + 256*green + red, components 0..63.
    void setPalette(const std::array<std::int32_t, 16>& entries);

    // Drawing: solid, end points included, clipped at the screen edge.
    void setPixel(int x, int y, int colour);
    void drawLine(int x1, int y1, int x2, int y2, int colour);
    void drawBox(int x1, int y1, int x2, int y2, int colour);
    void fillBox(int x1, int y1, int x2, int y2, int colour);
    // Paints every pixel reachable from (x, y) through pixels that are not
    // of the border colour (4-connected).
    void floodFill(int x, int y, int paint, int border);

    // The inclusive rectangle as an ImageBlock; it must lie on the screen.
    ImageBlock captureBlock(int x1, int y1, int x2, int y2) const;
    // The block's top-left at (x, y); it must lie wholly on the screen and
    // hold every line its size words promise.
    void putBlock(int x, int y, const ImageBlock& block, PutAction action);

    // Glyph drawing for the text grid: the 8x16 glyph of a code page 850
    // byte in cell (row, column), both from 1. With xorColour the glyph's
    // pixels are exclusive-ored with the colour and the rest of the cell
    // stays; otherwise the glyph is drawn in the colour on colour 0.
    void drawGlyph(int row, int column, std::uint8_t character, int colour, bool xorColour);
    // The byte last printed in a cell, 0 once anything else drew over it.
    std::uint8_t cell(int row, int column) const {
        return cells_[static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)];
    }
    // The text of one row of cells, empty cells as blanks.
    std::string rowText(int row) const;

    // Set by every change of pixels or palette; the machine presents and clears it.
    bool changed = true;

private:
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
    }
    static bool onScreen(int x, int y) {
        return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
    }
    void forgetCells(int x1, int y1, int x2, int y2);

    std::vector<std::uint8_t> pixels_;
    Palette palette_{};
    std::array<std::uint8_t, kTextRows * kTextColumns> cells_{};
};

}  // namespace zk
