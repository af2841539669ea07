// The four help pages, shown one at a time in the same place. The right
// button goes forward (and leaves the help from the last page), the left
// button goes back; the first page has no left button.
#include <optional>
#include <string>
#include <string_view>

#include "images/pictures.h"
#include "sound/sound.h"
#include "ui/buttons.h"
#include "ui/pointer.h"

namespace zk {
namespace {

constexpr Rect kRightButton{388, 261, 413, 286};
constexpr Rect kLeftButton{360, 261, 385, 286};

bool pointerOn(const Game& g, const Rect& r) {
    return pointInRect(g, r.x1, r.y1, r.x2, r.y2);
}

void clickFrame(Game& g, const Rect& r) {
    drawPressedFrame(g, r.x1, r.y1, r.x2, r.y2);
    waitForRelease(g);
    drawRaisedFrame(g, r.x1, r.y1, r.x2, r.y2);
}

// The button is chosen where it goes down; a button still held from the
// page before must come up first.
void showHelpPage(Game& g, std::string_view picture, int next, std::optional<int> previous) {
    waitForRelease(g);
    switchPointer(g, "off");
    showPicturePiece(g, 150, 105, 271, 188, g.s.dataDir + std::string(picture));
    switchPointer(g, "on");
    for (;;) {
        waitForPress(g);
        if (pointerOn(g, kRightButton)) {
            g.s.currentHelpPage = next;
            clickFrame(g, kRightButton);
            return;
        }
        if (previous && pointerOn(g, kLeftButton)) {
            clickFrame(g, kLeftButton);
            g.s.currentHelpPage = *previous;
            return;
        }
    }
}

}  // namespace

void showHelpPage1(Game& g) {
    showHelpPage(g, "imagenes\\ayu11_", 2, std::nullopt);
}
void showHelpPage2(Game& g) {
    showHelpPage(g, "imagenes\\ayu22_", 3, 1);
}
void showHelpPage3(Game& g) {
    showHelpPage(g, "imagenes\\ayu33_", 4, 2);
}
void showHelpPage4(Game& g) {
    showHelpPage(g, "imagenes\\ayu44_", 0, 3);
}

}  // namespace zk
