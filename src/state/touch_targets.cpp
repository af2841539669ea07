#include "state/touch_targets.h"

#include <initializer_list>

#include "state/buttons.h"
#include "state/game.h"

namespace zk {

namespace {

// The hit test takes a button or a face strictly inside its frame.
constexpr Rect inside(const Rect& frame) {
    return frame.shrunk(1);
}

// A question panel's options, relative to the panel, clicked a little
// inside their rectangles.
std::vector<Rect> options(const RectangleTables& tables, const Rect& panel,
                          std::initializer_list<int> entries) {
    std::vector<Rect> targets;
    for (const int entry : entries)
        targets.push_back(tables.options[entry].moved(panel.x1, panel.y1).shrunk(kOptionBorder));
    return targets;
}

std::vector<Rect> faces() {
    std::vector<Rect> targets;
    for (int i = 1; i <= kCharacters; ++i)
        targets.push_back(inside(portraitHitFrame(portraitOrigin(i))));
    return targets;
}

// The faces, the buttons, and the status line's halves and strip that
// answer a question and end a turn.
std::vector<Rect> mainScreen(const RectangleTables& tables) {
    std::vector<Rect> targets = faces();
    for (int k = 1; k <= kMainButtons; ++k) targets.push_back(inside(tables.buttons[k]));
    for (const Rect& strip : {kAnswerYes, kAnswerNo, kEndOfTurnStrip}) targets.push_back(strip);
    return targets;
}

std::vector<Rect> startingSide(const RectangleTables& tables) {
    const Rect& panel = kStartingSidePanel.place;
    std::vector<Rect> targets;
    for (int k = kPlayerStartsEntry; k <= kAcceptSideEntry; ++k)
        targets.push_back(tables.buttons[k].moved(panel.x1, panel.y1));
    return targets;
}

}  // namespace

std::vector<Rect> clickTargets(const Rect& pointerArea, bool soundPanelShown,
                               const RectangleTables& tables) {
    // The mouse driver keeps a pointer freed up to the screen's edge on its
    // last pixel.
    if (pointerArea == kScreen) {
        if (soundPanelShown) return {kTunesBox, kSongsBox, kSoundPanelClose};
        return mainScreen(tables);
    }
    // The menu and the subjects share their place and their options.
    static_assert(kSubjectPanel.place == kMenuPanel.place);
    if (pointerArea == kMenuPanel.place) return options(tables, kMenuPanel.place, {1, 2, 3, 4});
    if (pointerArea == kQuestionPanel.place)
        return options(tables, kQuestionPanel.place, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    if (pointerArea == kHairPanel.place) return options(tables, kHairPanel.place, {1, 2, 3, 4, 9});
    if (pointerArea == kEyesPanel.place) return options(tables, kEyesPanel.place, {1, 2, 3});
    if (pointerArea == kStartingSidePanel.place) return startingSide(tables);
    if (pointerArea == kBoardArea) return faces();  // picking a face to view or guess
    if (pointerArea == kViewerPanel.place) return {kViewerClose};
    if (pointerArea == kComputerBoardPanel.place) return {kBoardPanelClose};
    if (pointerArea == kScorePanel.place) return {kScoreClose};
    if (pointerArea == kHelpPage) return {kHelpNext, kHelpBack};
    return {};
}

}  // namespace zk
