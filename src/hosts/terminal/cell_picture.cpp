/*
 * Scales the game's picture to half-block cells and produces the escapes that update a terminal to
 * it. fitDots places the picture, areaOfDot and pixelOfCell map from that layout back to pixels,
 * and CellScreen averages each dot's pixels into a pen. draw() compares the pens with the cells it
 * remembers and returns text only for the differences, so that text has to reach the terminal for
 * the two to stay in step. resize() comes before the first draw(), which otherwise has no cells to
 * go through.
 */
#include "hosts/terminal/cell_picture.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace zk {

namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::string_view kUpperHalfBlock = "\u2580";

int squaredDistance(int r1, int g1, int b1, int r2, int g2, int b2) {
    return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

}  // namespace

DotLayout fitDots(int columns, int rows) {
    // Two dots a row and 4:3 give the width: 80 x 24 cells allow 48 * 4 / 3 = 64 dots across and
    // 48 down, with 8 black columns at the left.
    const int width = std::max(0, std::min(columns, 2 * rows * 4 / 3));
    const int height = width * 3 / 4;
    return {columns, rows, (columns - width) / 2, (2 * rows - height) / 2, width, height};
}

std::optional<PictureArea> areaOfDot(const DotLayout& layout, int column, int halfRow) {
    const int u = column - layout.left, v = halfRow - layout.top;
    if (u < 0 || u >= layout.width || v < 0 || v >= layout.height) return std::nullopt;
    // On a terminal wider than the picture a pixel stands for several dots.
    const auto span = [](int i, int dots, int pixels) {
        // Each range ends just before the next begins, so no pixel is skipped or counted twice
        // when shrinking: 4 dots over 10 pixels take 0-1, 2-4, 5-6 and 7-9.
        const int first = i * pixels / dots;
        return std::pair(first, std::max(first, (i + 1) * pixels / dots - 1));
    };
    const auto [x1, x2] = span(u, layout.width, kScreenWidth);
    const auto [y1, y2] = span(v, layout.height, kScreenHeight);
    return PictureArea{x1, y1, x2, y2};
}

PicturePixel pixelOfCell(const DotLayout& layout, int column, int row) {
    // An empty picture would give the clamp a reversed range and the divisions below a zero.
    if (layout.width < 1 || layout.height < 1) return {};
    const int u = std::clamp(column - layout.left, 0, layout.width - 1);
    // The cell's centre is the line between its two dots.
    const int v = 2 * row + 1 - layout.top;
    // Doubling takes the middle of the dot in whole numbers; u is already held inside, so only y
    // needs a clamp.
    return {(2 * u + 1) * kScreenWidth / (2 * layout.width),
            std::clamp(v * kScreenHeight / layout.height, 0, kScreenHeight - 1)};
}

ColourDepth colourDepthOf(const char* colorterm) {
    const std::string_view value = colorterm ? colorterm : "";
    return value == "truecolor" || value == "24bit" ? ColourDepth::Truecolor
                                                    : ColourDepth::Palette256;
}

int nearestOf256(std::uint32_t rgb) {
    constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // The bounds lie midway between neighbouring levels: 154 goes to level 2 (135) and 155 to
    // level 3 (175).
    const auto level = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
    const int ri = level(r), gi = level(g), bi = level(b);
    const int cube = squaredDistance(r, g, b, kLevels[ri], kLevels[gi], kLevels[bi]);
    const int average = (r + g + b) / 3;
    // The greys run from 8 to 238 in steps of 10, so subtracting 3 rounds to the nearest: 12 gives
    // 8, 13 gives 18.
    const int greyIndex = average > 238 ? 23 : std::max(0, (average - 3) / 10);
    const int grey = 8 + 10 * greyIndex;
    // A tie goes to the cube. For 0x808080 the cube's 135 is 147 away and grey 128 is exact, so
    // the result is 244.
    return squaredDistance(r, g, b, grey, grey, grey) < cube ? 232 + greyIndex
                                                             : 16 + 36 * ri + 6 * gi + bi;
}

void CellScreen::resize(int columns, int rows) {
    layout_ = fitDots(columns, rows);
    // A default cell equals no pen, so the next draw() writes the whole screen.
    shown_.assign(static_cast<std::size_t>(std::max(0, columns * rows)), Cell{});
}

std::uint32_t CellScreen::pen(std::uint32_t argb) const {
    return depth_ == ColourDepth::Truecolor ? argb & 0xFFFFFF
                                            : static_cast<std::uint32_t>(nearestOf256(argb));
}

std::uint32_t CellScreen::dot(std::span<const std::uint32_t> argb, int column, int halfRow) const {
    const auto area = areaOfDot(layout_, column, halfRow);
    if (!area) return pen(kBlack);
    std::array<unsigned, 3> sums{};
    for (int y = area->y1; y <= area->y2; ++y)
        for (int x = area->x1; x <= area->x2; ++x) {
            const std::uint32_t pixel = argb[static_cast<std::size_t>(y * kScreenWidth + x)];
            for (int channel = 0; channel < 3; ++channel)
                sums[channel] += (pixel >> (16 - 8 * channel)) & 0xFF;
        }
    // Both ends of the area are inclusive, and it holds at least one pixel, so count is never
    // zero.
    const unsigned count =
        static_cast<unsigned>((area->x2 - area->x1 + 1) * (area->y2 - area->y1 + 1));
    std::uint32_t mean = 0;
    // Adding half the count rounds to nearest: 0 and 255 average to 128, not 127.
    for (int channel = 0; channel < 3; ++channel)
        mean = mean << 8 | (sums[channel] + count / 2) / count;
    return pen(mean);
}

// The layer is '3' for the foreground or '4' for the background, so palette pen 16 on '4' gives
// 48;5;16.
void CellScreen::setPen(std::string& out, char layer, std::uint32_t pen) const {
    out += "\x1b[";
    out += layer;
    if (depth_ == ColourDepth::Truecolor)
        out += "8;2;" + std::to_string(pen >> 16) + ';' + std::to_string((pen >> 8) & 0xFF) + ';' +
               std::to_string(pen & 0xFF) + 'm';
    else
        out += "8;5;" + std::to_string(pen) + 'm';
}

std::string CellScreen::draw(std::span<const std::uint32_t> argb) {
    std::string out;
    // Colours and cursor start unknown in each call, so the first changed cell sets them all,
    // whatever was written to the terminal in between.
    std::optional<Cell> pens;           // the colours set last
    int nextColumn = -1, nextRow = -1;  // where the cursor stands, when known
    for (int row = 0; row < layout_.rows; ++row)
        for (int column = 0; column < layout_.columns; ++column) {
            const Cell cell{dot(argb, column, 2 * row), dot(argb, column, 2 * row + 1)};
            Cell& shown = shown_[static_cast<std::size_t>(row * layout_.columns + column)];
            if (cell == shown) continue;
            // Writing a cell moves the cursor one to the right, so a run of changed cells needs
            // only one placement.
            if (row != nextRow || column != nextColumn)
                out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
            if (!pens || pens->upper != cell.upper) setPen(out, '3', cell.upper);
            if (!pens || pens->lower != cell.lower) setPen(out, '4', cell.lower);
            out += kUpperHalfBlock;
            pens = shown = cell;
            // Past the last column the cursor waits to wrap: placed anew.
            nextRow = row;
            nextColumn = column + 1 < layout_.columns ? column + 1 : -1;
        }
    return out;
}

}  // namespace zk
