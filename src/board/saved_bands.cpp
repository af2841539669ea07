/*
 * Copies strips of the screen into image blocks at construction and draws them back on closing,
 * with a wait for a click on the close box as a separate step.
 */
#include "board/saved_bands.h"

#include "ui/buttons.h"
#include "ui/pointer.h"

namespace zk {

SavedBands::SavedBands(Game& g, int left, int right, std::span<const Band> bands)
    : g_(g), left_(left), bands_(bands.begin(), bands.end()) {
    // Blocks are pushed in band order, because restore pairs blocks_[band] with the top line in
    // bands_[band].
    for (const auto& [top, bottom] : bands_)
        blocks_.push_back(g.m.captureBlock(left, top, right, bottom));
}

void SavedBands::restore() const {
    for (std::size_t band = 0; band < bands_.size(); ++band)
        g_.m.putBlock(left_, bands_[band][0], blocks_[band], PutAction::Replace);
}

void closePanel(Game& g, const SavedBands& background, const Rect& pointerArea) {
    const PointerHidden hidden(g);
    background.restore();
    limitPointer(g, pointerArea);
}

void clickCloseBox(Game& g, const Rect& box) {
    do waitForPress(g);
    while (!pointInRect(g, box));
    clickFrame(g, box);
}

}  // namespace zk
