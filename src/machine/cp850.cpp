/*
 * Converts run-time text between UTF-8 and code page 850, character by character, through the
 * header's table and decoder.
 */
#include "machine/cp850.h"

namespace zk {
namespace {

void appendUtf8(std::string& out, char32_t code) {
    const auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        // For example é, U+00E9, becomes 0xC3 0xA9.
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else {
        // Every code page 850 character lies in the Basic Multilingual Plane.
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string cp850FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Char c = decodeUtf8(utf8);
        const int byte = c.valid ? cp850FromUnicode(c.code) : -1;
        out += byte < 0 ? '?' : static_cast<char>(byte);
        // Even a malformed sequence has a length of at least 1 here, so the loop ends.
        utf8.remove_prefix(c.length);
    }
    return out;
}

std::string utf8FromCp850(std::string_view cp850) {
    std::string out;
    out.reserve(cp850.size() * 2);
    // Where char is signed, bytes from 0x80 up would be negative indexes without the cast.
    for (char byte : cp850) appendUtf8(out, kCp850ToUnicode[static_cast<unsigned char>(byte)]);
    return out;
}

}  // namespace zk
