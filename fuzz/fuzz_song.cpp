// The farewell song: ADIOS.SND and ADIOS.KAR, cut at "ZKCUT", sung with the
// faces of the board and the words lit up syllable by syllable.
#include "fuzz_support.h"
#include "images/resources.h"
#include "machine/dos_files.h"
#include "machine/errors.h"
#include "sound/sound.h"

// The singing strips are drawn small: they cost time on every note and are
// fuzzed as block files elsewhere.
void useSmallStrips() {
    const auto strip = zk::blockFileBytes(zk::ImageBlock::blank(8, 2).bytes);
    for (int k = 1; k <= 4; ++k)
        zk::fuzz::writeFile("IMAGENES/cant" + std::to_string(k) + ".GGP",
                            {reinterpret_cast<const char*>(strip.data()), strip.size()});
}

// The first notes of a song reach every step of the singing (the faces,
// pauses, lines lit up and changed, the tune or the words running out); a
// listener who stops it there keeps the whole song from costing each input.
constexpr int kTonesSung = 16;

// The interface's pictures and rectangles are no files of the song (they
// are fuzzed elsewhere): loaded once, and every input starts from the state
// they leave, which is the same each time.
const zk::GameState& withInterfaceLoaded() {
    static const zk::GameState loaded = [] {
        zk::Game& g = zk::fuzz::freshGame(true);
        zk::loadInterfaceResources(g);
        return g.s;
    }();
    return loaded;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool prepared =
        (useSmallStrips(), zk::fuzz::gameOnCopy().host.keyAfterTones = kTonesSung, true);
    (void)prepared;
    const auto files = zk::fuzz::parts(data, size, 2);
    zk::fuzz::writeFile("ADIOS.SND", files[0]);
    zk::fuzz::writeFile("ADIOS.KAR", files.size() > 1 ? files[1] : std::string_view{});
    const zk::GameState& loaded = withInterfaceLoaded();
    zk::Game& g = zk::fuzz::freshGame(true);
    g.s = loaded;
    try {
        zk::singAlong(g);
    } catch (const zk::BasicError&) {
    }
    return 0;
}
