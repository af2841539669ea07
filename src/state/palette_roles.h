// The colour indices the interface gives a job. The game draws and writes
// with them; the studio paints its pictures with the same ones, so that what
// the game draws over a picture lands on the colours it expects.
#pragma once

namespace zk {

// A button's frame: the lit top and left edges, the shaded bottom and right.
inline constexpr int kFrameLightColour = 2;
inline constexpr int kFrameDarkColour = 8;

// Text: the colour the game writes in unless it says otherwise, the status
// line's messages, the syllable being sung, and the missing-mouse message.
inline constexpr int kPlainTextColour = 7;
inline constexpr int kStatusTextColour = 14;
inline constexpr int kSungTextColour = 14;
inline constexpr int kMissingMouseColour = 10;

// The indicator's mouse: the button that is painted, from inside an outline
// of this border colour.
inline constexpr int kIndicatorPaintColour = 3;
inline constexpr int kIndicatorBorderColour = 0;

// The sound settings' switch boxes, filled up to their border.
inline constexpr int kSwitchOnColour = 4;
inline constexpr int kSwitchOffColour = 7;
inline constexpr int kSwitchBorderColour = 8;

// The score panel's numbers: odd levels, even levels and the totals.
inline constexpr int kOddLevelScoreColour = 5;
inline constexpr int kEvenLevelScoreColour = 7;
inline constexpr int kTotalScoreColour = 5;

// The grid of lines that closes over the screen at the end.
inline constexpr int kClosingGridColour = 0;

// A speech bubble's inside, and its text: bit 7 has each glyph
// exclusive-ored onto the bubble with the low four bits, which turn the
// bubble's colour into the text's.
inline constexpr int kBubbleColour = 15;
inline constexpr int kBubbleTextColour = 150;
inline constexpr int kBubbleTextOnBubble = kBubbleColour ^ (kBubbleTextColour & 0x0F);

}  // namespace zk
