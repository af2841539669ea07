// The two things a PNG file needs of zlib: a zlib stream of the picture's
// rows and the CRC-32 of each chunk. Natively zlib does both
// (deflate/zlib_deflate.cpp); a build without zlib, as the browser's is,
// links the small stand-in deflate/stored_deflate.cpp instead, whose stream
// keeps the rows in stored blocks: any reader opens the file, only larger.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hosts/support/host_side.h"

namespace zk {

std::vector<std::uint8_t> zlibStream(std::span<const std::uint8_t> raw);
std::uint32_t crc32Of(std::span<const std::uint8_t> bytes);

}  // namespace zk
