#include "machine/image_block.h"

#include <array>
#include <cstring>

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

constexpr EightPixels kFourBitsOfEach = 0x0F0F0F0F0F0F0F0F;

// One plane's bit of each of eight pixels gathered into a byte, the leftmost
// in bit 7: the product moves the bit of pixel i to bit 63 - i, and no two
// of its terms meet on a bit or carry into the top byte.
std::uint8_t gathered(EightPixels colours, std::size_t plane) {
    return static_cast<std::uint8_t>(((colours >> plane) & kLowBitOfEach) * 0x8040201008040201 >>
                                     56);
}

using Combine = EightPixels (*)(EightPixels screen, EightPixels block);

Combine combinerFor(PutAction action) {
    switch (action) {
        case PutAction::Or:
            return [](EightPixels screen, EightPixels block) { return screen | block; };
        case PutAction::And:
            return [](EightPixels screen, EightPixels block) { return screen & block; };
        case PutAction::Invert:
            return [](EightPixels, EightPixels block) { return ~block; };
        case PutAction::Replace:
            return [](EightPixels, EightPixels block) { return block; };
        case PutAction::Xor:
            return [](EightPixels screen, EightPixels block) { return screen ^ block; };
    }
    return [](EightPixels, EightPixels block) { return block; };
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

// Eight pixels at a time; a last column that the width cuts goes through a
// copy of its pixels, the rest of the copy 0.
void ImageBlock::captureLine(int y, const std::uint8_t* pixels) {
    const int w = width();
    const std::size_t step = rowBytes(w);
    std::uint8_t* plane = bytes.data() + planeByte(w, 0, y, 0);
    const auto capture = [&](const std::uint8_t* eight) {
        EightPixels colours = 0;
        std::memcpy(&colours, eight, 8);
        for (std::size_t p = 0; p < 4; ++p) plane[p * step] = gathered(colours, p);
        ++plane;
    };
    for (int x = 0; x + 8 <= w; x += 8, pixels += 8) capture(pixels);
    if (w % 8 != 0) {
        std::array<std::uint8_t, 8> last{};
        std::memcpy(last.data(), pixels, static_cast<std::size_t>(w % 8));
        capture(last.data());
    }
}

void ImageBlock::putLine(int y, std::uint8_t* pixels, PutAction action) const {
    const int w = width();
    const std::size_t step = rowBytes(w);
    const std::uint8_t* plane = bytes.data() + planeByte(w, 0, y, 0);
    const Combine combine = combinerFor(action);
    const auto put = [&](std::uint8_t* eight) {
        EightPixels screen = 0;
        std::memcpy(&screen, eight, 8);
        const EightPixels colours = kSpread[plane[0]] | kSpread[plane[step]] << 1 |
                                    kSpread[plane[2 * step]] << 2 | kSpread[plane[3 * step]] << 3;
        const EightPixels drawn = combine(screen, colours) & kFourBitsOfEach;
        std::memcpy(eight, &drawn, 8);
        ++plane;
    };
    for (int x = 0; x + 8 <= w; x += 8, pixels += 8) put(pixels);
    if (w % 8 != 0) {
        const auto n = static_cast<std::size_t>(w % 8);
        std::array<std::uint8_t, 8> last{};
        std::memcpy(last.data(), pixels, n);
        put(last.data());
        std::memcpy(pixels, last.data(), n);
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
