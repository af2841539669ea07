// Small pictures and files of our own for the toolkit's tests, so that they
// do not depend on the generated game data.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/image_block.h"
#include "platform/machine.h"
#include "state/game.h"

namespace zk::test {

// A block in which neighbouring pixels differ, so that a shift by one pixel
// or a wrong origin shows; seed tells two blocks apart.
inline ImageBlock patternBlock(int width, int height, int seed) {
    ImageBlock block = ImageBlock::blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) block.setPixel(x, y, (x * 3 + y * 7 + seed) % 16);
    return block;
}

inline std::vector<std::uint8_t> blockFile(const ImageBlock& block) {
    return blockFileBytes(block.bytes);
}

// The screen from (x, y) shows the block pixel for pixel.
inline bool screenShows(const Machine& m, int x, int y, const ImageBlock& block) {
    for (int by = 0; by < block.height(); ++by)
        for (int bx = 0; bx < block.width(); ++bx)
            if (m.screen().pixel(x + bx, y + by) != block.pixel(bx, by)) return false;
    return true;
}

// Little-endian signed integers of `bytes` bytes each, as record files hold them.
inline std::vector<std::uint8_t> records(int bytes, std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> file;
    for (std::int32_t value : values)
        for (int i = 0; i < bytes; ++i)
            file.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return file;
}

// The screen position of portrait i as the board lays the 28 out.
inline Point boardOrigin(int i) {
    return {27 + 74 * ((i - 1) % 7), 72 + 98 * ((i - 1) / 7)};
}

inline void placeBoard(GameState& s) {
    for (int i = 1; i <= kCharacters; ++i) s.portraitOrigin[i] = boardOrigin(i);
}

// A trace line's file name as the trace writes it: backslashes doubled.
inline std::string traced(const std::string& dosName) {
    std::string out;
    for (char c : dosName) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
}

}  // namespace zk::test
