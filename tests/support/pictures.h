// Small pictures and files of our own for the tests, so that a test does
// not depend on the generated game data, and a way to find them on the
// screen.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "machine/image_block.h"

namespace zk::test {

// A block in which neighbouring pixels differ, so that a shift by one pixel,
// a wrong origin or a half-restored picture shows; seed tells two blocks
// apart.
ImageBlock patternBlock(int width, int height, int seed);
// One-colour block; the fixtures draw their marks over it.
ImageBlock solidBlock(int width, int height, int colour);
// The w x h rectangle of a block from (x, y).
ImageBlock part(const ImageBlock& block, int x, int y, int width, int height);
// The block as a picture file holds it.
std::vector<std::uint8_t> blockFile(const ImageBlock& block);

// Pixel for pixel, does the picture (a screen, a recorded frame) show the
// block from (x, y)?
template <class Picture>
bool shows(const Picture& picture, int x, int y, const ImageBlock& block) {
    for (int by = 0; by < block.height(); ++by)
        for (int bx = 0; bx < block.width(); ++bx)
            if (picture.pixel(x + bx, y + by) != block.pixel(bx, by)) return false;
    return true;
}

// Little-endian signed integers of `bytes` bytes each, as record files hold them.
std::vector<std::uint8_t> records(int bytes, std::initializer_list<std::int32_t> values);

// A trace line's file name as the trace writes it: backslashes doubled.
std::string traced(const std::string& dosName);

}  // namespace zk::test
