// The question panels and the starting-side panel.
#include "panels/panels.h"

#include <gtest/gtest.h>

#include <functional>

#include "images/pictures.h"
#include "support/live_player.h"

namespace zk::test {
namespace {

// Drives the question panels and the starting-side panel with scripted mouse input and checks the
// choice they leave, the refusals they sound and the screen they put back. runWith runs a panel as
// the body of LivePlayer::run and hands over the whole script at the first request; a status of -1
// means that the panel closed by itself. After that the tests read panelChoice for a question
// panel, or the button flags for the starting side. The tops given here must agree with where the
// panels are drawn, since click points and pixel comparisons count from them.
constexpr int kPanel2Top = 95, kPanel3Top = 180;

// Runs `body` after start-up with the commands of `script` (given the
// layout); the exit status as LivePlayer::run gives it.
int runWith(LivePlayer& p, const std::function<void(Game&)>& body,
            const std::function<std::string(const Layout&)>& script) {
    // Later requests get no commands, so a panel that is still open ends the run with a status
    // other than -1 instead of hanging the test.
    bool said = false;
    return p.run(body, [&](LivePlayer& live) {
        if (!std::exchange(said, true)) live.say(script(live.layout));
    });
}

// Leaves the button down; a case that needs it up again must add the release itself.
std::string pressAt(Point at, const char* buttons) {
    return "move " + std::to_string(at.x) + " " + std::to_string(at.y) + "\npress " + buttons +
           "\nwait 0.3\n";
}

struct PanelCase {
    const char* what;
    std::function<void(Game&)> open;
    std::vector<int> asked;
    std::function<std::string(const Layout&)> script;
    // Above 100 this is 100 plus the question number: question 10 gives 110. Smaller values stand
    // for moves between panels or closing, such as 3 for the hair group.
    int choice;
    int refusals;
};

TEST(QuestionPanels, Choices) {
    const auto panel1 = [](Game& g) { questionPanel1(g, MenuMode::playersTurn); };
    const auto panel2 = [](Game& g) { questionPanel2(g); };
    const auto panel3 = [](Game& g) { questionPanel3(g); };
    const auto panel5 = [](Game& g) { questionPanel5(g); };
    const PanelCase cases[] = {
        {"questions",
         panel1,
         {},
         [](const Layout& l) { return click(l.panelOption(1, 200)); },
         2,
         0},
        {"leave", panel1, {}, [](const Layout& l) { return click(l.panelOption(4, 200)); }, 7, 0},
        {"answer-for-me refused in the player's turn",
         panel1,
         {},
         [](const Layout& l) {
             // The refusal leaves the panel open, so the right click is needed to close it, and
             // gives 0.
             return click(l.panelOption(2, 200)) + "wait 1.2\n" + click({300, 300}, "right");
         },
         0,
         1},
        {"both buttons do nothing in the first panel",
         panel1,
         {},
         [](const Layout& l) {
             // If the press counted, the choice would be 2 as in the first case; 0 shows that only
             // the later right click closed the panel.
             return pressAt(l.panelOption(1, 200), "both") + "wait 0.3\nrelease\n" +
                    click({300, 300}, "right");
         },
         0,
         0},
        {"question 10",
         panel2,
         {},
         [](const Layout& l) { return click(l.panelOption(8, kPanel2Top)); },
         110,
         0},
        {"asked question 10 refused, then 11",
         panel2,
         {10},
         [](const Layout& l) {
             // Entry 8 is question 10 and entry 9 question 11; the refused click must neither
             // close the panel nor leave its number as the choice.
             return click(l.panelOption(8, kPanel2Top)) + "wait 1.2\n" +
                    click(l.panelOption(9, kPanel2Top));
         },
         111,
         1},
        {"the hair group with one question left",
         panel2,
         {2, 3, 4, 5},
         [](const Layout& l) { return click(l.panelOption(6, kPanel2Top)); },
         3,
         0},
        {"the whole hair group asked",
         panel2,
         {2, 3, 4, 5, 6},
         [](const Layout& l) {
             // With question 6 asked as well, the group has nothing left to offer and refuses; the
             // right click then closes the panel with 1.
             return click(l.panelOption(6, kPanel2Top)) + "wait 1.2\n" + click({300, 300}, "right");
         },
         1,
         1},
        {"an option's click area ends on its bottom row",
         panel2,
         {},
         [](const Layout& l) {
             // The click area lies 4 pixels inside the option's rectangle.
             const auto row = [&l](int entry, int below) {
                 // With below at 0 this is the last row of the click area, with 1 the first row
                 // outside it.
                 return Point{
                     l.panelOption(entry, kPanel2Top).x,
                     kPanel2Top + l.dialogs[static_cast<std::size_t>(entry)].y2 - 4 + below};
             };
             // The first click must miss without a refusal. If that row still counted, question 10
             // would close the panel with 110 and not 111.
             return click(row(8, 1)) + "wait 0.3\n" + click(row(9, 0));
         },
         111,
         0},
        {"both buttons act as the left one",
         panel2,
         {},
         [](const Layout& l) {
             return pressAt(l.panelOption(16, kPanel2Top), "both") + "release\n";
         },
         5,
         0},
        {"back from panel 3",
         panel3,
         {},
         [](const Layout&) {
             // The right button leaves 2, the same value as the questions entry of the first
             // panel.
             return click({300, 250}, "right");
         },
         2,
         0},
        {"the fifth hair question",
         panel3,
         {},
         [](const Layout& l) { return click(l.panelOption(9, kPanel3Top)); },
         106,
         0},
        {"subject 21",
         panel5,
         {},
         [](const Layout& l) { return click(l.panelOption(4, 200)); },
         121,
         0},
    };
    for (const PanelCase& c : cases) {
        LivePlayer p;
        const int status = runWith(
            p,
            [&](Game& g) {
                for (const int q : c.asked) g.s.playerAsked[q] = 1;
                c.open(g);
            },
            c.script);
        EXPECT_EQ(status, -1) << c.what << ": the panel did not close";
        EXPECT_EQ(p.game.s.panelChoice, c.choice) << c.what;
        EXPECT_EQ(refusalsIn(p.trace()), c.refusals) << c.what;
    }
}

// A panel acts on the press: the button is still held when it closes.
TEST(QuestionPanels, AClickActsOnThePress) {
    LivePlayer p;
    EXPECT_EQ(runWith(
                  p, [](Game& g) { questionPanel2(g); },
                  [](const Layout& l) { return pressAt(l.panelOption(9, kPanel2Top), "left"); }),
              -1);
    EXPECT_EQ(p.game.s.panelChoice, 111);
    // 1 is the left button, still down because the script has no release; a panel waiting for the
    // release would not have closed.
    EXPECT_EQ(p.game.s.mouse.buttons, 1);
}

// Options are tried in table order: a refused option under the pointer
// refuses and the next one holding the point is still taken.
TEST(QuestionPanels, OptionsAreTriedInTableOrder) {
    LivePlayer p;
    const int status = runWith(
        p,
        [](Game& g) {
            // Question 1 is entry 5. Once asked it refuses, and the same click goes on to entry 6,
            // which now has the same rectangle and gives 3.
            g.s.playerAsked[1] = 1;
            g.s.dialogTable[6] = g.s.dialogTable[5];  // the hair link over question 1
            questionPanel2(g);
        },
        [](const Layout& l) { return click(l.panelOption(5, kPanel2Top)) + "wait 1.2\n"; });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(p.game.s.panelChoice, 3);
    EXPECT_EQ(refusalsIn(p.trace()), 1);
}

// Returns a copy, so it keeps the screen of that moment while the game goes on drawing.
std::vector<std::uint8_t> screenPixels(const Machine& m) {
    const std::uint8_t* pixels = m.screen().pixels();
    return {pixels, pixels + kScreenWidth * kScreenHeight};
}

// The hatch is laid with Or over the options that cannot be chosen when
// the panel opens, and nowhere else; closing puts the screen back.
TEST(QuestionPanels, HatchingAndTheScreenPutBack) {
    constexpr int kAskedEntry = 10;  // question 12
    LivePlayer p;
    std::vector<std::uint8_t> before;
    int calls = 0;
    bool looked = false;
    const int status = p.run(
        [&](Game& g) {
            g.s.playerAsked[12] = 1;
            before = screenPixels(g.m);
            questionPanel2(g);
        },
        [&](LivePlayer& live) {
            // The first request only lets time pass, so that the panel is drawn before the second
            // one looks at it.
            if (calls++ == 0) return live.say("wait 0.2\n");
            if (std::exchange(looked, true)) return;
            Game& g = live.game;
            // The picture is loaded afresh, without any hatch, to work out what each pixel should
            // be.
            const ImageBlock picture =
                g.m.loadBlockFile(g.s.dataDir + "imagenes\\cua55_1.GGP", kPictureBufferBytes);
            const ImageBlock& hatch = g.s.hatchPattern;
            for (int e = 5; e <= 16; ++e) {
                const Rect& r = g.s.dialogTable[e];
                // The rectangles count from the panel's corner, and the hatch starts 4 pixels
                // inside them; 183 and kPanel2Top are added only for the screen.
                const int x = r.x1 + 4, y = r.y1 + 4;
                int differs = 0;
                // The loops stop at the edge of the picture, since a hatch near the border may
                // reach past it.
                for (int hy = 0; hy < hatch.height() && y + hy < picture.height(); ++hy)
                    for (int hx = 0; hx < hatch.width() && x + hx < picture.width(); ++hx) {
                        // For the asked option a picture pixel of 1 under a hatch pixel of 4 must
                        // show as 1 | 4 = 5; for the others it must stay 1.
                        const int laid = picture.pixel(x + hx, y + hy) |
                                         (e == kAskedEntry ? hatch.pixel(hx, hy) : 0);
                        differs += g.m.screen().pixel(183 + x + hx, kPanel2Top + y + hy) != laid;
                    }
                EXPECT_EQ(differs, 0) << "option " << e;
            }
            // Choosing question 11 closes the panel, so the body returns and the restored screen
            // can be compared.
            live.say(click(live.layout.panelOption(9, kPanel2Top)));
        });
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(looked);
    EXPECT_EQ(screenPixels(p.game.m), before) << "the screen under the panel is put back";
}

struct SideCase {
    const char* what;
    std::function<std::string(const Layout&)> script;
    int selected;
    int refusals;
};

TEST(StartingSidePanel, TheOptionsAndAccept) {
    const auto option = [](const Layout& l, int k) {
        return click(l.startOption(k)) + "wait 0.2\n";
    };
    const SideCase cases[] = {
        {"accept as it is", [&](const Layout& l) { return option(l, 44); }, 42, 0},
        {"another option", [&](const Layout& l) { return option(l, 40) + option(l, 44); }, 40, 0},
        {"the selected one raised leaves none: accept refused",
         [&](const Layout& l) {
             // Clicking the selected option switches it off, so the first accept finds none and
             // refuses; after picking 43 the second accept closes the panel.
             return option(l, 42) + option(l, 44) + "wait 1.2\n" + option(l, 43) + option(l, 44);
         },
         43, 1},
        {"the right button does nothing",
         [&](const Layout& l) {
             // If the right button counted, 41 would end up selected in place of 42.
             return click(l.startOption(41), "right") + "wait 0.2\n" + option(l, 44);
         },
         42, 0},
        {"the edge of an option counts",
         [&](const Layout& l) {
             // The rectangle is moved by 200 and 150 to its place on the screen. Its very corner
             // counts here, unlike in the question panels, whose click areas lie 4 pixels inside.
             const Rect& r = l.buttons[41];
             return click({r.x1 + 200, r.y1 + 150}) + "wait 0.2\n" + option(l, 44);
         },
         41, 0},
    };
    for (const SideCase& c : cases) {
        LivePlayer p;
        std::vector<std::uint8_t> before;
        const int status = runWith(
            p,
            [&](Game& g) {
                before = screenPixels(g.m);
                // Start-up has already been through this panel with the default option 42, so it
                // opens again with 42 selected.
                startingSidePanel(g);
            },
            c.script);
        EXPECT_EQ(status, -1) << c.what;
        const GameState& s = p.game.s;
        // All four flags are checked, so an option that stays on beside the selected one fails
        // too.
        for (int k = 40; k <= 43; ++k)
            EXPECT_EQ(s.buttonFlag[k], k == c.selected ? 1 : 0) << c.what << " " << k;
        EXPECT_EQ(refusalsIn(p.trace()), c.refusals) << c.what;
        EXPECT_EQ(screenPixels(p.game.m), before) << c.what << ": the screen is put back";
    }
}

}  // namespace
}  // namespace zk::test
