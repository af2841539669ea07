// The character table: GENTE.DAT read into the 28 fixed-width records.
#include "characters/characters.h"
#include "fuzz_support.h"
#include "machine/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Replaces the previous input's file, so the loader reads this input's bytes alone.
    zk::fuzz::writeFile("GENTE.DAT", {reinterpret_cast<const char*>(data), size});
    zk::Game& g = zk::fuzz::freshGame(false);
    try {
        zk::loadCharacterTable(g);
        // Slots count from 1. A wrong width aborts the process, which the catch below cannot
        // absorb as it does a refused file.
        for (int c = 1; c <= zk::kCharacters; ++c)
            zk::fuzz::require(g.s.characterTable[c].name.size() == 15,
                              "a name is its field's width");
    } catch (const zk::BasicError&) {
    }
    return 0;
}
