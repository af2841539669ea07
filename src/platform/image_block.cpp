#include "platform/image_block.h"

namespace zk {

namespace {
std::size_t planeByte(int width, int x, int y, int plane) {
    const std::size_t row = ImageBlock::rowBytes(width);
    return 4 + (static_cast<std::size_t>(y) * 4 + static_cast<std::size_t>(plane)) * row +
           static_cast<std::size_t>(x) / 8;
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

void ImageBlock::rowPixels(int y, std::span<std::uint8_t> out) const {
    const int w = width();
    const std::size_t planeStep = rowBytes(w);
    const std::uint8_t* planes = bytes.data() + planeByte(w, 0, y, 0);
    for (int x = 0; x < w; ++x) {
        const int bit = 7 - (x & 7);
        const std::uint8_t* at = planes + x / 8;
        out[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(
            ((at[0] >> bit) & 1) | ((at[planeStep] >> bit) & 1) << 1 |
            ((at[2 * planeStep] >> bit) & 1) << 2 | ((at[3 * planeStep] >> bit) & 1) << 3);
    }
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
