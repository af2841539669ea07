// A window's picture as the X server holds it, read from a connection of
// its own, so that it can be taken while the window's host sleeps.
#pragma once

#include <vector>

namespace zk::test {

// Every fourth pixel of every fourth row of the window's 640x480 corner, as
// X pixel values; empty when there is no X display.
std::vector<unsigned long> grabWindow(unsigned long windowId);

}  // namespace zk::test
