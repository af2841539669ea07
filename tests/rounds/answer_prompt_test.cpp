// The player answers a question of the computer: by key or by a click on a
// half of the prompt, only truthfully; or lets the game answer.
#include <gtest/gtest.h>

#include "characters/characters.h"
#include "game/rounds.h"
#include "machine/cp850.h"
#include "support/live_player.h"

namespace zk::test {
namespace {

// Checks that a question of the computer is answered only with the truth, whether the answer comes
// by key, by click or from the game itself. Each case first gives the player a secret character
// whose answer is known, then calls answerComputerQuestion inside LivePlayer::run while a callback
// feeds the script. Afterwards the returned answer is compared, along with the refusals or the
// shown text found in the trace. The two points here lie on either side of the border between the
// halves: column 208 is still yes, 209 is already no.
constexpr Point kYesHalfEnd{208, 21}, kNoHalfStart{209, 21};

std::string key(const char* k) {
    return std::string("key ") + k + "\nwait 1.5\n";
}
std::string at(Point p, const char* button = "left") {
    return click(p, button) + "wait 1.5\n";
}

struct AnswerCase {
    const char* what;
    int q;
    int truth;  // the true answer for the player's character
    std::function<std::string(const Layout&)> inputs;
    int refusals;
};

TEST(AnswerPrompt, OnlyTheTrueAnswerIsTaken) {
    const AnswerCase cases[] = {
        {"s for yes", 2, 1, [](const Layout&) { return key("s"); }, 0},
        {"N refused, then S", 2, 1, [](const Layout&) { return key("N") + key("S"); }, 1},
        {"n for no", 10, 0, [](const Layout&) { return key("n"); }, 0},
        {"man refused, then m", 1, 0, [](const Layout&) { return key("h") + key("m"); }, 1},
        {"H for a man", 1, 1, [](const Layout&) { return key("H"); }, 0},
        {"M for a woman", 1, 0, [](const Layout&) { return key("M"); }, 0},
        {"click the yes half", 3, 1, [](const Layout&) { return at(kYesHalf); }, 0},
        {"the yes half's last column", 3, 1, [](const Layout&) { return at(kYesHalfEnd); }, 0},
        {"the no half's first column", 10, 0, [](const Layout&) { return at(kNoHalfStart); }, 0},
        {"no half refused, then yes", 3, 1,
         [](const Layout&) { return at(kNoHalf) + at(kYesHalf); }, 1},
        {"any key over the no half", 11, 0,
         [](const Layout&) { return "move 300 21\n" + key("x"); }, 0},
        {"a key over a level button", 12, 0,
         [](const Layout& l) {
             // The x acts on the button under the pointer and gives the one refusal; n still
             // answers with the pointer there.
             const Point level = l.button(107);  // already selected: refused
             return "move " + std::to_string(level.x) + " " + std::to_string(level.y) + "\n" +
                    key("x") + key("n");
         },
         1},
        {"automatic answers switched on", 4, 1,
         [](const Layout& l) { return at(l.button(102)) + "wait 1\n"; }, 0},
        {"answer for me from the first panel", 5, 0,
         [](const Layout& l) {
             return at({300, 300}, "right") + at(l.panelOption(2, 200));
         },
         0},
    };
    for (const AnswerCase& c : cases) {
        LivePlayer p;
        int result = -1;
        bool said = false;
        const int status = p.run(
            [&](Game& g) {
                // Takes the lowest-numbered character with the wanted answer; the search needs
                // playerSecret to be 0 at the start and stops once it is set.
                for (int i = 1; i <= kCharacters && g.s.playerSecret == 0; ++i)
                    if (answerQuestion(g, c.q, i).value() == c.truth) g.s.playerSecret = i;
                result = answerComputerQuestion(g, c.q);
            },
            [&](LivePlayer& live) {
                // The second call adds nothing, so a prompt still waiting runs out of commands and
                // the status is not -1.
                if (std::exchange(said, true)) return;
                const std::string prompt =
                    c.q == 1 ? "HOMBRE      -       MUJER" : "SI          -          NO";
                live.say("until \"" + prompt + "\"\n" + c.inputs(live.layout));
            });
        EXPECT_EQ(status, -1) << c.what << ": the question was not answered";
        EXPECT_EQ(result, c.truth) << c.what;
        EXPECT_EQ(refusalsIn(p.trace()), c.refusals) << c.what;
    }
}

TEST(AnswerPrompt, TheGameShowsTheAnswersItGives) {
    struct Shown {
        int q, truth;
        const char* text;
    };
    for (const Shown& c : {Shown{1, 1, "HOMBRE"}, Shown{1, 0, "MUJER"}, Shown{6, 1, " ¡ SI ! "},
                           Shown{7, 0, "NO"}}) {
        LivePlayer p;
        p.run(
            [&](Game& g) {
                // Set before the question, so no input is needed; the callback below only lets
                // time pass.
                g.s.autoAnswerFlag() = 1;
                for (int i = 1; i <= kCharacters && g.s.playerSecret == 0; ++i)
                    if (answerQuestion(g, c.q, i).value() == c.truth) g.s.playerSecret = i;
                EXPECT_EQ(answerComputerQuestion(g, c.q), c.truth);
            },
            [](LivePlayer& live) { live.say("wait 1\n"); });
        // The quotes and the line end make the match exact, so a longer text containing NO would
        // not pass.
        EXPECT_NE(p.trace().find(" 14 \"" + std::string(c.text) + "\"\n"), std::string::npos)
            << c.text;
    }
}

}  // namespace
}  // namespace zk::test
