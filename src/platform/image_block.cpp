#include "platform/image_block.h"

#include <array>

namespace zk {

namespace {
std::size_t planeByte(int width, int x, int y, int plane) {
    const std::size_t row = ImageBlock::rowBytes(width);
    return 4 + (static_cast<std::size_t>(y) * 4 + static_cast<std::size_t>(plane)) * row +
           static_cast<std::size_t>(x) / 8;
}

constexpr EightPixels kLowBitOfEach = 0x0101010101010101;

// The bits of a plane byte spread over eight pixels, bit 7 to the leftmost,
// each as bit 0 of its pixel.
constexpr std::array<EightPixels, 256> kSpread = [] {
    std::array<EightPixels, 256> spread{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned i = 0; i < 8; ++i)
            spread[byte] |= static_cast<EightPixels>(byte >> (7 - i) & 1) << (8 * i);
    return spread;
}();

// One plane's bit of each of eight pixels gathered into a byte, the leftmost
// in bit 7: the product moves the bit of pixel i to bit 63 - i, and no two
// of its terms meet on a bit or carry into the top byte.
std::uint8_t gathered(EightPixels colours, int plane) {
    return static_cast<std::uint8_t>(((colours >> plane) & kLowBitOfEach) * 0x8040201008040201 >>
                                     56);
}
}  // namespace

int ImageBlock::pixel(int x, int y) const {
    const int w = width();
    const int bit = 7 - (x & 7);
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane)
        colour |= ((bytes[planeByte(w, x, y, plane)] >> bit) & 1) << plane;
    return colour;
}

EightPixels ImageBlock::eightPixels(int column, int y) const {
    const std::size_t step = rowBytes(width());
    const std::uint8_t* at = bytes.data() + planeByte(width(), 8 * column, y, 0);
    return kSpread[at[0]] | kSpread[at[step]] << 1 | kSpread[at[2 * step]] << 2 |
           kSpread[at[3 * step]] << 3;
}

void ImageBlock::setEightPixels(int column, int y, EightPixels colours) {
    const int w = width();
    for (int plane = 0; plane < 4; ++plane)
        bytes[planeByte(w, 8 * column, y, plane)] = gathered(colours, plane);
}

void ImageBlock::setPixel(int x, int y, int colour) {
    const int w = width();
    const auto mask = static_cast<std::uint8_t>(1 << (7 - (x & 7)));
    for (int plane = 0; plane < 4; ++plane) {
        auto& b = bytes[planeByte(w, x, y, plane)];
        b = (colour >> plane) & 1 ? (b | mask) : (b & ~mask);
    }
}

ImageBlock ImageBlock::blank(int width, int height) {
    ImageBlock block;
    block.bytes.assign(sizeFor(width, height), 0);
    block.bytes[0] = static_cast<std::uint8_t>(width & 0xFF);
    block.bytes[1] = static_cast<std::uint8_t>(width >> 8);
    block.bytes[2] = static_cast<std::uint8_t>(height & 0xFF);
    block.bytes[3] = static_cast<std::uint8_t>(height >> 8);
    return block;
}

}  // namespace zk
