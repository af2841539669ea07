// The phrase file and the bubble: bocatas.dat read for a speaker and drawn
// as the idle chatter draws it. One bubble an input, its speaker drawn by
// the input's length: a second bubble would read the same code again.
#include "fuzz_support.h"
#include "machine/errors.h"
#include "ui/bubbles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zk::fuzz::writeFile("bocatas.dat", {reinterpret_cast<const char*>(data), size});
    zk::Game& g = zk::fuzz::freshGame(true);
    g.s.bubbleLines = {{{}, {0, 9}, {-1, 12}, {-1, 11}}};
    g.m.seedRandom(size);
    try {
        zk::showSpeechBubble(g);
    } catch (const zk::BasicError&) {
    }
    return 0;
}
