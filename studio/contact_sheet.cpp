/*
 * Draws the pictures into plain ARGB buffers and saves them as PNG. For the contact sheet, the
 * tiles are gathered with their captions, shelve gives each a place and works out the height, and
 * a Sheet of that height is then painted tile by tile. The main screen is joined from its strips
 * once for the sheet's first tile and in the same way for its own file. Game colours pass through
 * argb, while captions and frames use colours of their own.
 */
#include "studio/contact_sheet.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "hosts/support/render.h"
#include "machine/font.h"
#include "machine/screen.h"
#include "studio/palette.h"
#include "studio/staff_warnings.h"

namespace zk::studio {
namespace {

constexpr int kZoom = 2;
constexpr int kSheetWidth = 1320;
constexpr int kMargin = 20;
constexpr int kGap = 16;
// Glyphs are 16 pixels tall, which leaves 4 rows above the picture; the 3 pixels of a warning
// frame fit in them without touching the caption.
constexpr int kCaptionHeight = 20;
constexpr std::uint32_t kSheetColour = 0xFF202428;
constexpr std::uint32_t kCaptionColour = 0xFFE8E0C8;
constexpr std::uint32_t kWarningColour = 0xFFFF3030;  // no colour of the game's
constexpr int kWarningFrame = 3;

std::uint32_t argb(int index) {
    const Component3& c = kPalette[static_cast<std::size_t>(index & 15)];
    // Spreads 6 bits over 8 by repeating the top bits at the bottom, so that full brightness is
    // reached: 63 gives 252 | 3 = 255, 42 gives 168 | 2 = 170, and 0 stays 0.
    const auto widen = [](int v) { return static_cast<std::uint32_t>((v << 2) | (v >> 4)); };
    return 0xFF000000u | (widen(c.red) << 16) | (widen(c.green) << 8) | widen(c.blue);
}

// The three strips put on a cleared screen with Xor, as the game shows them.
ImageBlock assembledMainScreen(const std::vector<Picture>& pictures) {
    Screen screen;
    // Strips are stacked in the order of the list, each starting where the one before ended, so
    // the list must hold them from top to bottom.
    int y = 0;
    for (const Picture& p : pictures)
        if (p.file.starts_with("Velmar")) {
            screen.putBlock(0, y, p.block, PutAction::Xor);
            y += p.block.height();
        }
    return screen.captureBlock(0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

class Sheet {
public:
    explicit Sheet(int height)
        : height_(height), argb_(static_cast<std::size_t>(kSheetWidth * height), kSheetColour) {}

    void block(int left, int top, const ImageBlock& b, int zoom) {
        // Loops over the enlarged pixels and divides back: at zoom 2, columns 0 and 1 both read
        // source column 0.
        for (int y = 0; y < b.height() * zoom; ++y)
            for (int x = 0; x < b.width() * zoom; ++x)
                at(left + x, top + y) = argb(b.pixel(x / zoom, y / zoom));
    }
    void frame(int left, int top, int width, int height, int thickness) {
        // Covers the rectangle and a border around it but paints the border alone, so the picture
        // inside is kept and the frame may be drawn after it.
        for (int y = top - thickness; y < top + height + thickness; ++y)
            for (int x = left - thickness; x < left + width + thickness; ++x)
                if (x < left || x >= left + width || y < top || y >= top + height)
                    at(x, y) = kWarningColour;
    }
    void text(int left, int top, const std::string& s, std::uint32_t colour) {
        for (const char ch : s) {
            // The cast keeps accented letters, above 127 in code page 850, from becoming negative
            // where char is signed. Bit 7 of a glyph's row is its leftmost pixel.
            const Glyph& rows = glyph(static_cast<std::uint8_t>(ch));
            for (int gy = 0; gy < 16; ++gy)
                for (int gx = 0; gx < 8; ++gx)
                    if ((rows[static_cast<std::size_t>(gy)] >> (7 - gx)) & 1)
                        at(left + gx, top + gy) = colour;
            left += 8;
        }
    }
    void write(const std::filesystem::path& png) const {
        writePng(png, kSheetWidth, height_, argb_);
    }

private:
    // Pixels are stored row by row; callers must keep x and y within the sheet, which the places
    // and height from shelve are there to ensure.
    std::uint32_t& at(int x, int y) { return argb_[static_cast<std::size_t>(y * kSheetWidth + x)]; }
    int height_;
    std::vector<std::uint32_t> argb_;
};

struct Placed {
    int x, y;
};

// Left to right in rows, a new row when a tile would pass the right margin.
std::vector<Placed> shelve(const std::vector<SheetTile>& tiles, int& height) {
    std::vector<Placed> places;
    int x = kMargin, y = kMargin, rowHeight = 0;
    for (const SheetTile& t : tiles) {
        // A caption wider than its picture sets the tile's width, at 8 pixels a byte, so that
        // neighbouring captions do not overlap.
        const int w = std::max(t.block.width() * kZoom, 8 * static_cast<int>(t.caption.size()));
        const int h = kCaptionHeight + t.block.height() * kZoom;
        // The right limit is 1320 - 20 = 1300. Tiles 600 wide go at x = 20 and x = 636; a third at
        // 1252 would end at 1852 and starts a new row. The old row's height must be added to y
        // before it is reset.
        if (x + w > kSheetWidth - kMargin) x = kMargin, y += rowHeight + kGap, rowHeight = 0;
        places.push_back({x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    height = y + rowHeight + kMargin;
    return places;
}

// The character a portrait's file is of, 1..28, or 0: "pro17_1.GGP" is 17.
std::size_t portraitNumber(const std::string& file) {
    if (!file.starts_with("pro") || !file.ends_with("_1.GGP")) return 0;
    // The conversion stops at the underscore, so the digits must follow directly after "pro".
    return static_cast<std::size_t>(std::stoi(file.substr(3)));
}

}  // namespace

std::vector<SheetTile> contactSheetTiles(const std::vector<Picture>& pictures,
                                         const std::vector<Character>& characters) {
    // This set counts people from 0, portrait files from 1, hence the number - 1 in both lookups
    // below.
    const std::set<std::size_t> warned = peopleWarnedAbout(characters);
    std::vector<SheetTile> tiles{{"Velmarco.ggp + Velmar1..3.GGP", assembledMainScreen(pictures)}};
    for (const Picture& p : pictures) {
        if (p.file.starts_with("Velmar")) continue;
        const std::size_t number = portraitNumber(p.file);
        if (number == 0)
            tiles.push_back({p.file, p.block});
        else
            tiles.push_back({characters.at(number - 1).name, p.block, warned.contains(number - 1)});
    }
    return tiles;
}

void writeContactSheet(const std::vector<Picture>& pictures,
                       const std::vector<Character>& characters, const std::filesystem::path& png) {
    const std::vector<SheetTile> tiles = contactSheetTiles(pictures, characters);
    int height = 0;
    // Comes before the sheet is made, because it also sets the height that the sheet's buffer
    // needs.
    const std::vector<Placed> places = shelve(tiles, height);
    Sheet sheet(height);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const SheetTile& tile = tiles[i];
        const int x = places[i].x, y = places[i].y;
        sheet.text(x, y, tile.caption, tile.warned ? kWarningColour : kCaptionColour);
        sheet.block(x, y + kCaptionHeight, tile.block, kZoom);
        if (tile.warned)
            sheet.frame(x, y + kCaptionHeight, tile.block.width() * kZoom,
                        tile.block.height() * kZoom, kWarningFrame);
    }
    sheet.write(png);
}

void writeMainScreenShot(const std::vector<Picture>& pictures, const std::filesystem::path& png) {
    const ImageBlock screen = assembledMainScreen(pictures);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) out.push_back(argb(screen.pixel(x, y)));
    writePng(png, screen.width(), screen.height(), out);
}

}  // namespace zk::studio
