// The game's icon for desktops: the back of its card (navy, a gold frame, a
// white medal with a question mark) on a card with rounded corners, drawn at
// each size by rule so that it stays readable at 16 pixels.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zk::studio {

// The sizes of the hicolor icon theme the game installs.
inline constexpr std::array<int, 6> kIconSizes{16, 32, 48, 64, 128, 256};
// The window's icon is the data directory's kWindowIconFile, a BMP that
// SDL reads, at this size.
inline constexpr int kWindowIconSize = 64;

struct Icon {
    int size = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, row by row, transparent corners
};

Icon drawIcon(int size);

// A 32-bit BMP with its alpha, bottom row first.
std::vector<std::uint8_t> bmpFile(const Icon& icon);

// folder/NxN/apps/zurbalikondera.png for every size.
void writeIcons(const std::filesystem::path& folder);

}  // namespace zk::studio
