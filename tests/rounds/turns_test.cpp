// Choosing the secret characters, the player's turn and the buttons it
// passes to the dispatcher.
#include <gtest/gtest.h>

#include <functional>

#include "characters/characters.h"
#include "game/rounds.h"
#include "machine/cp850.h"
#include "panels/dispatcher.h"
#include "support/live_player.h"
#include "ui/pointer.h"

namespace zk::test {
namespace {

using Script = std::function<std::string(const Layout&)>;

// `body` after start-up, fed `script` once; LivePlayer::run's status.
int runWith(LivePlayer& p, const std::function<void(Game&)>& body, const Script& script) {
    bool said = false;
    return p.run(body, [&](LivePlayer& live) {
        if (!std::exchange(said, true)) live.say(script(live.layout));
    });
}

// A click and time for the game to act on it (a refusal sounds 1.07 s).
std::string then(Point at, const char* button = "left") {
    return click(at, button) + "wait 1.2\n";
}

bool cardSlotShows(const Game& g, int character) {
    const Point origin = g.s.portraitOrigin[character];
    for (int y = 0; y < 92; ++y)
        for (int x = 0; x < 67; ++x)
            if (g.m.screen().pixel(556 + x, 72 + y) !=
                g.m.screen().pixel(origin.x + x, origin.y + y))
                return false;
    return true;
}

TEST(ChooseSecrets, RefusalsBeforeAPickAndButtonsThatDoNothing) {
    LivePlayer p;
    const int status = runWith(p, chooseSecrets, [](const Layout& l) {
        return then({300, 300}, "right")  // refused
               + then({30, 20})           // the strip: refused, then the hit test finds nothing
               + then(l.button(120)) + then(l.button(137))  // a question and the guess: nothing
               + then(Layout::portrait(5));
    });
    EXPECT_EQ(status, -1);
    const Game& g = p.game;
    EXPECT_EQ(g.s.playerSecret, 5);
    EXPECT_TRUE(g.s.computerSecret >= 1 && g.s.computerSecret <= kCharacters);
    EXPECT_EQ(refusalsIn(p.trace()), 2);
    EXPECT_EQ(g.s.buttonFlag[20], 0);
    EXPECT_EQ(p.status(), "...ELIGE TU PERSONAJE...");
    EXPECT_TRUE(cardSlotShows(g, 5));
}

// The pick shows in the card slot at once; the routine returns only once
// the button is let go.
TEST(ChooseSecrets, ReturnsOnlyWhenTheButtonIsUp) {
    LivePlayer p;
    bool returned = false, lookedWhileHeld = false;
    int calls = 0;
    const Point face = Layout::portrait(12);
    p.run(
        [&](Game& g) {
            chooseSecrets(g);
            returned = true;
        },
        [&](LivePlayer& live) {
            if (calls++ == 0) {
                live.say("move " + std::to_string(face.x) + " " + std::to_string(face.y) +
                         "\npress left\nwait 1\n");
            } else if (calls == 2) {
                lookedWhileHeld = true;
                EXPECT_FALSE(returned);
                EXPECT_EQ(live.game.s.playerSecret, 12);
                EXPECT_TRUE(cardSlotShows(live.game, 12));
                live.say("release\nwait 0.1\n");
            }
        });
    EXPECT_TRUE(lookedWhileHeld);
    EXPECT_TRUE(returned);
}

// With random choice on, 50 faces pass through the slot, one a display
// frame, and no click is needed.
TEST(ChooseSecrets, RandomChoiceFlickersFacesThroughTheSlot) {
    LivePlayer p;
    double took = 0;
    const int status = runWith(
        p,
        [&](Game& g) {
            g.s.autoChooseFlag() = 1;
            const double start = p.nowMs();
            chooseSecrets(g);
            took = p.nowMs() - start;
        },
        [](const Layout&) { return std::string("wait 5\n"); });
    EXPECT_EQ(status, -1);
    EXPECT_GE(took, 50 * 1000.0 / 60.0 - 1);
    EXPECT_LT(took, 1000.0);
    EXPECT_TRUE(cardSlotShows(p.game, p.game.s.playerSecret));
}

struct DispatchCase {
    const char* what;
    std::function<void(Game&)> act;
    std::function<void(const Game&)> expect;
    int refusals;
};

TEST(Dispatcher, LevelsAndQuestions) {
    const DispatchCase cases[] = {
        {"level 3", [](Game& g) { dispatchButton(g, 109); },
         [](const Game& g) {
             EXPECT_EQ(g.s.skillLevel, 3);
             EXPECT_EQ(g.s.buttonFlag[9], 1);
             EXPECT_EQ(g.s.buttonFlag[7], 0);
         },
         0},
        {"the selected level again", [](Game& g) { dispatchButton(g, 107); },
         [](const Game& g) {
             EXPECT_EQ(g.s.skillLevel, 1);
             EXPECT_EQ(g.s.buttonFlag[7], 1);
         },
         1},
        {"a question rules out only characters still in",
         [](Game& g) {
             g.s.computerSecret = 3;
             // One who answers as the secret does, ruled out before, stays out.
             int alike = 0;
             for (int i = 1; i <= kCharacters && alike == 0; ++i)
                 if (i != 3 && answerQuestion(g, 1, i) == answerQuestion(g, 1, 3)) alike = i;
             g.s.ruledOut[alike] = 1;
             dispatchButton(g, 115);
             dispatchButton(g, 115);  // asked already: nothing
         },
         [](const Game& g) {
             const int a = answerQuestion(g, 1, 3).value();
             int keptOut = 0;
             for (int i = 1; i <= kCharacters; ++i) {
                 const bool differs = answerQuestion(g, 1, i).value() != a;
                 if (!differs && g.s.ruledOut[i] == 1)
                     ++keptOut;
                 else
                     EXPECT_EQ(g.s.ruledOut[i], differs ? 1 : 0) << i;
             }
             EXPECT_EQ(keptOut, 1);
             EXPECT_EQ(g.s.buttonFlag[15], 1);
             EXPECT_EQ(g.s.playerAsked[1], 1);
             EXPECT_EQ(g.s.indicatorName, Indicator::rightButton);
         },
         0},
    };
    for (const DispatchCase& c : cases) {
        LivePlayer p;
        EXPECT_EQ(runWith(p, c.act, [](const Layout&) { return std::string("wait 3\n"); }), -1)
            << c.what;
        c.expect(p.game);
        EXPECT_EQ(refusalsIn(p.trace()), c.refusals) << c.what;
    }
}

TEST(Dispatcher, TheAnswerIsShownOnTheStatusLine) {
    for (const int secret : {1, 2, 3, 4, 5, 6}) {
        LivePlayer p;
        runWith(
            p,
            [&](Game& g) {
                g.s.computerSecret = secret;
                dispatchButton(g, 115);
                dispatchButton(g, 124);
            },
            [](const Layout&) { return std::string("wait 3\n"); });
        const Game& g = p.game;
        const auto texts = p.statusHistory();
        ASSERT_GE(texts.size(), 4u);
        EXPECT_EQ(texts.end()[-4], "¿ ES UN HOMBRE O UNA MUJER ?");
        EXPECT_EQ(texts.end()[-3], answerQuestion(g, 1, secret).value() == 1 ? "HOMBRE" : "MUJER");
        EXPECT_EQ(texts.end()[-2], "¿ LLEVA GAFAS ?");
        EXPECT_EQ(texts.end()[-1], answerQuestion(g, 10, secret).value() == 1 ? "¡ SI !" : "NO");
    }
}

// A switch acts when the button is let go, and automatic folding brings the
// board into line at once.
TEST(Dispatcher, SwitchesActOnTheRelease) {
    LivePlayer p;
    int calls = 0;
    bool lookedWhileHeld = false;
    p.run(
        [](Game& g) {
            g.s.ruledOut[4] = 1;
            waitForPress(g);
            dispatchButton(g, 101);
        },
        [&](LivePlayer& live) {
            const Point at = live.layout.button(101);
            if (calls++ == 0) {
                live.say("move " + std::to_string(at.x) + " " + std::to_string(at.y) +
                         "\npress left\nwait 0.5\n");
            } else if (calls == 2) {
                lookedWhileHeld = true;
                EXPECT_EQ(live.game.s.autoFoldFlag(), 0);
                EXPECT_EQ(live.game.s.shownFolded[4], 0);
                live.say("release\nwait 0.1\n");
            }
        });
    EXPECT_TRUE(lookedWhileHeld);
    EXPECT_EQ(p.game.s.autoFoldFlag(), 1);
    EXPECT_EQ(p.game.s.shownFolded[4], 1);
}

// The player's turn: keys are dropped; the end-of-turn strip acts only in
// the answer phase; questions are refused there; portraits fold by hand.
TEST(PlayerTurn, AskingThenAnsweringThenTheEndOfTheTurn) {
    LivePlayer p;
    bool returned = false;
    const int status = runWith(
        p,
        [&](Game& g) {
            g.s.computerSecret = 7;
            playerTurn(g);
            returned = true;
        },
        [](const Layout& l) {
            return std::string("key S\nkey N\nwait 0.3\n")  // dropped
                   + then({200, 40})                        // the strip, before asking: nothing
                   + then(Layout::portrait(3))              // folds by hand
                   + then(l.button(124)) + "wait 1.5\n"     // asks: ¿ LLEVA GAFAS ?
                   + then(l.button(125))                    // a second question: refused
                   + then(Layout::portrait(3))              // face up again
                   + then({380, 50})                        // below the strip, no button: nothing
                   + then(Layout::portrait(9))              // down
                   + then({380, 49});                       // the strip's bottom row ends the turn
        });
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(returned);
    const Game& g = p.game;
    EXPECT_EQ(g.s.buttonFlag[24], 1);
    EXPECT_EQ(g.s.buttonFlag[25], 0);
    EXPECT_EQ(g.s.shownFolded[3], 0);
    EXPECT_EQ(g.s.shownFolded[9], 1);
    EXPECT_EQ(refusalsIn(p.trace()), 1);
    const auto texts = p.statusHistory();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "¿ LLEVA GAFAS ?"), 1);
}

// With automatic folding the board follows the answer before the next
// click, a portrait click is refused, and the right button ends the turn.
TEST(PlayerTurn, AutomaticFoldingAndTheRightButton) {
    LivePlayer p;
    const int status = runWith(
        p,
        [](Game& g) {
            g.s.computerSecret = 7;
            dispatchButton(g, 101);
            playerTurn(g);
        },
        [](const Layout& l) {
            return then(l.button(115)) + "wait 1.5\n" + then(Layout::portrait(1)) + "wait 1\n" +
                   then({500, 300}, "right");
        });
    EXPECT_EQ(status, -1);
    const Game& g = p.game;
    for (int i = 1; i <= kCharacters; ++i) EXPECT_EQ(g.s.shownFolded[i], g.s.ruledOut[i]) << i;
    EXPECT_EQ(refusalsIn(p.trace()), 1);
}

// A question chosen in the panels is asked as if its button were clicked.
TEST(PlayerTurn, AQuestionFromThePanels) {
    LivePlayer p;
    const int status = runWith(
        p,
        [](Game& g) {
            g.s.computerSecret = 7;
            playerTurn(g);
        },
        [](const Layout& l) {
            return then({300, 300}, "right") + then(l.panelOption(1, 200)) +
                   then(l.panelOption(7, 95)) + then(l.panelOption(3, 225)) + "wait 1.5\n" +
                   then({200, 40});
        });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(p.game.s.buttonFlag[23], 1) << "question 9, eye colour blue";
    EXPECT_EQ(p.game.s.playerAsked[9], 1);
}

}  // namespace
}  // namespace zk::test
