// The music-macro interpreter, one line a string with the state carried
// over: every tone it makes is silence or a note the speaker can sound, of
// a finite, positive length; a note no longer than the longest allowed (a
// silence is as long as the rests in a row make it).
#include <cmath>

#include "fuzz_support.h"
#include "machine/errors.h"
#include "machine/music.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double lowest = zk::MusicMacro::noteHz(1), highest = zk::MusicMacro::noteHz(84);
    zk::MusicMacro music;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        try {
            for (const zk::Tone& tone : music.interpret(text.substr(from, end - from))) {
                zk::fuzz::require(
                    tone.hz == 0 || (tone.hz >= lowest * 0.999 && tone.hz <= highest * 1.001),
                    "silence or a note of the 84");
                zk::fuzz::require(std::isfinite(tone.ms) && tone.ms > 0,
                                  "a finite, positive length");
                zk::fuzz::require(tone.hz == 0 || tone.ms <= 60'000, "a note of at most a minute");
            }
        } catch (const zk::BasicError&) {
        }
        from = end + 1;
    }
    return 0;
}
