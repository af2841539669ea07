/*
 * Paints text, frames and textures straight onto a Screen and keeps no state between calls, so a
 * caller paints from back to front. Centred text and title bars end in drawText, once the block
 * has been measured by its inked glyph rows and textWidth. Rectangles include their x2 and y2
 * edges. Wood depends on coordinates and seed alone, so repainting an area gives the same grain.
 */
#include "studio/widgets.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "machine/font.h"
#include "studio/palette.h"

namespace zk::studio {
namespace {

// Capital 'A' to 'F' give -1 like a space, so drawPixelArt skips those pixels.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The first and last glyph rows that any character of the text inks.
std::pair<int, int> inkedRows(std::string_view cp850) {
    // The bounds start crossed, so the first inked row sets both. Text without ink leaves 15 above
    // 0 and is given rows 2 to 11 instead.
    int top = 15, bottom = 0;
    for (const char ch : cp850) {
        const Glyph& rows = glyph(static_cast<std::uint8_t>(ch));
        for (int gy = 0; gy < 16; ++gy)
            if (rows[static_cast<std::size_t>(gy)] != 0)
                top = std::min(top, gy), bottom = std::max(bottom, gy);
    }
    return top <= bottom ? std::pair{top, bottom} : std::pair{2, 11};
}

}  // namespace

void drawText(Screen& screen, int x, int y, std::string_view cp850, int colour, TextStyle style) {
    const int k = style.scale;
    const auto paint = [&](int left, int top, int c) {
        for (const char ch : cp850) {
            // The cast keeps codes above 127, such as accented letters, from turning negative
            // where char is signed.
            const Glyph& rows = glyph(static_cast<std::uint8_t>(ch));
            for (int gy = 0; gy < 16; ++gy)
                for (int gx = 0; gx < 8; ++gx)
                    if ((rows[static_cast<std::size_t>(gy)] >> (7 - gx)) & 1)
                        screen.fillBox(left + k * gx, top + k * gy,
                                       left + k * gx + k - 1 + (style.bold ? k : 0),
                                       top + k * gy + k - 1, c);
            left += k * style.advance;
        }
    };
    // The shadow goes first so that the letters cover it where the two overlap.
    if (style.shadow >= 0) paint(x + k, y + k, style.shadow);
    paint(x, y, colour);
}

int textWidth(std::string_view cp850, TextStyle style) {
    // Five bold characters at advance 8 and scale 2 take 2 * (5 * 8 + 1) = 82 pixels; a shadow is
    // not counted.
    return style.scale * (static_cast<int>(cp850.size()) * style.advance + (style.bold ? 1 : 0));
}

void drawTextCentred(Screen& screen, const Rect& box, std::string_view cp850, int colour,
                     TextStyle style) {
    drawLinesCentred(screen, box, {cp850}, colour, 0, style);
}

void drawLinesCentred(Screen& screen, const Rect& box,
                      std::initializer_list<std::string_view> lines, int colour, int pitch,
                      TextStyle style) {
    // The block's inked rows, from the first line's highest stroke (an
    // accent) to the last line's lowest (a descender), stand in the middle.
    const int k = style.scale;
    // The list needs at least one line, since its first and last are read unchecked.
    const int top = inkedRows(*lines.begin()).first;
    const int last = inkedRows(*(lines.end() - 1)).second;
    // The pitch is in screen pixels and is not scaled. One line inked on rows 2 to 11, at scale 1
    // in a box 20 high, has 10 inked rows: y becomes y1 + 5 - 2, and the ink covers y1 + 5 to y1 +
    // 14.
    const int inked = pitch * (static_cast<int>(lines.size()) - 1) + k * (last - top + 1);
    int y = box.y1 + (box.height() - inked) / 2 - k * top;
    for (const std::string_view line : lines) {
        const int x = box.x1 + (box.width() - textWidth(line, style) + k) / 2;
        drawText(screen, x, y, line, colour, style);
        y += pitch;
    }
}

void drawButton(Screen& screen, const Rect& b, int face, int outline) {
    screen.drawBox(b.x1, b.y1, b.x2, b.y2, outline);
    screen.fillBox(b.x1 + 2, b.y1 + 2, b.x2 - 2, b.y2 - 2, face);
    // The raised frame just as the game draws it when a button comes up.
    screen.drawLine(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y1 + 1, kFrameLightColour);
    screen.drawLine(b.x1 + 1, b.y1 + 1, b.x1 + 1, b.y2 - 1, kFrameLightColour);
    // Both dark strokes stop one pixel short, which leaves the bottom left and top right corners
    // of the ring light.
    screen.drawLine(b.x2 - 1, b.y2 - 1, b.x1 + 2, b.y2 - 1, kFrameDarkColour);
    screen.drawLine(b.x2 - 1, b.y2 - 1, b.x2 - 1, b.y1 + 2, kFrameDarkColour);
}

void drawRaisedPanel(Screen& screen, const Rect& panel, int face) {
    drawButton(screen, panel, face, kBlack);
}

void drawSunkenBox(Screen& screen, const Rect& b, int face) {
    screen.fillBox(b.x1, b.y1, b.x2, b.y2, face);
    screen.drawLine(b.x1, b.y1, b.x2, b.y1, kDarkEdge);
    screen.drawLine(b.x1, b.y1, b.x1, b.y2, kDarkEdge);
    screen.drawLine(b.x1 + 1, b.y2, b.x2, b.y2, kLightEdge);
    screen.drawLine(b.x2, b.y1 + 1, b.x2, b.y2, kLightEdge);
}

void drawTitleBar(Screen& screen, const Rect& bar, std::string_view cp850) {
    screen.fillBox(bar.x1, bar.y1, bar.x2, bar.y2, kNavy);
    drawTextCentred(screen, bar, cp850, kYellow, {.bold = true});
}

void drawPixelArt(Screen& screen, int x, int y, std::initializer_list<std::string_view> rows) {
    int row = 0;
    for (const std::string_view line : rows) {
        for (std::size_t i = 0; i < line.size(); ++i)
            if (const int c = hexDigit(line[i]); c >= 0)
                screen.setPixel(x + static_cast<int>(i), y + row, c);
        ++row;
    }
}

void fillWood(Screen& screen, const Rect& area, int seed) {
    screen.fillBox(area.x1, area.y1, area.x2, area.y2, kShade);
    // Thin grain lines that wander in slow triangle waves, some of them
    // broken; whole numbers only, so that every build paints the same.
    const auto triangle = [](int v, int period) {
        // Adding the period keeps the phase from going negative: -10 with period 240 gives 230,
        // which folds back to 10.
        const int phase = ((v % period) + period) % period;
        return phase < period / 2 ? phase : period - phase;
    };
    for (int y = area.y1; y <= area.y2; ++y)
        for (int x = area.x1; x <= area.x2; ++x) {
            const int wave =
                (triangle(x + 53 * seed + y / 2, 240) * 6 + triangle(x * 2 + 7 * seed, 90)) / 60;
            const int line = y + wave + seed;
            const int band = line / 7;
            // The wrapping product gives each band of 7 rows its own scrambled bits, the same on
            // every run. Band 1 gets its grain on row 4, with a gap of 39 pixels in every 97.
            const unsigned mix = static_cast<unsigned>(band) * 2654435761u;
            const bool onLine = line % 7 == static_cast<int>(mix >> 29) % 7;
            const bool broken =
                (x + static_cast<int>(mix >> 20)) % 97 < static_cast<int>(mix >> 26) % 40;
            if (onLine && !broken) screen.setPixel(x, y, kBrown);
        }
}

}  // namespace zk::studio
