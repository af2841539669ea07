// Reads back the PNG pictures that screenshots are written as (8-bit RGB,
// any filter), so that a golden picture can be compared pixel for pixel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zk::test {

struct RgbPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row
};

// Throws std::runtime_error for a file that is missing or not such a PNG.
RgbPicture readPng(const std::filesystem::path& file);

}  // namespace zk::test
