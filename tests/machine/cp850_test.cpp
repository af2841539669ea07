/*
 * Checks that UTF-8 text and its one-byte code page 850 form convert both ways, first at compile
 * time and then at run time. The static assertions pin down which texts the _cp literal accepts,
 * the bytes it yields and the zero behind them. kLetters then keeps literal, UTF-8 and byte side
 * by side, so the run-time functions are held to the literal's own results. The later tests take
 * in all 256 bytes, code points that have no byte, and malformed UTF-8.
 */
#include "machine/cp850.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

namespace zk {
namespace {

using namespace literals;

// A text the literal accepts; a character without a byte makes it ill-formed.
template <Utf8Literal Text>
concept Cp850Text = requires {
    typename std::integral_constant<std::size_t, detail::cp850Length(Text.view())>;
};

static_assert(Cp850Text<"¿ ES CASTAÑO ?">);
static_assert(!Cp850Text<"5 €">);
static_assert(!Cp850Text<"\xC3">);  // a lone lead byte

constexpr std::string_view kQuestion = "¿ ES CASTAÑO ?"_cp;
// The source text takes 16 bytes in UTF-8, as ¿ and Ñ need two each; converted, it is one byte per
// character, 14.
static_assert(kQuestion.size() == 14);
static_assert(kQuestion == "\xA8 ES CASTA\xA5O ?");
static_assert(""_cp.empty());
// Two characters make two bytes, so index 2 lies just past the view: the literal must store a zero
// there.
static_assert("─█"_cp.data()[2] == '\0');

struct Letter {
    std::string_view cp850;  // through the literal
    std::string_view utf8;
    unsigned char byte;
};

constexpr std::array kLetters = {
    Letter{"ñ"_cp, "ñ", 0xA4}, Letter{"¿"_cp, "¿", 0xA8}, Letter{"¡"_cp, "¡", 0xAD},
    Letter{"á"_cp, "á", 0xA0}, Letter{"é"_cp, "é", 0x82}, Letter{"í"_cp, "í", 0xA1},
    Letter{"ó"_cp, "ó", 0xA2}, Letter{"ú"_cp, "ú", 0xA3}, Letter{"Ñ"_cp, "Ñ", 0xA5},
    Letter{"ü"_cp, "ü", 0x81}, Letter{"º"_cp, "º", 0xA7}, Letter{"ª"_cp, "ª", 0xA6},
    Letter{"─"_cp, "─", 0xC4}, Letter{"█"_cp, "█", 0xDB}, Letter{"☺"_cp, "☺", 0x01},
    Letter{"⌂"_cp, "⌂", 0x7F}, Letter{"Ç"_cp, "Ç", 0x80},
};

// Plain char may be signed, and 0xA4 would then compare as -92; hence the cast.
static_assert(std::all_of(kLetters.begin(), kLetters.end(), [](const Letter& letter) {
    return letter.cp850.size() == 1 && static_cast<unsigned char>(letter.cp850[0]) == letter.byte;
}));

TEST(Cp850, RunTimeConversionsAgreeWithTheLiteral) {
    for (const Letter& letter : kLetters) {
        SCOPED_TRACE(letter.utf8);
        EXPECT_EQ(cp850FromUtf8(letter.utf8), letter.cp850);
        EXPECT_EQ(utf8FromCp850(letter.cp850), letter.utf8);
    }
    EXPECT_EQ(cp850FromUtf8("¿ ES CASTAÑO ?"), kQuestion);
    EXPECT_EQ(utf8FromCp850(kQuestion), "¿ ES CASTAÑO ?");
}

TEST(Cp850, LiteralsLiveInOneObjectPerText) {
    static constexpr std::array kTable = {"¡HOLA!"_cp, "ADIÓS"_cp};
    EXPECT_EQ(kTable[0], "\xADHOLA!");
    EXPECT_EQ(kTable[1], "ADI\xE0S");
    // Equal addresses, not just equal text: the same literal written twice names one static
    // object, so a view of it can be kept.
    EXPECT_EQ(kTable[1].data(), "ADIÓS"_cp.data());
}

TEST(Cp850, EveryByteHasItsOwnCodePointButPilcrowAndSection) {
    // ¶ and § are both control pictures (0x14, 0x15) and letters (0xF4, 0xF5);
    // text coming back from Unicode takes the letters.
    for (int byte = 0; byte < 256; ++byte) {
        const int expected = byte == 0x14 ? 0xF4 : byte == 0x15 ? 0xF5 : byte;
        EXPECT_EQ(cp850FromUnicode(kCp850ToUnicode[static_cast<std::size_t>(byte)]), expected)
            << "byte " << byte;
    }
}

TEST(Cp850, AllBytesSurviveTheTripThroughUtf8) {
    std::string all, expected;
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
        expected += static_cast<char>(byte == 0x14 ? 0xF4 : byte == 0x15 ? 0xF5 : byte);
    }
    EXPECT_EQ(cp850FromUtf8(utf8FromCp850(all)), expected);
}

TEST(Cp850, CodePointsWithoutAByte) {
    struct Case {
        char32_t code;
        int byte;
    };
    // Two code points may share a byte: the line feed and ◙ both give 0x0A. 0x110000 is one past
    // the last code point of Unicode.
    constexpr Case kCases[] = {
        {U'A', 0x41}, {U'\n', 0x0A}, {U'\x7F', 0x7F}, {U'◙', 0x0A},   {U'§', 0xF5},
        {U'€', -1},   {U'ŉ', -1},    {U'😀', -1},      {0x110000, -1},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(cp850FromUnicode(c.code), c.byte) << "U+" << std::hex << unsigned(c.code);
}

TEST(Cp850, UnknownOrBrokenUtf8BecomesOneQuestionMarkEach) {
    struct Case {
        std::string_view utf8, cp850;
    };
    // In "a\xC3!" the lead byte expects a continuation; '!' is none, so the lead alone becomes '?'
    // and '!' is read afresh.
    constexpr Case kCases[] = {
        {"5 € y ✓", "5 ? y ?"},     // signs code page 850 lacks
        {"a😀b", "a?b"},             // four bytes, one character
        {"a\xC3!", "a?!"},          // cut short before an ASCII sign
        {"\xE2\x82", "?"},          // cut short at the end
        {"\xC0\xAF", "?"},          // overlong '/'
        {"\xED\xA0\x80", "?"},      // a surrogate
        {"\x80\xFF", "??"},         // bytes that start nothing
        {"\xF4\x90\x80\x80", "?"},  // past U+10FFFF
    };
    for (const Case& c : kCases) EXPECT_EQ(cp850FromUtf8(c.utf8), c.cp850) << c.utf8;
}

TEST(Cp850, ControlBytesReadAsTheirScreenPictures) {
    EXPECT_EQ(utf8FromCp850("\x01\x0A\x1F\x7F"), "☺◙▼⌂");
    // The explicit length matters: a view made from the bare literal would stop at the zero and be
    // empty.
    EXPECT_EQ(utf8FromCp850(std::string_view("\0", 1)), std::string_view("\0", 1));
}

}  // namespace
}  // namespace zk
