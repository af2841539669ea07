/*
 * Checks the status line and the idle timer's time arithmetic, mostly through the machine's trace
 * of print calls, which gives row, column, colour and text. Showing a status prints blanks over
 * the field and then the centred text; showing a question first switches the indicator to the
 * clock. Each case that compares a whole trace starts a new rig, so earlier prints cannot mix in.
 */
#include "ui/status.h"

#include <gtest/gtest.h>

#include "characters/characters.h"
#include "machine/cp850.h"
#include "support/pictures.h"
#include "support/rig.h"

namespace zk {
namespace {

using namespace literals;
using test::Rig;

// The blanking print covers columns 5 to 48 of row 2 in colour 7.
const std::string kBlankLine = "0 print 2 5 7 \"" + std::string(44, ' ') + "\"";

struct StatusRig {
    StatusRig() {
        rig.machine.setGraphicsMode();
        rig.machine.mouseReset();
        // No resources are loaded here, so the icon that showQuestion draws is supplied by hand.
        rig.game.s.clockIcon = test::patternBlock(24, 20, 3);
    }
    Rig rig;
};

TEST(StatusLine, TextIsCentredWithDivisionTowardZero) {
    // The columns follow 5 + (44 - length) / 2. Length 45 shows the rounding: -1 / 2 is 0 and the
    // column stays 5, where rounding down would give 4.
    const std::vector<std::pair<std::size_t, int>> columns = {
        {0, 27}, {1, 26}, {2, 26}, {13, 20}, {14, 20}, {43, 5}, {44, 5}, {45, 5}, {46, 4}};
    for (const auto& [length, column] : columns) {
        StatusRig t;
        const std::string text(length, 'A');
        showStatus(t.rig.game, text);
        EXPECT_EQ(t.rig.traceLines("print"),
                  (std::vector<std::string>{
                      kBlankLine, "0 print 2 " + std::to_string(column) + " 14 \"" + text + "\""}))
            << length << " characters";
        EXPECT_EQ(t.rig.machine.mouseLevel(), -1);
    }
}

TEST(StatusLine, ReplacesTheOldTextAndLeavesColourSeven) {
    StatusRig t;
    const Machine& m = t.rig.machine;
    showStatus(t.rig.game, "BIENVENIDOS A ¿ZURBALIKONDERA? 1.0"_cp);
    showStatus(t.rig.game, "NO");
    // The row's text counts from 0, so index 4 is column 5. The longer first text would show
    // beside NO if it were not cleared.
    EXPECT_EQ(m.screen().rowText(2).substr(4, 44),
              std::string(21, ' ') + "NO" + std::string(21, ' '));
    // A print that sets no colour reveals the colour and cursor position left behind.
    t.rig.machine.printText("x", false);
    EXPECT_EQ(t.rig.traceLines("print").back(), "0 print 3 1 7 \"x\"");
}

TEST(StatusLine, FullWidthAndOneOver) {
    StatusRig t;
    const Machine& m = t.rig.machine;
    const std::string full(44, 'F');
    showStatus(t.rig.game, full);
    EXPECT_EQ(m.screen().rowText(2).substr(4, 44), full);
    EXPECT_EQ(m.screen().cell(2, 4), 0);
    showStatus(t.rig.game, std::string(44, 'G') + "H");
    EXPECT_EQ(m.screen().cell(2, 5), 'G');
    EXPECT_EQ(m.screen().cell(2, 49), 'H');  // past the cleared cells
}

TEST(StatusLine, QuestionsShowTheClockThenTheirText) {
    for (int q = 1; q <= kQuestions; ++q) {
        StatusRig t;
        showQuestion(t.rig.game, q);
        EXPECT_EQ(t.rig.game.s.indicatorName, Indicator::clockFace);
        const auto prints = t.rig.traceLines("print");
        ASSERT_EQ(prints.size(), 2u);
        // The trace holds UTF-8 while the question text is in code page 850, hence the conversion.
        const std::string text = utf8FromCp850(questionText(q));
        EXPECT_NE(prints[1].find(" 14 \"" + text + "\""), std::string::npos) << prints[1];
    }
    StatusRig t;
    showQuestion(t.rig.game, 3);
    // The text has 14 characters and so starts at 5 + 30 / 2 = 20; counting its 16 UTF-8 bytes
    // would give 19.
    EXPECT_EQ(t.rig.traceLines("print")[1], "0 print 2 20 14 \"¿ ES CASTAÑO ?\"");
}

TEST(StatusLine, NoQuestionOnlySwitchesToTheClock) {
    // Numbers without a question print nothing, not even the blanks, so a status already shown
    // stays.
    for (int q : {0, 22, -1}) {
        StatusRig t;
        showQuestion(t.rig.game, q);
        EXPECT_EQ(t.rig.game.s.indicatorName, Indicator::clockFace);
        EXPECT_TRUE(test::shows(t.rig.machine.screen(), 371, 40, t.rig.game.s.clockIcon));
        EXPECT_TRUE(t.rig.traceLines("print").empty()) << q;
    }
}

TEST(IdleTimer, TenSecondsAheadCarryingThroughMidnight) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"09:15:30", "09:15:40"}, {"12:59:55", "13:00:05"}, {"23:59:58", "00:00:08"},
        {"23:59:50", "00:00:00"}, {"00:00:00", "00:00:10"}, {"10:58:49", "10:58:59"},
        {"10:58:50", "10:59:00"}, {"10:59:51", "11:00:01"}, {"07:05:01", "07:05:11"}};
    // At 23:59:58 the seconds reach 68, leave 8 and carry through minutes and hours to 00:00:08.
    for (const auto& [now, deadline] : cases) {
        Rig rig("time " + now + "\nwait 3600\n");
        EXPECT_EQ(timeInTenSeconds(rig.game), deadline) << "at " << now;
    }
}

TEST(IdleTimer, TwoDigits) {
    // Blanks on either side are dropped before a single digit gets its zero.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" 7", "07"},   {"7", "07"}, {"0", "00"},  {" 0", "00"}, {"42", "42"},
        {" 59 ", "59"}, {"9", "09"}, {"10", "10"}, {"00", "00"}};
    for (const auto& [text, digits] : cases)
        EXPECT_EQ(twoDigits(text), digits) << '"' << text << '"';
}

}  // namespace
}  // namespace zk
