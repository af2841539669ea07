// Where a player clicks: the middles of the buttons and options as a data
// directory's rectangle files hold them, of the portraits as the board lays
// them out; and the board and main screen set up as the game finds them.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "state/game.h"
#include "state/layout.h"
#include "support/rig.h"

namespace zk::test {

struct Layout {
    explicit Layout(const std::filesystem::path& data = gameDataDir());
    // The middle of main-screen button id (101..137, 145 the sound panel's close).
    Point button(int id) const;
    // The middle of option entry 40..44 of the starting-side panel.
    Point startOption(int entry) const;
    // The middle of the click area of DialogTable entry e on a question
    // panel whose top-left corner is at (183, top).
    Point panelOption(int entry, int top) const;
    static Point portrait(int character);

    std::array<Rect, kButtonEntries + 1> buttons{};
    std::array<Rect, kDialogEntries + 1> dialogs{};
};

// The generated data's layout, read once.
const Layout& gameLayout();

// The middle of a rectangle, or of one placed at offset.
constexpr Point middle(const Rect& r, Point offset = {}) {
    return {offset.x + (r.x1 + r.x2) / 2, offset.y + (r.y1 + r.y2) / 2};
}

// A point well inside each half of the answer prompt.
inline constexpr Point kYesHalf = middle(kAnswerYes), kNoHalf = middle(kAnswerNo);
// The middle of the strip that ends the player's turn.
inline constexpr Point kEndOfTurnMiddle = middle(kEndOfTurnStrip);

// Every place a script clicks, by the name scripts give it: P1..P28 the
// portraits, B101..B137 and B145 the buttons, OPTION40..OPTION44 the
// starting-side options, YES and NO the answer prompt's halves, ENDTURN
// the end-of-turn strip and CENTRE the screen's.
using NamedPlaces = std::vector<std::pair<std::string, Point>>;
NamedPlaces namedPlaces(const Layout& layout = gameLayout());

// "X Y", as script commands name a place.
std::string where(Point at);
// "click X Y left" and the like.
std::string click(Point at, const char* button = "left");

// The portraits' places on the board, as the game lays them out.
void placeBoard(GameState& s);
// The screen as the game finds it when a panel opens: a pattern all over,
// the pointer shown, the portrait places, the card back and the indicators.
void prepareMainScreen(Game& g);

}  // namespace zk::test
