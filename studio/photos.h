// A person's own photo as the portrait on the card: the face framed as the
// drawn portraits are, scaled to the portrait's size and put into the
// game's colours with an error-diffusion dither.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "state/layout.h"
#include "studio/characters.h"

namespace zk::studio {

// A decoded photo, upright: three bytes (red, green, blue) a pixel, row by row.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

// The largest part of a photo of this size with the portrait's proportions,
// at its centre: the crop a photo takes when the file gives none.
PhotoCrop centredCrop(int width, int height);

// The crop scaled to the portrait, kFaceWidth x kFaceHeight colour indices
// row by row. The crop lies inside the photo and is at least the portrait's size.
std::vector<std::uint8_t> portraitFromPhoto(const RgbImage& photo, const PhotoCrop& crop);

// A JPEG or PNG file's bytes as an upright picture (a camera's rotation
// applied); std::runtime_error with a Spanish message when they are not one.
RgbImage decodePhoto(std::span<const std::uint8_t> bytes);

// Reads the photo the staff file names, relative to the file's directory,
// and fills in its portrait; a StaffFileError naming the photo and its line
// when it cannot be read, is too small, or its crop does not fit it.
void readPhoto(Photo& photo, const std::filesystem::path& staffDirectory);

}  // namespace zk::studio
