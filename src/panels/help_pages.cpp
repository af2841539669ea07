// The four help pages, shown one at a time in the same place. The right
// button goes forward (and leaves the help from the last page), the left
// button goes back; the first page has no left button.
#include <optional>
#include <string>
#include <string_view>

#include "images/pictures.h"
#include "panels/panels.h"
#include "ui/buttons.h"
#include "ui/pointer.h"

namespace zk {
namespace {

// The button is chosen where it goes down; a button still held from the
// page before must come up first.
void showHelpPage(Game& g, std::string_view picture, int next, std::optional<int> previous) {
    waitForRelease(g);
    {
        const PointerHidden hidden(g);
        showPicturePiece(g, kHelpPage.x1, kHelpPage.y1, kHelpPage.width(), kHelpPage.height(),
                         g.s.dataDir + std::string(picture));
    }
    for (;;) {
        waitForPress(g);
        if (pointInRect(g, kHelpNext)) {
            g.s.currentHelpPage = next;
            clickFrame(g, kHelpNext);
            return;
        }
        if (previous && pointInRect(g, kHelpBack)) {
            clickFrame(g, kHelpBack);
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
