#include "machine/font.h"

#include <gtest/gtest.h>

#include <bit>

#include "machine/cp850.h"

namespace zk {
namespace {

using namespace literals;

std::uint8_t byteOf(std::string_view cp850) {
    return static_cast<std::uint8_t>(cp850.at(0));
}

int litPixels(const Glyph& g) {
    int count = 0;
    for (std::uint8_t row : g) count += std::popcount(row);
    return count;
}

std::uint8_t mirrored(std::uint8_t row) {
    std::uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit) out |= ((row >> bit) & 1) << (7 - bit);
    return out;
}

TEST(Font, SpaceAndNoBreakSpaceAreBlank) {
    EXPECT_EQ(litPixels(glyph(' ')), 0);
    EXPECT_EQ(litPixels(glyph(0xFF)), 0);
}

TEST(Font, EveryVisibleCharacterHasPixels) {
    for (int byte = 0x21; byte <= 0xFE; ++byte) {
        if (byte == 0x7F) continue;
        EXPECT_GT(litPixels(glyph(static_cast<std::uint8_t>(byte))), 0) << byte;
    }
}

TEST(Font, PrintableAsciiGlyphsAreAllDifferent) {
    for (int a = 0x21; a < 0x7F; ++a)
        for (int b = a + 1; b < 0x7F; ++b)
            EXPECT_NE(glyph(static_cast<std::uint8_t>(a)), glyph(static_cast<std::uint8_t>(b)))
                << char(a) << " and " << char(b);
}

TEST(Font, CapitalAIsMirrorSymmetric) {
    const Glyph& a = glyph('A');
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
        EXPECT_GT(litPixels(glyph(byteOf(accented))), 0) << plain;
    }
}

// Twice the mean row of the lit pixels: where the ink's weight sits.
int inkHeight(const Glyph& g) {
    int weighted = 0;
    for (std::size_t row = 0; row < g.size(); ++row)
        weighted += static_cast<int>(row) * std::popcount(g[row]);
    return 2 * weighted / litPixels(g);
}

TEST(Font, InvertedMarksHangLowerThanTheirUprightOnes) {
    EXPECT_LT(inkHeight(glyph('?')), inkHeight(glyph(byteOf("¿"_cp))));
    EXPECT_LT(inkHeight(glyph('!')), inkHeight(glyph(byteOf("¡"_cp))));
}

}  // namespace
}  // namespace zk
