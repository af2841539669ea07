#include "board/saved_bands.h"

#include "ui/buttons.h"
#include "ui/pointer.h"

namespace zk {

SavedBands::SavedBands(Game& g, int left, int right, std::span<const Band> bands)
    : g_(g), left_(left), bands_(bands.begin(), bands.end()) {
    for (const auto& [top, bottom] : bands_)
        blocks_.push_back(g.m.captureBlock(left, top, right, bottom));
}

void SavedBands::restore() const {
    for (std::size_t band = 0; band < bands_.size(); ++band)
        g_.m.putBlock(left_, bands_[band][0], blocks_[band], PutAction::Replace);
}

void clickCloseBox(Game& g, int x1, int y1, int x2, int y2) {
    do waitForPress(g);
    while (!pointInRect(g, x1, y1, x2, y2));
    drawPressedFrame(g, x1, y1, x2, y2);
    waitForRelease(g);
    drawRaisedFrame(g, x1, y1, x2, y2);
}

}  // namespace zk
