// The desktop icon: a card with transparent corners at every size, and the
// window's BMP reading back through SDL exactly as drawn.
#include "studio/app_icon.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace zk::studio {
namespace {

constexpr std::uint32_t kOpaqueNavy = 0xFF182069;  // navy (6, 8, 26) widened to 8 bits
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

std::uint32_t at(const Icon& icon, int x, int y) {
    return icon.argb[static_cast<std::size_t>(y * icon.size + x)];
}

TEST(AppIcon, EverySizeIsACardWithRoundCornersAndAMarkedMedal) {
    for (const int size : kIconSizes) {
        SCOPED_TRACE(size);
        const Icon icon = drawIcon(size);
        ASSERT_EQ(icon.argb.size(), static_cast<std::size_t>(size * size));
        const int last = size - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(at(icon, x, y) >> 24, 0u) << "corner " << x << "," << y;
        // Opaque along the middle of each side.
        for (const auto& [x, y] : {std::pair{size / 2, 0}, {0, size / 2}, {last, size / 2}})
            EXPECT_EQ(at(icon, x, y) >> 24, 0xFFu) << x << "," << y;
        // The medal is white, the question mark in navy on it.
        int white = 0, navyInMedal = 0;
        for (int y = size / 3; y < size * 2 / 3; ++y)
            for (int x = size / 3; x < size * 2 / 3; ++x) {
                white += at(icon, x, y) == kOpaqueWhite;
                navyInMedal += at(icon, x, y) == kOpaqueNavy;
            }
        EXPECT_GT(white, size * size / 40);
        EXPECT_GT(navyInMedal, 0);
    }
}

TEST(AppIcon, TheWindowIconReadsBackThroughSdl) {
    const Icon icon = drawIcon(kWindowIconSize);
    const std::vector<std::uint8_t> bmp = bmpFile(icon);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> read(
        SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size())), 1),
        SDL_FreeSurface);
    ASSERT_TRUE(read) << SDL_GetError();
    ASSERT_EQ(read->w, icon.size);
    ASSERT_EQ(read->h, icon.size);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
        SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    ASSERT_TRUE(argb);
    for (int y = 0; y < icon.size; ++y)
        for (int x = 0; x < icon.size; ++x) {
            const auto* row = static_cast<const std::uint32_t*>(argb->pixels) + y * argb->pitch / 4;
            ASSERT_EQ(row[x], at(icon, x, y)) << x << "," << y;
        }
}

}  // namespace
}  // namespace zk::studio
