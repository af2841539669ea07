#include "machine/font.h"

namespace zk {
namespace {

// Built from Terminus's code page 850 font at build time; one entry per
// byte, 0x00 first.
constexpr std::array<Glyph, 256> kFont = std::to_array<Glyph>({
#include "font_cp850.inc"
});

}  // namespace

const Glyph& glyph(std::uint8_t cp850) {
    return kFont[cp850];
}

}  // namespace zk
