// The 8x16 screen font: one glyph per code page 850 byte.
#pragma once

#include <array>
#include <cstdint>

namespace zk {

// Sixteen rows from the top, bit 7 the leftmost pixel.
using Glyph = std::array<std::uint8_t, 16>;

const Glyph& glyph(std::uint8_t cp850);

}  // namespace zk
