/*
 * Compresses bytes into a zlib stream and computes CRC-32 checksums, both through zlib itself.
 */
#include <zlib.h>

#include <stdexcept>

#include "hosts/support/png_deflate.h"

namespace zk {

std::vector<std::uint8_t> zlibStream(std::span<const std::uint8_t> raw) {
    // The bound leaves room for data that does not shrink. compress2 reads packedSize as the
    // capacity and overwrites it with the length used.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        throw std::runtime_error("cannot compress the picture");
    packed.resize(packedSize);
    return packed;
}

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace zk
