// The game's 16 colours. Some indices have a job in the interface, shared
// with the game; the others paint faces, clothes and furniture. Components
// are 0..63.
#pragma once

#include <array>
#include <cstdint>

#include "state/palette_roles.h"

namespace zk::studio {

// The colours with a job take their index from it, so a job moved to
// another index breaks the build here instead of a picture.
enum Colour : int {
    kBlack = kIndicatorBorderColour,     // borders, text background, black hair and eyes
    kBrown = 1,                          // chestnut hair, brown eyes, dark wood
    kLightEdge = kFrameLightColour,      // the lit top and left edges of buttons
    kRed = kIndicatorPaintColour,        // the painted mouse button, lips, mouths
    kGreen = kSwitchOnColour,            // a sound switch that is on, the blackboard
    kSky = kOddLevelScoreColour,         // blue eyes, score digits of odd levels and totals
    kSkin = 6,                           // faces; bubble text is the bubble's inside xor 6
    kGrey = kPlainTextColour,            // plain text, a sound switch that is off, grey hair
    kDarkEdge = kFrameDarkColour,        // the shaded bottom and right edges of buttons
    kNavy = kBubbleTextOnBubble,         // clothes; white xor 6, so the bubble's text colour
    kBrightGreen = kMissingMouseColour,  // the missing-mouse message
    kGold = 11,                          // blond hair
    kShade = 12,                         // shaded skin, light wood
    kPlum = 13,                          // clothes
    kYellow = kStatusTextColour,         // the status line's text
    kWhite = kBubbleColour,              // paper, the bubble, the whites of the eyes
};

// Each index once, in the order of the palette below.
static_assert(kBlack == 0 && kBrown == 1 && kLightEdge == 2 && kRed == 3 && kGreen == 4 &&
              kSky == 5 && kSkin == 6 && kGrey == 7 && kDarkEdge == 8 && kNavy == 9 &&
              kBrightGreen == 10 && kGold == 11 && kShade == 12 && kPlum == 13 && kYellow == 14 &&
              kWhite == 15);

struct Component3 {
    int red, green, blue;
};

inline constexpr std::array<Component3, 16> kPalette{{
    {0, 0, 0},
    {44, 23, 8},
    {56, 56, 52},
    {58, 10, 8},
    {8, 44, 12},
    {18, 40, 63},
    {61, 45, 35},
    {42, 42, 42},
    {16, 16, 18},
    {6, 8, 26},
    {16, 63, 16},
    {63, 52, 16},
    {46, 28, 20},
    {40, 10, 28},
    {63, 60, 24},
    {63, 63, 63},
}};

// As a picture header stores an entry: 65536*blue + 256*green + red.
constexpr std::int32_t paletteEntry(int index) {
    const auto& c = kPalette[static_cast<std::size_t>(index)];
    return 65536 * c.blue + 256 * c.green + c.red;
}

}  // namespace zk::studio
