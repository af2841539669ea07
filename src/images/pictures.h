// Picture sets (a header with size and palette, then strips) and one-piece
// pictures.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/game.h"

namespace zk {

inline constexpr std::size_t kPictureBufferBytes = 65534;

// The lines of one strip for a picture width: the largest strip whose block
// fits the picture buffer; 0 when no strip fits.
int pieceHeight(int width);
// How many strip files a picture of this size has.
int pieceCount(int width, int height);

void showFullScreenPicture(Game& g, std::string_view name);
void showPicturePiece(Game& g, double x, double y, int width, int height, std::string_view path);

// The 16 palette entries of a picture set's header file.
std::array<std::int32_t, 16> readPalette(Game& g, std::string_view headerPath);

}  // namespace zk
