// Code page 850, the character set of every text the game shows and reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zk {

// Unicode code point of each code page 850 byte. 0x00..0x1F and 0x7F are the
// pictures the DOS screen shows for them.
inline constexpr std::array<char32_t, 256> kCp850ToUnicode = {
    // 0x00: the DOS screen pictures of the control bytes
    U'\0', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20: ASCII
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80: the Western European letters, box drawing and signs
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'ø', U'£', U'Ø', U'×', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'®', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'Á', U'Â', U'À', U'©', U'╣', U'║', U'╗', U'╝', U'¢', U'¥', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'ã', U'Ã', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'¤',
    U'ð', U'Ð', U'Ê', U'Ë', U'È', U'ı', U'Í', U'Î', U'Ï', U'┘', U'┌', U'█', U'▄', U'¦', U'Ì', U'▀',
    U'Ó', U'ß', U'Ô', U'Ò', U'õ', U'Õ', U'µ', U'þ', U'Þ', U'Ú', U'Û', U'Ù', U'ý', U'Ý', U'¯', U'´',
    U'\u00AD', U'±', U'‗', U'¾', U'¶', U'§', U'÷', U'¸', U'°', U'¨', U'·', U'¹', U'³', U'²', U'■',
    U'\u00A0'};

// The byte for a code point, or -1 when code page 850 has none. ASCII,
// control codes included, is its own byte; a screen picture gives its control
// byte unless the upper half has the character too (¶ and § are 0xF4, 0xF5).
constexpr int cp850FromUnicode(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    for (int byte = 0x80; byte < 0x100; ++byte)
        if (kCp850ToUnicode[static_cast<std::size_t>(byte)] == c) return byte;
    for (int byte = 0; byte < 0x80; ++byte)
        if (kCp850ToUnicode[static_cast<std::size_t>(byte)] == c) return byte;
    return -1;
}

// The first character of a UTF-8 text: its code point and how many bytes it
// takes. A malformed sequence (overlong, surrogate, truncated) is not valid;
// its length then covers the bytes that belong to it so decoding can go on.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};

constexpr Utf8Char decodeUtf8(std::string_view text) {
    if (text.empty()) return {0, 0, false};
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) return {lead, 1, true};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || lead > 0xF4) return {};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return {0, i, false};
        code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid =
        code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return {code, length, valid};
}

// Run-time conversions for texts that come from outside (script, trace).
// Unknown characters become '?'; every byte reads as its screen picture.
std::string cp850FromUtf8(std::string_view utf8);
std::string utf8FromCp850(std::string_view cp850);

// A UTF-8 string literal carried as a template argument.
template <std::size_t N>
struct Utf8Literal {
    constexpr Utf8Literal(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
    }
    constexpr std::string_view view() const { return {bytes, N - 1}; }
    char bytes[N]{};
};

namespace detail {

// The byte of each character; a character without one stops the compilation.
consteval std::size_t cp850Length(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < utf8.size(); ++count) {
        const Utf8Char c = decodeUtf8(utf8.substr(at));
        if (!c.valid) throw std::invalid_argument("malformed UTF-8 in a code page 850 text");
        if (cp850FromUnicode(c.code) < 0)
            throw std::invalid_argument("a character code page 850 cannot show");
        at += c.length;
    }
    return count;
}

template <std::size_t Size>
consteval std::array<char, Size + 1> cp850Bytes(std::string_view utf8) {
    std::array<char, Size + 1> bytes{};
    for (std::size_t at = 0, out = 0; at < utf8.size(); ++out) {
        const Utf8Char c = decodeUtf8(utf8.substr(at));
        bytes[out] = static_cast<char>(cp850FromUnicode(c.code));
        at += c.length;
    }
    return bytes;
}

// One object per text, alive for the whole program, NUL-terminated.
template <Utf8Literal Text>
struct Cp850Storage {
    static constexpr std::size_t size = cp850Length(Text.view());
    static constexpr std::array<char, size + 1> value = cp850Bytes<size>(Text.view());
};

}  // namespace detail

namespace literals {

// "¿ ES CASTAÑO ?"_cp: the code page 850 bytes of a text written in UTF-8.
template <Utf8Literal Text>
consteval std::string_view operator""_cp() {
    using Storage = detail::Cp850Storage<Text>;
    return {Storage::value.data(), Storage::size};
}

}  // namespace literals

}  // namespace zk
