// The small blocks the interface keeps at hand: the two indicator icons,
// the hatch over options that cannot be chosen, and the speech bubble.
#pragma once

#include "machine/image_block.h"
#include "studio/palette.h"

namespace zk::studio {

// The indicator's background, so that the main screen can frame it.
inline constexpr int kIndicatorBackground = kGrey;

// A mouse whose two buttons are each closed by colour 0 (raton.ggp).
ImageBlock mouseIcon();
// An alarm clock (reloj.ggp).
ImageBlock clockIcon();
// Put with Or over an option's click area (trama.ggp).
ImageBlock hatchPattern();
// The bubble's mask, put with And: 0 on the bubble, 15 around it (bocad1.ggp).
ImageBlock bubbleMask();
// The bubble itself, put with Or: outline and white inside, 0 around it
// (bocad2.ggp).
ImageBlock bubblePicture();

}  // namespace zk::studio
