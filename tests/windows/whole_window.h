// A whole window as the X server holds it, whatever its size (full screen
// included), read from a connection of its own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zk::test {

struct WholeWindow {
    int width = 0, height = 0;
    int screenWidth = 0, screenHeight = 0;  // of the screen it stands on
    std::vector<unsigned long> pixels;      // X pixel values, row by row
    unsigned long at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
    }
};

// Empty when there is no X display or no such window.
WholeWindow grabWholeWindow(const std::string& windowId);

}  // namespace zk::test
