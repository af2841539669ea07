/*
 * Draws into a buffer of one byte per pixel and keeps beside it a grid of the characters last
 * printed in the 8x16 text cells. Lines and outlines go through setPixel, which clips them; fills,
 * blocks and glyphs write to the buffer directly after limiting or checking their own bounds.
 * Drawing other than glyphs empties the cells it touches, so rowText does not read back text that
 * was drawn over. Changes to pixels or palette raise the changed flag, which nothing here lowers.
 */
#include "machine/screen.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "machine/errors.h"
#include "machine/font.h"

namespace zk {

namespace {

// The palette a VGA card starts with in its 16-colour modes.
constexpr Palette kStartPalette{{{0, 0, 0},
                                 {0, 0, 42},
                                 {0, 42, 0},
                                 {0, 42, 42},
                                 {42, 0, 0},
                                 {42, 0, 42},
                                 {42, 21, 0},
                                 {42, 42, 42},
                                 {21, 21, 21},
                                 {21, 21, 63},
                                 {21, 63, 21},
                                 {21, 63, 63},
                                 {63, 21, 21},
                                 {63, 21, 63},
                                 {63, 63, 21},
                                 {63, 63, 63}}};

}  // namespace

Screen::Screen() : pixels_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0) {
    palette_ = kStartPalette;
}

void Screen::clear() {
    // A byte's 0, not an int's: the standard library fills bytes at once.
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    cells_.fill(0);
    changed = true;
}

void Screen::reset() {
    clear();
    // clear() leaves the palette alone, so it is put back separately; the changed flag is already
    // set by then.
    palette_ = kStartPalette;
}

void Screen::setPalette(const std::array<std::int32_t, 16>& entries) {
    // Each component is 0..63: any other bit set is refused, the palette
    // left as it was.
    for (const std::int32_t entry : entries)
        if ((static_cast<std::uint32_t>(entry) & ~std::uint32_t{0x3F3F3F}) != 0)
            throw BasicError(kIllegalFunctionCall);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Red is the lowest byte: 16149 = 63 * 256 + 21 gives red 21, green 63, blue 0. The shift
        // by 16 needs no mask, since the check refused all higher bits, a negative entry's
        // included.
        const auto v = static_cast<std::uint32_t>(entries[i]);
        palette_[i] = {static_cast<std::uint8_t>(v & 0xFF),
                       static_cast<std::uint8_t>(v >> 8 & 0xFF),
                       static_cast<std::uint8_t>(v >> 16)};
    }
    changed = true;
}

void Screen::setPixel(int x, int y, int colour) {
    if (!onScreen(x, y)) return;
    pixels_[index(x, y)] = static_cast<std::uint8_t>(colour & 15);
    // One pixel empties its whole cell: (17, 40) lies in row 2, column 2 counted from 0, entry 2 *
    // 80 + 2 = 162.
    cells_[static_cast<std::size_t>((y / 16) * kTextColumns + x / 8)] = 0;
    changed = true;
}

void Screen::drawLine(int x1, int y1, int x2, int y2, int colour) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        setPixel(x1, y1, colour);
        if (x1 == x2 && y1 == y2) return;
        // Both tests use the error from before the step, so one pass may move in x, in y or in
        // both. From (0, 0) to (3, 1) the error starts at 3 - 1 = 2 and the pixels are (0, 0), (1,
        // 0), (2, 1), (3, 1).
        const int twice = 2 * error;
        if (twice >= dy) error += dy, x1 += sx;
        if (twice <= dx) error += dx, y1 += sy;
    }
}

void Screen::drawBox(int x1, int y1, int x2, int y2, int colour) {
    drawLine(x1, y1, x2, y1, colour);
    drawLine(x1, y2, x2, y2, colour);
    drawLine(x1, y1, x1, y2, colour);
    drawLine(x2, y1, x2, y2, colour);
}

void Screen::fillBox(int x1, int y1, int x2, int y2, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0), y1 = std::max(y1, 0);
    x2 = std::min(x2, kScreenWidth - 1), y2 = std::min(y2, kScreenHeight - 1);
    for (int y = y1; y <= y2; ++y)
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(index(x1, y)),
                    std::max(0, x2 - x1 + 1), static_cast<std::uint8_t>(colour & 15));
    // Without this test a box wholly left of the screen would empty column 0: x from -20 to -5 is
    // clipped to 0 and -5, and -5 / 8 rounds to 0.
    if (x1 <= x2 && y1 <= y2) forgetCells(x1, y1, x2, y2);
    changed = true;
}

void Screen::floodFill(int x, int y, int paint, int border) {
    border &= 15;
    if (!onScreen(x, y) || pixels_[index(x, y)] == border) return;
    // A visited map keeps the fill finite when the paint is not the border.
    std::vector<bool> seen(pixels_.size(), false);
    std::vector<std::pair<int, int>> todo{{x, y}};
    int left = x, top = y, right = x, bottom = y;
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        // Neighbours are pushed unchecked, so the edge, repeats and the border are all sorted out
        // here, before the pixel is read or painted.
        if (!onScreen(px, py) || seen[index(px, py)] || pixels_[index(px, py)] == border) continue;
        seen[index(px, py)] = true;
        pixels_[index(px, py)] = static_cast<std::uint8_t>(paint & 15);
        left = std::min(left, px), right = std::max(right, px);
        top = std::min(top, py), bottom = std::max(bottom, py);
        todo.insert(todo.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    // The whole rectangle round the painted pixels is forgotten, even cells in it that the fill
    // went round.
    forgetCells(left, top, right, bottom);
    changed = true;
}

ImageBlock Screen::captureBlock(int x1, int y1, int x2, int y2) const {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // With the corners sorted, these two being on screen puts the whole rectangle there.
    if (!onScreen(x1, y1) || !onScreen(x2, y2)) throw BasicError(kIllegalFunctionCall);
    ImageBlock block = ImageBlock::blank(x2 - x1 + 1, y2 - y1 + 1);
    for (int y = y1; y <= y2; ++y) block.captureLine(y - y1, &pixels_[index(x1, y)]);
    return block;
}

void Screen::putBlock(int x, int y, const ImageBlock& block, PutAction action) {
    const int w = block.width(), h = block.height();
    if (!block.complete() || w <= 0 || h <= 0 || !onScreen(x, y) || !onScreen(x + w - 1, y + h - 1))
        throw BasicError(kIllegalFunctionCall, block.source);
    for (int by = 0; by < h; ++by) block.putLine(by, &pixels_[index(x, y + by)], action);
    forgetCells(x, y, x + w - 1, y + h - 1);
    changed = true;
}

void Screen::drawGlyph(int row, int column, std::uint8_t character, int colour, bool xorColour) {
    if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns) return;
    const auto& rows = glyph(character);
    const int left = (column - 1) * 8, top = (row - 1) * 16;
    for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            auto& p = pixels_[index(left + gx, top + gy)];
            // The top bit of a glyph row is its leftmost pixel, hence 7 - gx.
            const bool on = (rows[static_cast<std::size_t>(gy)] >> (7 - gx)) & 1;
            if (xorColour)
                p = on ? static_cast<std::uint8_t>((p ^ colour) & 15) : p;
            else
                p = on ? static_cast<std::uint8_t>(colour & 15) : 0;
        }
    cells_[static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)] = character;
    changed = true;
}

std::string Screen::rowText(int row) const {
    std::string text;
    for (int column = 1; column <= kTextColumns; ++column) {
        const auto c = cell(row, column);
        text += c ? static_cast<char>(c) : ' ';
    }
    return text;
}

// Takes pixel coordinates, ordered and already on the screen. A partly covered cell counts: x from
// 10 to 16 empties columns 1 and 2.
void Screen::forgetCells(int x1, int y1, int x2, int y2) {
    for (int row = y1 / 16; row <= y2 / 16; ++row)
        for (int column = x1 / 8; column <= x2 / 8; ++column)
            cells_[static_cast<std::size_t>(row * kTextColumns + column)] = 0;
}

}  // namespace zk
