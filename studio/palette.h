// The game's 16 colours. Some indices have a job in the interface; the
// others paint faces, clothes and furniture. Components are 0..63.
#pragma once

#include <array>
#include <cstdint>

namespace zk::studio {

enum Colour : int {
    kBlack = 0,         // borders, text background, black hair and eyes
    kBrown = 1,         // chestnut hair, brown eyes, dark wood
    kLightEdge = 2,     // the lit top and left edges of buttons
    kRed = 3,           // the painted mouse button, lips, mouths
    kGreen = 4,         // a sound switch that is on, the blackboard
    kSky = 5,           // blue eyes, score digits of odd levels and totals
    kSkin = 6,          // faces; bubble text is the bubble's inside xor 6
    kGrey = 7,          // plain text, a sound switch that is off, grey hair
    kDarkEdge = 8,      // the shaded bottom and right edges of buttons
    kNavy = 9,          // clothes; white xor 6, so the bubble's text colour
    kBrightGreen = 10,  // the missing-mouse message
    kGold = 11,         // blond hair
    kShade = 12,        // shaded skin, light wood
    kPlum = 13,         // clothes
    kYellow = 14,       // the status line's text
    kWhite = 15,        // paper, the bubble, the whites of the eyes
};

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
