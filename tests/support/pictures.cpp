/*
 * Makes pictures with known pixels and the bytes of data files for tests to compare or load.
 */
#include "support/pictures.h"

#include "machine/dos_files.h"

namespace zk::test {

// With seed 0 pixel (1, 1) has colour 3 + 7 = 10. Colours step by 3 across and by 7 down, modulo
// 16, so a block drawn one pixel off no longer matches.
ImageBlock patternBlock(int width, int height, int seed) {
    ImageBlock block = ImageBlock::blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) block.setPixel(x, y, (x * 3 + y * 7 + seed) % 16);
    return block;
}

ImageBlock solidBlock(int width, int height, int colour) {
    ImageBlock block = ImageBlock::blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) block.setPixel(x, y, colour);
    return block;
}

ImageBlock part(const ImageBlock& block, int x, int y, int width, int height) {
    ImageBlock out = ImageBlock::blank(width, height);
    for (int by = 0; by < height; ++by)
        for (int bx = 0; bx < width; ++bx) out.setPixel(bx, by, block.pixel(x + bx, y + by));
    return out;
}

std::vector<std::uint8_t> blockFile(const ImageBlock& block) {
    return blockFileBytes(block.bytes);
}

// Each value is written lowest byte first: with bytes 2, 258 gives 2, 1 and -1 gives 255, 255.
// bytes may be 4 at most, the width of a value.
std::vector<std::uint8_t> records(int bytes, std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> file;
    for (std::int32_t value : values)
        for (int i = 0; i < bytes; ++i)
            file.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return file;
}

std::string traced(const std::string& dosName) {
    std::string out;
    for (char c : dosName) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
}

}  // namespace zk::test
