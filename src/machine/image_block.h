// A rectangle of screen pixels in the planar layout that block capture and
// put use and that picture files store: a width word, a height word, then
// line by line four plane rows (plane 0 first) of ceil(w/8) bytes each, the
// leftmost pixel in bit 7. All words are 16-bit little-endian.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zk {

enum class PutAction { Or = 0, And = 1, Invert = 2, Replace = 3, Xor = 4 };

// Eight pixels side by side, one colour index a byte as the screen holds
// them in memory (the leftmost first): blocks are put and captured eight
// pixels, one byte of each plane, at a time.
using EightPixels = std::uint64_t;
static_assert(std::endian::native == std::endian::little,
              "eight pixels are read from the screen's bytes, the leftmost in the low byte");

struct ImageBlock {
    std::vector<std::uint8_t> bytes;  // the whole block, both words included
    std::string source{};             // the file it was loaded from, for error reports

    static constexpr std::size_t rowBytes(int width) {
        return (static_cast<std::size_t>(width) + 7) / 8;
    }
    static constexpr std::size_t sizeFor(int width, int height) {
        return 4 + 4 * rowBytes(width) * static_cast<std::size_t>(height);
    }

    // The words as stored; 0 when the block is too short to hold them.
    int width() const { return word(0); }
    int height() const { return word(2); }
    // True when the bytes hold every line the two words promise.
    bool complete() const {
        return bytes.size() >= 4 && bytes.size() >= sizeFor(width(), height());
    }

    // Colour index of pixel (x, y) of the block; the caller keeps it inside.
    int pixel(int x, int y) const;
    void setPixel(int x, int y, int colour);
    // Line y of the block from, or onto, a row of width() screen pixels,
    // one colour index a byte; the caller keeps both inside.
    void captureLine(int y, const std::uint8_t* pixels);
    void putLine(int y, std::uint8_t* pixels, PutAction action) const;
    static ImageBlock blank(int width, int height);

private:
    int word(std::size_t at) const {
        return bytes.size() >= at + 2 ? bytes[at] | (bytes[at + 1] << 8) : 0;
    }
};

}  // namespace zk
