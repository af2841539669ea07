#include "hosts/support/keyboard.h"

#include <gtest/gtest.h>

#include <string>

namespace zk {
namespace {

// The bytes a DOS program reads for each key: the control byte, or 0 and
// the BIOS scan code (F1 is 59, the arrows 72, 80, 75, 77).
TEST(Keyboard, EachKeyGivesTheBytesOfThePcKeyboardAndIsKnownByThem) {
    const struct {
        DosKey key;
        std::string bytes;
    } cases[] = {
        {DosKey::Enter, "\r"},         {DosKey::Escape, "\x1b"},
        {DosKey::Backspace, "\b"},     {DosKey::Tab, "\t"},
        {DosKey::Up, {'\0', 72}},      {DosKey::Down, {'\0', 80}},
        {DosKey::Left, {'\0', 75}},    {DosKey::Right, {'\0', 77}},
        {*functionKey(1), {'\0', 59}}, {*functionKey(10), {'\0', 68}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dosKeyBytes(c.key), c.bytes);
        EXPECT_EQ(dosKeyOf(c.bytes), c.key);
    }
    EXPECT_FALSE(functionKey(0));
    EXPECT_FALSE(functionKey(11));  // the game's keyboard stops at F10
    EXPECT_FALSE(dosKeyOf(std::string{'\0', 69}));
    EXPECT_FALSE(dosKeyOf(std::string{'\0', 58}));
    EXPECT_FALSE(dosKeyOf("a"));
}

TEST(Keyboard, TypedTextKeepsWhatTheCodePageHasAndDropsTheRest) {
    EXPECT_EQ(typedText("añ€Ü"), "a\xa4\x9a");  // the euro is not in code page 850
    EXPECT_EQ(typedText("a\tb\x7f"), "ab");     // control characters type nothing
    EXPECT_EQ(typedText("\xc3"), "");           // a character cut short
    EXPECT_EQ(typedText("\xff"
                        "b"),
              "b");
    EXPECT_EQ(typedCharacter("ñ"), '\xa4');
    EXPECT_FALSE(typedCharacter("Shift"));  // a key's name is not a character
    EXPECT_FALSE(typedCharacter(""));
}

}  // namespace
}  // namespace zk
