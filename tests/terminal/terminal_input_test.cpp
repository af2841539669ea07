// What a terminal sends, as the game receives it: the keys in the forms
// xterm and the VT220 send them, typed text in code page 850, the mouse's
// SGR reports as the pointer and buttons on the picture, and sequences that
// come in pieces.
#include "hosts/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zk {
namespace {

// Writes down what the game would receive: "key 00 48", "move 5 10",
// "buttons 1".
class Received final : public InputSink {
public:
    void onPointerMove(int x, int y) override {
        events.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    }
    void onButtons(int mask) override { events.push_back("buttons " + std::to_string(mask)); }
    void onKey(std::string_view bytes) override {
        std::string event = "key";
        for (const char byte : bytes) {
            // Room for a space, two hex digits and the closing null.
            char hex[4];
            // Without the cast, a signed char such as a5 would widen to a negative int and print
            // as ffffffa5, which the buffer would cut to " ff".
            std::snprintf(hex, sizeof hex, " %02x", static_cast<unsigned char>(byte));
            event += hex;
        }
        events.push_back(event);
    }
    void onClose() override { events.push_back("close"); }
    std::vector<std::string> events;
};

// One row of a table test: the input, split as separate reads would bring it, and the events it
// must cause, in order. An empty list of events means that the input is swallowed.
struct Case {
    const char* what;
    std::vector<std::string> pieces;  // each read on its own
    std::vector<std::string> events;
};

// Each piece taken at once, then what waits settled long after.
std::vector<std::string> received(const std::vector<std::string>& pieces, bool settled = true) {
    const DotLayout layout = fitDots(80, 24);  // the picture from column 9 (1-based)
    TerminalInput input;
    Received sink;
    // The pieces go to the same input at time 0, so a sequence cut between two reads can be joined
    // and no wait runs out between them.
    for (const std::string& piece : pieces) input.take(piece, 0, layout, sink);
    // This is the earliest moment at which an Esc taken at 0 is due. Without the call a lone Esc
    // would stay held and its case would see no key.
    if (settled) input.settle(TerminalInput::kLoneEscapeMs, layout, sink);
    return sink.events;
}

// Two bytes beginning with 00 stand for a key without a character, as 00 48 for the up arrow. The
// rows also fix that modifiers are dropped, so Ctrl with the arrow still gives 00 48, and that an
// unknown or broken sequence must not leak its letters as typed text.
TEST(TerminalInput, KeysInTheFormsTerminalsSendThem) {
    const Case cases[] = {
        {"arrows",
         {"\x1b[A\x1b[B\x1b[C\x1b[D"},
         {"key 00 48", "key 00 50", "key 00 4d", "key 00 4b"}},
        {"arrows in application mode", {"\x1bOA\x1bOD"}, {"key 00 48", "key 00 4b"}},
        {"an arrow with Ctrl", {"\x1b[1;5A"}, {"key 00 48"}},
        {"F1 to F4 as xterm sends them",
         {"\x1bOP\x1bOQ\x1bOR\x1bOS"},
         {"key 00 3b", "key 00 3c", "key 00 3d", "key 00 3e"}},
        {"F1 with Shift", {"\x1b[1;2P"}, {"key 00 3b"}},
        {"F1, F5, F6 and F10 as the VT220 numbers them",
         {"\x1b[11~\x1b[15~\x1b[17~\x1b[21~"},
         {"key 00 3b", "key 00 3f", "key 00 40", "key 00 44"}},
        {"F11 and F12, which the game's keyboard lacks", {"\x1b[23~\x1b[24~"}, {}},
        {"Enter, as Return, as a line feed, on the keypad",
         {"\r\n\x1bOM"},
         {"key 0d", "key 0d", "key 0d"}},
        {"Backspace as DEL and as ^H, and Tab", {"\x7f\b\t"}, {"key 08", "key 08", "key 09"}},
        {"a lone Esc", {"\x1b"}, {"key 1b"}},
        {"Esc, then a letter", {"\x1bs"}, {"key 1b", "key 73"}},
        {"typed text in code page 850", {"sÑ¿"}, {"key 73", "key a5", "key a8"}},
        {"what the code page lacks and other control keys", {"€\x01s"}, {"key 73"}},
        {"an unknown sequence", {"\x1b[I", "n"}, {"key 6e"}},
        {"an arrow in two reads", {"\x1b[", "A"}, {"key 00 48"}},
        {"a character in two reads", {"\xc3", "\xb1"}, {"key a4"}},
        {"a report broken off", {"\x1b[<0;9", "\x01"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(received(c.pieces), c.events);
    }
}

// An Esc taken at 1000 is due at 1000 + kLoneEscapeMs: one millisecond sooner settle delivers
// nothing, at the moment itself it delivers key 1b.
TEST(TerminalInput, AnEscWaitsAMomentForTheRestOfASequence) {
    const DotLayout layout = fitDots(80, 24);
    TerminalInput input;
    Received sink;
    input.take("\x1b", 1000, layout, sink);
    EXPECT_EQ(input.settlesAtMs(), 1000 + TerminalInput::kLoneEscapeMs);
    EXPECT_FALSE(input.settle(1000 + TerminalInput::kLoneEscapeMs - 1, layout, sink).anything);
    EXPECT_TRUE(sink.events.empty());
    const TerminalInput::Delivered delivered =
        input.settle(1000 + TerminalInput::kLoneEscapeMs, layout, sink);
    EXPECT_TRUE(delivered.key);
    EXPECT_EQ(sink.events, std::vector<std::string>{"key 1b"});
    // Nothing is held any more, so there is no time to wait for.
    EXPECT_EQ(input.settlesAtMs(), std::nullopt);
}

// A report reads button;column;row and ends in M for a press or motion, in m for a release. Adding
// 32 to the button marks motion, so 35 is motion with no button held. The move is sent before the
// change of buttons, and an unchanged position is not sent again, which is why a release on the
// same cell gives only "buttons 0".
TEST(TerminalInput, TheMouseAsThePointerAndButtonsOnThePicture) {
    // A cell is 10 by 20 dots and the pointer goes to its middle. With the picture starting at
    // column 9, column 72 and row 24 give x = 63 * 10 + 5 = 635 and y = 23 * 20 + 10 = 470.
    const Case cases[] = {
        {"a left click", {"\x1b[<0;9;1M", "\x1b[<0;9;1m"}, {"move 5 10", "buttons 1", "buttons 0"}},
        {"a right click",
         {"\x1b[<2;72;24M\x1b[<2;72;24m"},
         {"move 635 470", "buttons 2", "buttons 0"}},
        {"both buttons",
         {"\x1b[<0;9;1M\x1b[<2;9;1M\x1b[<0;9;1m"},
         {"move 5 10", "buttons 1", "buttons 3", "buttons 2"}},
        {"a drag",
         {"\x1b[<0;9;1M\x1b[<32;10;1M\x1b[<0;10;1m"},
         {"move 5 10", "buttons 1", "move 15 10", "buttons 0"}},
        {"moves without a button, the same cell once",
         {"\x1b[<35;9;2M\x1b[<35;9;2M"},
         {"move 5 30"}},
        {"the middle button and the wheel move the pointer only",
         {"\x1b[<1;9;1M\x1b[<64;10;1M\x1b[<65;11;1M"},
         {"move 5 10", "move 15 10", "move 25 10"}},
        {"on the border, held on the picture's edge", {"\x1b[<0;1;1M"}, {"move 5 10", "buttons 1"}},
        {"a report that is not one", {"\x1b[<0;;1M\x1b[<0;9M"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(received(c.pieces), c.events);
    }
}

}  // namespace
}  // namespace zk
