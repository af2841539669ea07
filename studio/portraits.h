// The faces of the 28 characters, painted from their attributes and looks.
#pragma once

#include <array>

#include "machine/screen.h"
#include "state/layout.h"
#include "studio/characters.h"

namespace zk::studio {

inline constexpr int kPortraitWidth = kFaceWidth;
inline constexpr int kPortraitHeight = kFaceHeight;

// An inclusive rectangle in portrait coordinates, (0, 0) the top-left pixel.
struct Box {
    int left, top, right, bottom;
};

// The part of a card that the singing strip of every row of the board
// covers: an open mouth stays inside it, or some faces would not sing.
inline constexpr Box kSingingBox{27, 25, 38, 56};

// Where the features a player asks about lie on one character's portrait.
struct FaceRegions {
    Box veilBand;                 // on a veiled head, the white band above the fringe
    Box fringe;                   // hair above the forehead (under a nun's veil band)
    std::array<Box, 2> eyes;      // left and right: the whites with the iris
    std::array<Box, 2> irises;    // the iris itself, its glint in the top-left corner
    std::array<Box, 2> ageLines;  // under the eyes, where age sags
    Box glasses;                  // the frames' band across the face, the eyes inside it
    Box upperLip;                 // cheek to cheek: bare on a beard without a moustache
    Box moustache;                // the upper lip
    Box chin;                     // where a beard grows, below the open mouth
    Box mouth;                    // all that singing changes
    int cheekRow;                 // a row across the cheeks, below the glasses
};

FaceRegions faceRegions(const Character& character);

// Paints the character's portrait with its top-left at (x, y); with
// `singing` the same face with its mouth open. A character with a photo
// shows its photo's portrait instead, singing or not.
void paintPortrait(Screen& screen, int x, int y, const Character& character, bool singing);

}  // namespace zk::studio
