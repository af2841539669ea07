// Where a speech bubble's text stands inside its 119x95 picture, shared by
// the bubble drawing and the placing of every phrase beside its speaker.
// Text cells are 8x16 pixels; line 1 of a phrase starts at text column k,
// lines 2 and 3 (12 cells each) at column k - 1.
#pragma once

#include "state/layout.h"

namespace zk::studio {

// Lines 2 and 3 start 12 pixels right of the bubble's left edge, the first
// line 10 pixels below its top: a bubble at (x, y) takes text column
// (x + 12) / 8 + 2 and text row (y + 10) / 16 + 1, so x is 4 more than a
// multiple of 8 and y 6 more than a multiple of 16.
inline constexpr int kTextLeft = 12;  // of lines 2 and 3
inline constexpr int kTextTop = 10;
inline constexpr int kTextWidth = 12 * 8;
inline constexpr int kTextHeight = 3 * 16;

// The body holds the text with a margin; the tail hangs from its lower edge,
// its tip at (kTailTipX, kBubbleHeight - 1), pointing down at the speaker.
inline constexpr int kTailTipX = 30;

constexpr int textColumn(int bubbleX) {
    return (bubbleX + kTextLeft) / 8 + 2;
}
constexpr int textRow(int bubbleY) {
    return (bubbleY + kTextTop) / 16 + 1;
}

}  // namespace zk::studio
