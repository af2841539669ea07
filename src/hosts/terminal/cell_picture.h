// The game's picture in a text terminal: each cell is the upper half block,
// its foreground the picture's pixel above and its background the one
// below, so that a cell shows two dots, near square on a terminal's tall
// cells. Each dot is the mean of the pixels it stands for, so that the
// game's thin lines and its text still show at a quarter of their size.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/support/host_side.h"
#include "machine/host.h"

namespace zk {

// Where the picture stands on a terminal of columns x rows cells, counted in
// dots (a column, a half row): the largest 4:3 area that fits, centred, the
// rest black.
struct DotLayout {
    int columns = 0, rows = 0;
    int left = 0, top = 0;      // the picture's first dot
    int width = 0, height = 0;  // dots across and down
    bool operator==(const DotLayout&) const = default;
};
DotLayout fitDots(int columns, int rows);

struct PicturePixel {
    int x = 0, y = 0;
    bool operator==(const PicturePixel&) const = default;
};
// The pixels dot (column, halfRow) stands for; nothing on the border.
std::optional<PictureArea> areaOfDot(const DotLayout& layout, int column, int halfRow);
// The pixel under the centre of cell (column, row), 0-based, where the mouse
// points; held on the picture's edge when the cell is on the border.
PicturePixel pixelOfCell(const DotLayout& layout, int column, int row);

// How a terminal takes colours: as 24-bit RGB, or as the 256 of xterm's
// palette (COLORTERM says which).
enum class ColourDepth { Truecolor, Palette256 };
ColourDepth colourDepthOf(const char* colorterm);
// The nearest of the 6x6x6 cube (16..231) and the greys (232..255).
int nearestOf256(std::uint32_t rgb);

// The cells as the terminal shows them, and the escapes that bring it to a
// new picture: only the cells that changed are written again.
class CellScreen {
public:
    explicit CellScreen(ColourDepth depth) : depth_(depth) {}

    // The terminal's size, first known or changed: every cell is drawn anew.
    void resize(int columns, int rows);
    const DotLayout& layout() const { return layout_; }

    // What to write for the picture, 0xAARRGGBB, kScreenWidth x kScreenHeight.
    std::string draw(std::span<const std::uint32_t> argb);

private:
    // A colour as the escape names it: RGB, or the palette's index.
    std::uint32_t pen(std::uint32_t argb) const;
    std::uint32_t dot(std::span<const std::uint32_t> argb, int column, int halfRow) const;
    void setPen(std::string& out, char layer, std::uint32_t pen) const;

    struct Cell {
        std::uint32_t upper = kUnknown, lower = kUnknown;
        bool operator==(const Cell&) const = default;
    };
    static constexpr std::uint32_t kUnknown = 0xFFFFFFFF;  // no pen is that

    ColourDepth depth_;
    DotLayout layout_;
    std::vector<Cell> shown_;
};

}  // namespace zk
