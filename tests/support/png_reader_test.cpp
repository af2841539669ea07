/*
 * Checks the PNG reader against the host's own drawing: a made-up frame goes out through
 * writeFramePng and back through readPng, and must match what renderFrame makes of it; a file that
 * is no PNG, or is missing, must throw.
 */
#include "support/png_reader.h"

#include <gtest/gtest.h>

#include "hosts/support/render.h"
#include "support/rig.h"

namespace zk {
namespace {

TEST(PngReader, ReadsBackAScreenshotPixelForPixel) {
    std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight);
    // Runs 0, 7, 14, 5 and so on: neighbours differ, so a shift by one pixel shows.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7 % 16);
    Palette palette{};
    // Entry 15 is {60, 3, 21}: red rises as green falls, so swapped channels show.
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<std::uint8_t>(4 * i), static_cast<std::uint8_t>(63 - 4 * i), 21};
    const Frame frame{pixels.data(), &palette, 100, 50, true, false};
    test::TempDataDir dir;
    writeFramePng(frame, dir.path() / "shot.png");

    std::vector<std::uint32_t> argb(pixels.size());
    renderFrame(frame, argb);
    const test::RgbPicture read = test::readPng(dir.path() / "shot.png");
    // Sizes first, as the loop below indexes read.rgb by the expected pixel count.
    ASSERT_EQ(read.width, kScreenWidth);
    ASSERT_EQ(read.height, kScreenHeight);
    for (std::size_t i = 0; i < argb.size(); ++i)
        ASSERT_EQ((read.rgb[3 * i] << 16) | (read.rgb[3 * i + 1] << 8) | read.rgb[3 * i + 2],
                  argb[i] & 0xFFFFFF)
            << i;
}

TEST(PngReader, RefusesWhatIsNotAPicture) {
    test::TempDataDir dir;
    dir.write("not.png", std::string("GIF89a and so on"));
    EXPECT_THROW(test::readPng(dir.path() / "not.png"), std::runtime_error);
    EXPECT_THROW(test::readPng(dir.path() / "missing.png"), std::runtime_error);
}

}  // namespace
}  // namespace zk
