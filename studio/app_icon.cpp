/*
 * Draws a square card-back icon in palette colours at a requested size and turns it into 32-bit
 * pixels, either as PNG files in per-size folders or as the bytes of a BMP. The picture is painted
 * in layers on a scratch screen, later ones covering earlier ones, and then read back index by
 * index through the palette. One rounded card shape serves both as the painted background and as
 * the mask that leaves the corners transparent.
 */
#include "studio/app_icon.h"

#include <algorithm>
#include <string>

#include "hosts/support/render.h"
#include "studio/paint.h"
#include "studio/palette.h"

namespace zk::studio {
namespace {

// The sky lattice of the card back and its gold frame, from these sizes up.
constexpr int kLatticeFrom = 64;
constexpr int kFrameFrom = 32;

// The question mark, 5x7, scaled by whole pixels.
constexpr std::array<const char*, 7> kQuestionMark{
    ".###.", "#...#", "....#", "..##.", "..#..", ".....", "..#..",
};

std::uint32_t argbOf(int index) {
    const Component3& c = kPalette[static_cast<std::size_t>(index & 15)];
    // Copying the top two of six bits into the low end stretches 0..63 over the whole 0..255: 63
    // gives 252 | 3 = 255, where a plain shift would stop at 252.
    const auto widen = [](int v) { return static_cast<std::uint32_t>((v << 2) | (v >> 4)); };
    return 0xFF000000u | (widen(c.red) << 16) | (widen(c.green) << 8) | widen(c.blue);
}

Shape roundedCard(int size) {
    const int r = size / 8, last = size - 1;
    Shape card(size, size);
    // Two crossing boxes leave only the four corner squares open, and an ellipse rounds off each
    // one. At size 64, r is 8 and the ellipses start at 0 and 47.
    card.addBox(r, 0, last - r, last).addBox(0, r, last, last - r);
    for (const int x : {0, last - 2 * r})
        for (const int y : {0, last - 2 * r}) card.addEllipse(x, y, x + 2 * r, y + 2 * r);
    return card;
}

void paintQuestionMark(Canvas& c, int left, int top, int pixel, int colour) {
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (kQuestionMark[static_cast<std::size_t>(row)][col] == '#')
                c.box(left + col * pixel, top + row * pixel, left + (col + 1) * pixel - 1,
                      top + (row + 1) * pixel - 1, colour);
}

void paintCardBackIcon(Canvas& c, const Shape& card, int size) {
    card.paint(c, kNavy, kBlack);
    // Small icons keep only what still reads: the card, the medal, the mark.
    if (size >= kLatticeFrom) {
        const int pitch = size / 8;
        Shape lattice(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if ((x + y) % pitch == 0 || (x - y + pitch * size) % pitch == 0)
                    lattice.addPixel(x, y);
        // Cutting the card's edge out of the lattice keeps the outline painted above from being
        // crossed by sky lines.
        lattice.keepWithin(card).cut(card.edge()).paint(c, kSky);
    }
    if (size >= kFrameFrom) {
        const int inset = size / 10, line = std::max(1, size / 48);
        for (int i = 0; i < line; ++i)
            Shape(size, size)
                .addBox(inset + i, inset + i, size - 1 - inset - i, size - 1 - inset - i)
                .edge()
                .paint(c, kGold);
    }
    // The medal and its question mark.
    const int pixel = std::max(1, size * 5 / 8 / 10);
    // Ten pixels across is enough for the 5x7 mark, corners included. The minimum matters only
    // below size 16, where pixel has been raised to 1; at 64, pixel is 4 and both terms give 40.
    const int diameter = std::max(10 * pixel, size * 5 / 8);
    const int from = (size - diameter) / 2;
    Shape medal(size, size);
    medal.addEllipse(from, from, from + diameter - 1, from + diameter - 1);
    medal.paint(c, kWhite, kGold);
    const int left = (size - 5 * pixel) / 2, top = (size - 7 * pixel) / 2;
    // The shadow goes down first so the navy mark covers it. It needs a pixel of 3, reached at
    // size 48, where the offset is 1.
    if (pixel >= 3) paintQuestionMark(c, left + pixel / 2, top + pixel / 2, pixel, kSky);
    paintQuestionMark(c, left, top, pixel, kNavy);
}

}  // namespace

Icon drawIcon(int size) {
    Screen screen;
    Canvas canvas(screen, 0, 0, size, size);
    const Shape card = roundedCard(size);
    paintCardBackIcon(canvas, card, size);
    // Every pixel starts as 0, fully transparent, and only those inside the card are overwritten
    // with opaque colours.
    Icon icon{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (card.contains(x, y))
                icon.argb[static_cast<std::size_t>(y * size + x)] = argbOf(screen.pixel(x, y));
    return icon;
}

std::vector<std::uint8_t> bmpFile(const Icon& icon) {
    const auto pixelBytes = static_cast<std::uint32_t>(icon.argb.size() * 4);
    constexpr std::uint32_t kHeaders = 14 + 40;
    std::vector<std::uint8_t> bmp;
    const auto put = [&](std::uint32_t value, int bytes) {
        // Low byte first, as BMP requires, so a 0xAARRGGBB pixel lands as blue, green, red, alpha.
        for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    bmp.push_back('B'), bmp.push_back('M');
    put(kHeaders + pixelBytes, 4), put(0, 4), put(kHeaders, 4);
    // The information header: 32 bits a pixel, no compression.
    put(40, 4), put(static_cast<std::uint32_t>(icon.size), 4);
    put(static_cast<std::uint32_t>(icon.size), 4), put(1, 2), put(32, 2), put(0, 4);
    put(pixelBytes, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    // A positive height means the bottom row is stored first. Four-byte pixels need no row
    // padding.
    for (int y = icon.size - 1; y >= 0; --y)
        for (int x = 0; x < icon.size; ++x)
            put(icon.argb[static_cast<std::size_t>(y * icon.size + x)], 4);
    return bmp;
}

void writeIcons(const std::filesystem::path& folder) {
    for (const int size : kIconSizes) {
        const Icon icon = drawIcon(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = folder / name / "apps" / "zurbalikondera.png";
        std::filesystem::create_directories(file.parent_path());
        writePng(file, size, size, icon.argb, PngAlpha::Kept);
    }
}

}  // namespace zk::studio
