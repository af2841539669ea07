// Idle chatter: when it starts, how bubbles follow one another, who speaks,
// how a phrase is laid out, and how the last bubble goes away.
#include "ui/bubbles.h"

#include <gtest/gtest.h>

#include <set>

#include "board/board.h"
#include "game/rounds.h"
#include "machine/cp850.h"
#include "support/live_player.h"

namespace zk::test {
namespace {

// Follows the idle chatter and its speech bubbles through the trace, the game state and the pixels
// of the screen. The chatter tests run playerTurn or idleChatter with a LivePlayer and take loads
// of bocad1.ggp in the trace as the moments when bubbles appear; the bubble tests call the
// drawing, printing and clearing functions directly. timesOf returns the number at the start of
// each matching line, in milliseconds, and std::stod throws if a matching line does not begin with
// one. Screen areas are compared as copied pixels, and the phrase file is read again to learn
// which phrases belong to a face.
std::vector<double> timesOf(const std::string& trace, const std::string& what) {
    std::vector<double> times;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
        if (line.find(what) != std::string::npos) times.push_back(std::stod(line));
    return times;
}

// Copies row by row, so two copies of the same rectangle can be compared directly; nothing is
// clipped here, so the rectangle must lie on the screen.
std::vector<std::uint8_t> region(const Machine& m, Point at, int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int y = at.y; y < at.y + height; ++y)
        for (int x = at.x; x < at.x + width; ++x)
            pixels.push_back(static_cast<std::uint8_t>(m.screen().pixel(x, y)));
    return pixels;
}

struct Phrase {
    std::string text;
    int speaker;
};

std::vector<Phrase> phrases(Machine& m) {
    std::vector<Phrase> all;
    TextFile file = m.openTextFile("C:\\\\bocatas.dat");
    while (!file.atEnd()) {
        Phrase phrase{file.readItem(), 0};
        // A record is a text and five integers; the first four are read only to reach the fifth,
        // the speaker.
        for (int item = 0; item < 4; ++item) file.readInteger();
        phrase.speaker = file.readInteger();
        all.push_back(phrase);
    }
    return all;
}

// The player's turn waits; ten seconds on, a face speaks; the click that
// ends the chatter takes the bubble away before it acts.
TEST(IdleChatter, StartsAfterTenSecondsAndGoesWithTheClick) {
    LivePlayer p;
    std::vector<std::uint8_t> before;
    bool looked = false;
    int calls = 0;
    p.run(
        [&](Game& g) {
            before = std::vector<std::uint8_t>(
                g.m.screen().pixels(), g.m.screen().pixels() + kScreenWidth * kScreenHeight);
            playerTurn(g);
        },
        [&](LivePlayer& live) {
            const Game& g = live.game;
            // Each call is one step: wait for the bubble, click, then look at the screen. The
            // fourth call adds no commands, which ends the run, as the refused click leaves the
            // turn waiting.
            switch (calls++) {
                case 0:
                    // Twelve seconds are enough for the first bubble after ten, but too short for
                    // a second one.
                    live.say("wait 12\n");
                    break;
                case 1:
                    EXPECT_EQ(g.s.bubbleShown, 1);
                    live.say(click(live.layout.button(107)) +
                             "wait 1.5\n");  // the selected level: refused
                    break;
                case 2: {
                    looked = true;
                    EXPECT_EQ(g.s.bubbleShown, 0);
                    const Point at = g.s.bubbleOrigin;
                    std::vector<std::uint8_t> was;
                    for (int y = at.y; y < at.y + 95; ++y)
                        for (int x = at.x; x < at.x + 119; ++x)
                            was.push_back(before[static_cast<std::size_t>(y * kScreenWidth + x)]);
                    EXPECT_EQ(region(live.machine, at, 119, 95), was)
                        << "the board under the bubble is back";
                    break;
                }
                default:
                    break;
            }
        });
    // Without this, a run that ended before the third call would pass over the pixel comparison
    // unnoticed.
    EXPECT_TRUE(looked);
    const std::string trace = p.trace();
    const auto turn = timesOf(trace, "\"...TE TOCA A TI...\"");
    const auto bubbles = timesOf(trace, "bocad1.ggp");
    ASSERT_EQ(turn.size(), 1u);
    ASSERT_EQ(bubbles.size(), 1u);
    // The bubble may come up to a second early, but at most one millisecond late.
    EXPECT_GE(bubbles[0] - turn[0], 9000);
    EXPECT_LE(bubbles[0] - turn[0], 10001);
    EXPECT_EQ(timesOf(trace, "bocatas.dat").size(), 2u) << "two passes over the phrase file";
}

// A new bubble every ten seconds, and at once on "*"; another key ends the
// chatter and is kept.
TEST(IdleChatter, BubblesFollowEveryTenSecondsAndOnAStar) {
    LivePlayer p;
    bool said = false;
    std::string lastKey;
    p.run(
        [&](Game& g) {
            idleChatter(g);
            lastKey = g.s.lastKey;
        },
        [&](LivePlayer& live) {
            // With the first bubble near the start, 25 seconds hold three of them ten seconds
            // apart; the star brings the fourth and x ends the chatter.
            if (!std::exchange(said, true)) live.say("wait 25\nkey *\nwait 1\nkey x\nwait 1\n");
        });
    const auto bubbles = timesOf(p.trace(), "bocad1.ggp");
    ASSERT_EQ(bubbles.size(), 4u);
    EXPECT_NEAR(bubbles[1] - bubbles[0], 10000, 1000);
    EXPECT_NEAR(bubbles[2] - bubbles[1], 10000, 10);
    EXPECT_LT(bubbles[3] - bubbles[2], 10000);
    EXPECT_EQ(lastKey, "x");
    EXPECT_EQ(p.game.s.bubbleShown, 1) << "the callers take the last bubble away";
}

// Only a face-up portrait speaks; with every face down nobody does and the
// chatter waits quietly for its key.
TEST(IdleChatter, OnlyFaceUpPortraitsSpeak) {
    // With 7 only that portrait stays up; 0 matches no character, so the loop below turns every
    // one down.
    for (const int faceUp : {7, 0}) {
        LivePlayer p;
        bool said = false;
        std::string lastKey;
        p.run(
            [&](Game& g) {
                for (int i = 1; i <= kCharacters; ++i)
                    if (i != faceUp) togglePortrait(g, i);
                idleChatter(g);
                lastKey = g.s.lastKey;
            },
            [&](LivePlayer& live) {
                // The stars ask for bubbles at once, then 25 quiet seconds leave room for timed
                // ones; with all faces down neither may bring any.
                if (!std::exchange(said, true))
                    live.say("key *\nwait 0.2\nkey *\nwait 0.2\nkey *\nwait 25\nkey q\nwait 1\n");
            });
        EXPECT_EQ(lastKey, "q") << faceUp;
        const auto spoken = p.trace();
        if (faceUp == 0) {
            EXPECT_EQ(spoken.find("bocatas.dat"), std::string::npos);
            EXPECT_EQ(p.game.s.bubbleShown, 0);
            continue;
        }
        std::set<std::string> own;
        for (const Phrase& phrase : phrases(p.machine))
            if (phrase.speaker == faceUp) own.insert(utf8FromCp850(phrase.text));
        int pieces = 0;
        std::istringstream lines(spoken);
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find(" 150 \"");
            if (at == std::string::npos) continue;
            // Skips the six characters of the match and drops the closing quote. In print 5 10 150
            // "NUEVE LET", 26 characters long, the match is at 10, so the piece starts at 16 and
            // has 26 - 10 - 7 = 9 characters.
            const std::string piece = line.substr(at + 6, line.size() - at - 7);
            bool found = false;
            // A bubble breaks its phrase over several lines, so a piece need only be a part of one
            // of the speaker's phrases.
            for (const std::string& phrase : own) found |= phrase.find(piece) != std::string::npos;
            EXPECT_TRUE(found) << piece;
            ++pieces;
        }
        // A minimum is needed because the loop above would also pass if it found no piece.
        EXPECT_GE(pieces, 6) << "four bubbles said something";
    }
}

struct LayoutCase {
    std::string text;
    std::vector<std::string> lines;  // the trace prints expected, in order
};

// Lines are broken by count alone: 9, 12 and 11 characters, the second and
// third one column to the left; beyond 32 characters nothing is written.
TEST(SpeechBubble, PhraseLayout) {
    const LayoutCase cases[] = {
        {"NUEVE LET", {"print 5 10 150 \"NUEVE LET\""}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
         {"print 5 10 150 \"ABCDEFGHI\"", "print 6 9 150 \"JKLMNOPQRSTU\"",
          "print 7 9 150 \"VWXYZ012345\""}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 MAS",
         {"print 5 10 150 \"ABCDEFGHI\"", "print 6 9 150 \"JKLMNOPQRSTU\"",
          "print 7 9 150 \"VWXYZ012345\""}},
    };
    for (const LayoutCase& c : cases) {
        Rig rig("wait 1\n");
        Game& g = rig.game;
        g.m.setGraphicsMode();
        // Entries 1 to 3 give a column offset and a length for each line. Both offsets of -1 count
        // from the starting column 10, so lines two and three start at column 9. The lengths add
        // up to 9 + 12 + 11 = 32, so the 40-character case loses its last 8.
        g.s.bubbleLines = {BubbleLine{}, {0, 9}, {-1, 12}, {-1, 11}};
        printBubbleText(g, c.text, 10, 5, 150);
        g.m.waitSeconds(0.5);  // the teletype run is traced when something else happens
        std::vector<std::string> printed;
        for (const std::string& line : rig.traceLines(" print "))
            printed.push_back(line.substr(line.find("print")));
        EXPECT_EQ(printed, c.lines) << c.text;
    }
}

TEST(SpeechBubble, TheCallersTakeItAwayOnlyWhileNoPortraitWasTurned) {
    // A nonzero boardChanged makes the clearing leave the bubble and its pixels alone, yet the
    // flag is reset to 0 in both cases.
    for (const int turned : {0, 1}) {
        LivePlayer p;
        bool said = false;
        p.run(
            [&](Game& g) {
                showSpeechBubble(g);
                const Point at = g.s.bubbleOrigin;
                const auto bubble = region(g.m, at, 119, 95);
                g.s.boardChanged = turned;
                clearSpeechBubble(g);
                EXPECT_EQ(g.s.bubbleShown, turned);
                EXPECT_EQ(g.s.boardChanged, 0);
                EXPECT_EQ(region(g.m, at, 119, 95) == bubble, turned == 1);
            },
            [&](LivePlayer& live) {
                if (!std::exchange(said, true)) live.say("wait 1\n");
            });
    }
}

}  // namespace
}  // namespace zk::test
