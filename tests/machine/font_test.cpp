/*
 * Compares the 8 by 16 font with a stored golden copy, then tests properties that hold for the
 * shapes themselves. goldenFont parses the fixture, and rowsText turns glyphs into hexadecimal
 * rows so that a mismatch can be read in the test's output. An entry in kNotTheGoldens takes
 * precedence over the golden glyph for its byte. The remaining tests count lit pixels, mirror rows
 * or weigh the ink, and so need no fixture.
 */
#include "machine/font.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "machine/cp850.h"

namespace zk {
namespace {

using namespace literals;

// The cast keeps bytes from 0x80 up as 128 to 255, fit to pick a glyph; at() throws on an empty
// text.
std::uint8_t byteOf(std::string_view cp850) {
    return static_cast<std::uint8_t>(cp850.at(0));
}

int litPixels(const Glyph& g) {
    int count = 0;
    for (std::uint8_t row : g) count += std::popcount(row);
    return count;
}

// Bit n moves to bit 7 - n, so 0xC0, the two leftmost pixels, becomes 0x03.
std::uint8_t mirrored(std::uint8_t row) {
    std::uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit) out |= ((row >> bit) & 1) << (7 - bit);
    return out;
}

// The glyphs of tests/fixtures/font/font_cp850.inc, the font the game was
// built with from Debian's console font before it came from xfonts-terminus-dos.
std::array<Glyph, 256> goldenFont() {
    // If the fixture cannot be opened, the loop reads no line and the count checked at the end is
    // 0, which reports it.
    std::ifstream in(std::string(ZK_SOURCE_DIR) + "/tests/fixtures/font/font_cp850.inc");
    std::array<Glyph, 256> font{};
    std::size_t byte = 0;
    for (std::string line; std::getline(in, line);) {
        // A glyph is a line with '{' in its first column; other lines are passed over and do not
        // advance the byte.
        if (line.empty() || line.front() != '{') continue;
        std::istringstream rows(line.substr(1));
        for (std::uint8_t& row : font.at(byte)) {
            unsigned value = 0;
            char separator = 0;
            // Reading into an unsigned gives a number, where a std::uint8_t would take a single
            // character. The separator swallows the comma or brace after each value, without which
            // the next read would fail.
            rows >> std::hex >> value >> separator;
            row = static_cast<std::uint8_t>(value);
        }
        ++byte;
    }
    EXPECT_EQ(byte, 256u) << "glyphs in the golden font";
    return font;
}

// Where Terminus 4.48's code page 850 font differs from the golden: the
// control pictures the console font lacked (blank in the golden), the bullet,
// which that font drew as ● (18 3C 3C 18 on rows 6 to 9), and the dark shade,
// which it lacked and the build drew as DD 77, one pixel to the left.
const std::map<int, std::string> kNotTheGoldens = {
    {0x03, "00 00 00 00 6C FE FE FE FE 7C 38 10 00 00 00 00"},
    {0x05, "00 00 10 38 38 10 54 FE FE 54 10 38 00 00 00 00"},
    {0x06, "00 00 10 10 38 7C FE FE 7C 10 10 38 00 00 00 00"},
    {0x07, "00 00 00 00 00 00 00 18 18 00 00 00 00 00 00 00"},
    {0x08, "FF FF FF FF FF FF E7 C3 C3 E7 FF FF FF FF FF FF"},
    {0x09, "00 00 00 00 00 00 18 24 24 18 00 00 00 00 00 00"},
    {0x0A, "FF FF FF FF FF FF E7 DB DB E7 FF FF FF FF FF FF"},
    {0x0B, "00 00 1E 06 0A 12 38 44 44 44 44 38 00 00 00 00"},
    {0x0C, "00 00 38 44 44 44 44 38 10 7C 10 10 00 00 00 00"},
    {0x0D, "00 00 3E 22 3E 20 20 20 20 20 20 C0 00 00 00 00"},
    {0x10, "00 00 00 00 C0 F0 FC FF FC F0 C0 00 00 00 00 00"},
    {0x11, "00 00 00 00 03 0F 3F FF 3F 0F 03 00 00 00 00 00"},
    {0x16, "00 00 00 00 00 00 00 00 7E 7E 7E 7E 00 00 00 00"},
    {0xB2, "EE BB EE BB EE BB EE BB EE BB EE BB EE BB EE BB"},
};

// "00 18 3C …": the rows in hexadecimal, top first.
std::string rowsText(const Glyph& g) {
    std::string text;
    // Room for a blank, two digits and the closing zero; the first row goes without the blank.
    char row[4];
    for (std::uint8_t bits : g) {
        std::snprintf(row, sizeof row, "%s%02X", text.empty() ? "" : " ", bits);
        text += row;
    }
    return text;
}

TEST(Font, EveryGlyphIsTheGoldensByteForByteSaveTheNamedOnes) {
    const std::array<Glyph, 256> golden = goldenFont();
    for (int byte = 0; byte < 256; ++byte) {
        const auto other = kNotTheGoldens.find(byte);
        const std::string expected = other != kNotTheGoldens.end()
                                         ? other->second
                                         : rowsText(golden[static_cast<std::size_t>(byte)]);
        EXPECT_EQ(rowsText(glyph(static_cast<std::uint8_t>(byte))), expected)
            << "byte 0x" << std::hex << byte;
    }
    // The loop above looks only at the named entry, so it would not notice one that equals the
    // golden. This one keeps the list down to real differences.
    for (const auto& [byte, newGlyph] : kNotTheGoldens)
        EXPECT_NE(newGlyph, rowsText(golden[static_cast<std::size_t>(byte)]))
            << "byte 0x" << std::hex << byte << " is the golden's: no need to name it";
}

TEST(Font, SpaceAndNoBreakSpaceAreBlank) {
    EXPECT_EQ(litPixels(glyph(' ')), 0);
    EXPECT_EQ(litPixels(glyph(0xFF)), 0);
}

TEST(Font, EveryVisibleCharacterHasPixels) {
    // The range leaves out the two blanks, 0x20 and 0xFF, as well as the control pictures below
    // them.
    for (int byte = 0x21; byte <= 0xFE; ++byte) {
        if (byte == 0x7F) continue;
        EXPECT_GT(litPixels(glyph(static_cast<std::uint8_t>(byte))), 0) << byte;
    }
}

TEST(Font, PrintableAsciiGlyphsAreAllDifferent) {
    // Starting b at a + 1 compares each pair once: 94 glyphs make 4371 pairs.
    for (int a = 0x21; a < 0x7F; ++a)
        for (int b = a + 1; b < 0x7F; ++b)
            EXPECT_NE(glyph(static_cast<std::uint8_t>(a)), glyph(static_cast<std::uint8_t>(b)))
                << char(a) << " and " << char(b);
}

TEST(Font, CapitalAIsMirrorSymmetric) {
    const Glyph& a = glyph('A');
    // A blank glyph is symmetric too, so the pixel count must rule it out first.
    EXPECT_GT(litPixels(a), 10);
    for (std::uint8_t row : a) EXPECT_EQ(mirrored(row), row);
}

TEST(Font, FullAndHalfBlocks) {
    const Glyph& full = glyph(byteOf("█"_cp));
    const Glyph& lower = glyph(byteOf("▄"_cp));
    const Glyph& upper = glyph(byteOf("▀"_cp));
    for (std::size_t row = 0; row < 16; ++row) {
        EXPECT_EQ(full[row], 0xFF);
        EXPECT_EQ(lower[row], row < 8 ? 0x00 : 0xFF) << row;
        EXPECT_EQ(upper[row], row < 8 ? 0xFF : 0x00) << row;
    }
}

TEST(Font, DarkShadeIsThreeQuartersCheckered) {
    const Glyph& dark = glyph(byteOf("▓"_cp));
    for (std::size_t row = 0; row < 16; ++row) {
        // Six of eight pixels are three quarters: EE is 11101110 and BB is 10111011. Alternating
        // them shifts the gaps from row to row, where equal rows would draw vertical stripes.
        EXPECT_EQ(std::popcount(dark[row]), 6) << row;
        if (row > 0) {
            EXPECT_NE(dark[row], dark[row - 1]) << row;
        }
    }
    EXPECT_GT(litPixels(dark), litPixels(glyph(byteOf("▒"_cp))));
}

TEST(Font, SpanishLettersAreNotTheirPlainOnes) {
    constexpr std::pair<std::string_view, std::string_view> kPairs[] = {
        {"ñ"_cp, "n"}, {"Ñ"_cp, "N"}, {"¿"_cp, "?"}, {"¡"_cp, "!"},
        {"á"_cp, "a"}, {"é"_cp, "e"}, {"ó"_cp, "o"}, {"ü"_cp, "u"},
    };
    for (const auto& [accented, plain] : kPairs) {
        EXPECT_NE(glyph(byteOf(accented)), glyph(byteOf(plain))) << plain;
        // A blank glyph would also differ from the plain letter, so the first check alone is not
        // enough.
        EXPECT_GT(litPixels(glyph(byteOf(accented))), 0) << plain;
    }
}

// Twice the mean row of the lit pixels: where the ink's weight sits.
int inkHeight(const Glyph& g) {
    int weighted = 0;
    for (std::size_t row = 0; row < g.size(); ++row)
        weighted += static_cast<int>(row) * std::popcount(g[row]);
    // Doubling keeps half rows in whole numbers: one pixel on row 3 and one on row 4 give 2 * 7 /
    // 2 = 7, not a mean cut to 3. The glyph must have at least one lit pixel, as their count is
    // the divisor.
    return 2 * weighted / litPixels(g);
}

TEST(Font, InvertedMarksHangLowerThanTheirUprightOnes) {
    // Row 0 is the top, so a smaller value means ink that sits higher.
    EXPECT_LT(inkHeight(glyph('?')), inkHeight(glyph(byteOf("¿"_cp))));
    EXPECT_LT(inkHeight(glyph('!')), inkHeight(glyph(byteOf("¡"_cp))));
}

}  // namespace
}  // namespace zk
