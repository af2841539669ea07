/*
 * Decodes a PNG file into plain RGB bytes. readPng loads the whole file, checks the signature and
 * walks the chunks, taking the size from IHDR and joining the IDAT data. The joined data is then
 * inflated into lines that each begin with a filter byte, and unfilter rebuilds the pixels from
 * them, top to bottom. Input that is refused raises std::runtime_error, so no partial picture is
 * returned.
 */
#include "support/png_reader.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace zk::test {
namespace {

// Joins four bytes, highest first: 00 00 01 2C gives 300. The shifted bytes are widened first,
// since 128 or more shifted by 24 does not fit a 32-bit int.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    if (at + 4 > bytes.size()) throw std::runtime_error("PNG cut short");
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Picks the neighbour closest to left + up - upLeft. With 10, 20 and 10 the estimate is 20, so up
// is chosen. Ties go to left, then up, an order the PNG format fixes.
std::uint8_t paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left), toUp = std::abs(p - up), toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes each line's filter in place, from the line above.
void unfilter(std::vector<std::uint8_t>& raw, std::size_t stride, int height,
              std::vector<std::uint8_t>& out) {
    constexpr std::size_t kPixel = 3;
    out.assign(stride * static_cast<std::size_t>(height), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        // A line in raw takes stride + 1 bytes, the filter number and then the samples; out holds
        // the samples alone.
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* line = &out[y * stride];
        const std::uint8_t* above = y > 0 ? &out[(y - 1) * stride] : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // The left value comes from the rebuilt line, three bytes back, which is the same
            // channel of the previous pixel. Neighbours outside the picture count as 0.
            const int left = i >= kPixel ? line[i - kPixel] : 0;
            const int up = above ? above[i] : 0;
            const int upLeft = above && i >= kPixel ? above[i - kPixel] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    predicted = left;
                    break;
                case 2:
                    predicted = up;
                    break;
                case 3:
                    predicted = (left + up) / 2;
                    break;
                case 4:
                    predicted = paeth(left, up, upLeft);
                    break;
                default:
                    throw std::runtime_error("unknown PNG filter");
            }
            // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
            line[i] = static_cast<std::uint8_t>(in[i] + predicted);
        }
    }
}

}  // namespace

RgbPicture readPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        throw std::runtime_error(file.string() + " is not a PNG");

    RgbPicture picture;
    std::vector<std::uint8_t> packed;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::size_t length = bigEndian(bytes, at);
        const std::string type(bytes.begin() + static_cast<long>(at) + 4,
                               bytes.begin() + static_cast<long>(at) + 8);
        const std::size_t data = at + 8;
        if (data + length + 4 > bytes.size()) throw std::runtime_error("PNG chunk cut short");
        if (type == "IHDR") {
            picture.width = static_cast<int>(bigEndian(bytes, data));
            picture.height = static_cast<int>(bigEndian(bytes, data + 4));
            // Depth 8, colour type 2 and no interlacing: unfilter relies on three bytes a pixel
            // and on lines stored in order.
            if (bytes[data + 8] != 8 || bytes[data + 9] != 2 || bytes[data + 12] != 0)
                throw std::runtime_error(file.string() + ": only 8-bit RGB pictures are read");
        } else if (type == "IDAT") {
            // One compressed stream may be split over several IDAT chunks, so the parts are joined
            // in file order before inflating.
            packed.insert(packed.end(), bytes.begin() + static_cast<long>(data),
                          bytes.begin() + static_cast<long>(data + length));
        }
        // The four extra bytes are the chunk's checksum, which is stepped over without being
        // compared.
        at = data + length + 4;
    }
    // A file without an IHDR chunk also ends here, its size still being 0.
    if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("PNG without a size");

    const std::size_t stride = 3 * static_cast<std::size_t>(picture.width);
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(picture.height));
    // uncompress takes the buffer's capacity here and leaves the number of bytes written, so both
    // too much and too little data are refused. A 2 by 2 picture needs 14 bytes, two lines of 1 +
    // 6.
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        rawSize != raw.size())
        throw std::runtime_error(file.string() + ": damaged picture data");
    unfilter(raw, stride, picture.height, picture.rgb);
    return picture;
}

}  // namespace zk::test
