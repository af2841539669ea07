// The browser build has no zlib (Emscripten would fetch its port from the
// network). This stand-in gives the three calls the PNG writer makes, in
// zlib's own format, with the picture kept in stored (uncompressed) deflate
// blocks: any PNG reader opens the file, it is only larger.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

using Bytef = unsigned char;
using uInt = unsigned int;
using uLong = unsigned long;
using uLongf = uLong;

inline constexpr int Z_OK = 0;
inline constexpr int Z_BUF_ERROR = -5;

namespace zk_stored_zlib {

inline constexpr uLong kBlockBytes = 65535;  // the most a stored block holds

inline uLong adler32(const Bytef* data, uLong length) {
    std::uint32_t a = 1, b = 0;
    for (uLong i = 0; i < length; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (static_cast<uLong>(b) << 16) | a;
}

inline void putBigEndian32(Bytef* out, uLong value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<Bytef>(value >> (24 - 8 * i));
}

}  // namespace zk_stored_zlib

inline uLong crc32(uLong crc, const Bytef* data, uInt length) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = static_cast<std::uint32_t>(crc) ^ 0xFFFFFFFFu;
    for (uInt i = 0; i < length; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Two header bytes, five bytes before each block, the Adler-32 at the end.
inline uLong compressBound(uLong sourceLen) {
    const uLong blocks = std::max<uLong>(
        1, (sourceLen + zk_stored_zlib::kBlockBytes - 1) / zk_stored_zlib::kBlockBytes);
    return 2 + 5 * blocks + sourceLen + 4;
}

inline int compress2(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen,
                     int /*level: every block is stored*/) {
    if (*destLen < compressBound(sourceLen)) return Z_BUF_ERROR;
    Bytef* out = dest;
    *out++ = 0x78;  // deflate, 32 KiB window
    *out++ = 0x01;  // no dictionary; 0x7801 is a multiple of 31
    uLong done = 0;
    do {
        const uLong length = std::min(zk_stored_zlib::kBlockBytes, sourceLen - done);
        *out++ = done + length == sourceLen ? 1 : 0;  // the last block says so
        *out++ = static_cast<Bytef>(length);
        *out++ = static_cast<Bytef>(length >> 8);
        *out++ = static_cast<Bytef>(~length);
        *out++ = static_cast<Bytef>(~length >> 8);
        std::memcpy(out, source + done, length);
        out += length;
        done += length;
    } while (done < sourceLen);
    zk_stored_zlib::putBigEndian32(out, zk_stored_zlib::adler32(source, sourceLen));
    out += 4;
    *destLen = static_cast<uLongf>(out - dest);
    return Z_OK;
}
