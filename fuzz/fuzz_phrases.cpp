// The phrase file and the bubble: bocatas.dat read for a speaker and drawn
// as the idle chatter draws it, a few bubbles one after the other.
#include "fuzz_support.h"
#include "platform/errors.h"
#include "ui/bubbles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zk::fuzz::writeFile("bocatas.dat", {reinterpret_cast<const char*>(data), size});
    zk::Game& g = zk::fuzz::freshGame(true);
    g.s.bubbleLines = {{{}, {0, 9}, {-1, 12}, {-1, 11}}};
    g.m.seedRandom(size);
    try {
        for (int k = 0; k < 3; ++k) zk::showSpeechBubble(g);
    } catch (const zk::BasicError&) {
    }
    return 0;
}
