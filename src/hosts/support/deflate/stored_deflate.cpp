// The stand-in for zlib where there is none (the browser build: Emscripten
// would fetch its zlib port from the network). The stream is zlib's own
// format with the data in stored deflate blocks.
#include <algorithm>
#include <array>

#include "hosts/support/png_deflate.h"

namespace zk {
namespace {

constexpr std::size_t kBlockBytes = 65535;  // the most a stored block holds

std::uint32_t adler32(std::span<const std::uint8_t> data) {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

}  // namespace

std::vector<std::uint8_t> zlibStream(std::span<const std::uint8_t> raw) {
    std::vector<std::uint8_t> out{0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    std::size_t done = 0;
    do {
        const std::size_t length = std::min(kBlockBytes, raw.size() - done);
        out.push_back(done + length == raw.size() ? 1 : 0);  // the last block says so
        for (const std::size_t word : {length, ~length})
            out.insert(out.end(),
                       {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)});
        out.insert(out.end(), raw.begin() + done, raw.begin() + done + length);
        done += length;
    } while (done < raw.size());
    const std::uint32_t check = adler32(raw);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(check >> shift));
    return out;
}

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace zk
