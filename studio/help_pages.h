// The four help pages: how to play, in Spanish, on a blackboard, with the
// buttons to the next page and back.
#pragma once

#include <string>
#include <vector>

#include "machine/image_block.h"

namespace zk::studio {

inline constexpr int kHelpPageCount = 4;

// Page 1..4, cut to the help area.
ImageBlock helpPage(int page);
// "ayu11_1.GGP" ... "ayu44_1.GGP".
std::string helpPageFile(int page);

}  // namespace zk::studio
