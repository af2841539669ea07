// Builds the game's 8x16 code page 850 font from a console font in PC Screen
// Font format (PSF1 or PSF2, gzip-compressed or not) that carries a Unicode
// table. The output is a C++ initializer list of 256 glyphs, one per byte, of
// 16 row bytes each, bit 7 leftmost.
//
//   zk_fontgen Uni2-Terminus16.psf.gz generated/font_cp850.inc

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "machine/cp850.h"

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 16;
// Console fonts are a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxFileSize = 4 << 20;

using Bytes = std::vector<std::uint8_t>;
using Glyph = std::array<std::uint8_t, kHeight>;

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string codePointName(char32_t code) {
    return "U+" + hex(code, 4);
}

Bytes readGzip(const std::string& path) {
    const std::unique_ptr<gzFile_s, decltype(&gzclose)> file(gzopen(path.c_str(), "rb"), gzclose);
    if (!file) throw Error("cannot open the file");
    Bytes bytes;
    std::array<std::uint8_t, 16384> chunk;
    for (;;) {
        const int got = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got < 0)
            throw Error(std::string("the file is damaged: ") + gzerror(file.get(), nullptr));
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
        if (bytes.size() > kMaxFileSize) throw Error("the file is too large for a console font");
    }
    // zlib hands out what it has of a cut-off stream and only flags it here.
    int status = Z_OK;
    gzerror(file.get(), &status);
    if (status != Z_OK) throw Error("the file is truncated");
    return bytes;
}

// Reads little-endian fields of the font file, never past its end.
class Reader {
public:
    explicit Reader(const Bytes& bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    bool atEnd(std::size_t at) const { return at >= bytes_.size(); }

    std::uint32_t little(std::size_t at, int width) const {
        need(at, static_cast<std::size_t>(width));
        std::uint32_t value = 0;
        for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes_[at + i];
        return value;
    }

    std::string_view text(std::size_t at) const {
        need(at, 1);
        return {reinterpret_cast<const char*>(bytes_.data()) + at, bytes_.size() - at};
    }

    void need(std::size_t at, std::size_t count) const {
        if (at > bytes_.size() || count > bytes_.size() - at)
            throw Error("the font file ends early (truncated or damaged)");
    }

private:
    const Bytes& bytes_;
};

// One step through a Unicode table: a code point the current glyph draws, the
// start of a multi-character sequence (which the game never needs), or the
// end of the glyph's entry.
struct TableToken {
    enum Kind { kCodePoint, kSequence, kGlyphEnd } kind;
    char32_t code = 0;
    std::size_t length = 0;
};

TableToken psf1Token(const Reader& file, std::size_t at) {
    const auto unit = static_cast<char32_t>(file.little(at, 2));
    if (unit == 0xFFFF) return {TableToken::kGlyphEnd, 0, 2};
    if (unit == 0xFFFE) return {TableToken::kSequence, 0, 2};
    return {TableToken::kCodePoint, unit, 2};
}

TableToken psf2Token(const Reader& file, std::size_t at) {
    const std::string_view rest = file.text(at);
    if (rest.front() == '\xFF') return {TableToken::kGlyphEnd, 0, 1};
    if (rest.front() == '\xFE') return {TableToken::kSequence, 0, 1};
    const zk::Utf8Char c = zk::decodeUtf8(rest);
    if (!c.valid) throw Error("the font's Unicode table is damaged");
    return {TableToken::kCodePoint, c.code, c.length};
}

struct Font {
    std::vector<Glyph> glyphs;
    std::map<char32_t, std::size_t> glyphOf;  // code point → glyph
};

template <typename ReadToken>
std::map<char32_t, std::size_t> readTable(const Reader& file, std::size_t at, std::size_t glyphs,
                                          ReadToken readToken) {
    std::map<char32_t, std::size_t> glyphOf;
    bool inSequence = false;
    for (std::size_t glyph = 0; glyph < glyphs && !file.atEnd(at);) {
        const TableToken token = readToken(file, at);
        switch (token.kind) {
            case TableToken::kGlyphEnd:
                ++glyph;
                inSequence = false;
                break;
            case TableToken::kSequence:
                inSequence = true;
                break;
            case TableToken::kCodePoint:
                // The first glyph listed for a code point is the one shown.
                if (!inSequence) glyphOf.emplace(token.code, glyph);
                break;
        }
        at += token.length;
    }
    return glyphOf;
}

// Where the glyphs lie and what they are, from either header.
struct Layout {
    std::size_t glyphsAt, count, bytesPerGlyph, width, height;
    bool hasTable;
};

Layout psf1Layout(const Reader& file) {
    const auto mode = file.little(2, 1);
    const std::size_t height = file.little(3, 1);
    return {4, (mode & 1) ? 512u : 256u, height, 8, height, (mode & 6) != 0};
}

Layout psf2Layout(const Reader& file) {
    const std::size_t headerSize = file.little(8, 4);
    if (headerSize < 32) throw Error("the font's header is damaged");
    const bool hasTable = file.little(12, 4) & 1;
    const std::size_t count = file.little(16, 4), bytesPerGlyph = file.little(20, 4);
    const std::size_t height = file.little(24, 4), width = file.little(28, 4);
    return {headerSize, count, bytesPerGlyph, width, height, hasTable};
}

Font readPsf(const Bytes& bytes) {
    const Reader file(bytes);
    const bool psf1 = file.size() >= 2 && file.little(0, 2) == 0x0436;
    const bool psf2 = file.size() >= 4 && file.little(0, 4) == 0x864AB572;
    if (!psf1 && !psf2) throw Error("not a PSF console font");
    const Layout layout = psf1 ? psf1Layout(file) : psf2Layout(file);

    if (layout.width != kWidth || layout.height != kHeight)
        throw Error("the font is " + std::to_string(layout.width) + "x" +
                    std::to_string(layout.height) + " pixels; the game needs an 8x16 font");
    if (layout.bytesPerGlyph != kHeight) throw Error("the font's glyph size is damaged");
    if (!layout.hasTable) throw Error("the font has no Unicode table");
    file.need(layout.glyphsAt, layout.count * kHeight);
    const std::size_t tableAt = layout.glyphsAt + layout.count * kHeight;

    Font font;
    font.glyphs.resize(layout.count);
    for (std::size_t g = 0; g < layout.count; ++g)
        for (std::size_t row = 0; row < kHeight; ++row)
            font.glyphs[g][row] = bytes[layout.glyphsAt + g * kHeight + row];
    font.glyphOf = psf1 ? readTable(file, tableAt, layout.count, psf1Token)
                        : readTable(file, tableAt, layout.count, psf2Token);
    return font;
}

// The block elements console fonts tend to leave out are pure geometry.
// ▓ is a dense checker: three pixels of four lit.
std::optional<Glyph> drawnBlock(char32_t code) {
    Glyph glyph;
    for (std::size_t row = 0; row < kHeight; ++row) {
        const bool top = row < kHeight / 2;
        if (code == U'▀')
            glyph[row] = top ? 0xFF : 0x00;
        else if (code == U'▄')
            glyph[row] = top ? 0x00 : 0xFF;
        else if (code == U'▓')
            glyph[row] = row % 2 == 0 ? 0xDD : 0x77;
        else
            return std::nullopt;
    }
    return glyph;
}

bool isControlPicture(int byte) {
    return byte < 0x20 || byte == 0x7F;
}

struct Cp850Font {
    std::array<Glyph, 256> glyphs{};
    std::vector<int> drawn, blank;
};

Cp850Font cp850Font(const Font& font) {
    Cp850Font out;
    std::vector<std::string> missing;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t code = zk::kCp850ToUnicode[static_cast<std::size_t>(byte)];
        auto& glyph = out.glyphs[static_cast<std::size_t>(byte)];
        if (const auto found = font.glyphOf.find(code); found != font.glyphOf.end()) {
            glyph = font.glyphs[found->second];
        } else if (const auto block = drawnBlock(code)) {
            glyph = *block;
            out.drawn.push_back(byte);
        } else if (isControlPicture(byte)) {
            out.blank.push_back(byte);
        } else {
            missing.push_back(codePointName(code) + " (byte 0x" + hex(byte, 2) + ")");
        }
    }
    if (!missing.empty()) {
        std::string list;
        for (const auto& name : missing) list += (list.empty() ? "" : ", ") + name;
        throw Error("the font has no glyph for " + list);
    }
    return out;
}

Cp850Font loadFont(const std::string& path) {
    try {
        return cp850Font(readPsf(readGzip(path)));
    } catch (const Error& e) {
        throw Error(path + ": " + e.what());
    }
}

std::string byteList(const std::vector<int>& bytes) {
    std::string list;
    for (int byte : bytes) list += " 0x" + hex(byte, 2);
    return list.empty() ? " none" : list;
}

std::string includeText(const Cp850Font& font, const std::string& source) {
    std::ostringstream out;
    out << "// Generated by zk_fontgen from " << std::filesystem::path(source).filename().string()
        << "; do not edit.\n"
        << "// Glyphs drawn by rule:" << byteList(font.drawn)
        << "; left blank:" << byteList(font.blank) << ".\n";
    for (int byte = 0; byte < 256; ++byte) {
        out << '{';
        for (std::size_t row = 0; row < kHeight; ++row)
            out << (row ? ", " : "") << "0x"
                << hex(font.glyphs[static_cast<std::size_t>(byte)][row], 2);
        out << "},  // 0x" << hex(byte, 2) << ' '
            << codePointName(zk::kCp850ToUnicode[static_cast<std::size_t>(byte)]) << '\n';
    }
    return out.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::error_code ignored;  // a half-written file must not look up to date
        std::filesystem::remove(path, ignored);
        throw Error("cannot write " + path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zk_fontgen FONT.psf[.gz] OUTPUT.inc\n";
        return 2;
    }
    try {
        const Cp850Font font = loadFont(argv[1]);
        writeFile(argv[2], includeText(font, argv[1]));
        if (!font.blank.empty())
            std::cout << "zk_fontgen: no glyph in the font, left blank:" << byteList(font.blank)
                      << '\n';
    } catch (const std::exception& e) {
        std::cerr << "zk_fontgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
