// Builds the game's 8x16 code page 850 font from Terminus's code page 850
// X11 bitmap font (PCF, gzip-compressed or not), as Debian's
// xfonts-terminus-dos ships it. The output is a C++ initializer list of 256
// glyphs, one per byte, of 16 row bytes each, bit 7 leftmost.
//
//   zk_fontgen ter-u16n_ibm850.pcf.gz generated/font_cp850.inc
//
// Only the three tables a character-cell font needs are read: the glyphs'
// metrics, their bitmaps and the byte → glyph encoding. Every offset and
// count in the file is checked against the file before it is used.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "machine/cp850.h"

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 16;
// Bitmap fonts of one size are some kilobytes; anything far larger is not one.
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

std::string byteName(int byte) {
    return "0x" + hex(static_cast<unsigned>(byte), 2);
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
        if (bytes.size() > kMaxFileSize) throw Error("the file is too large for a bitmap font");
    }
    // zlib hands out what it has of a cut-off stream and only flags it here.
    int status = Z_OK;
    gzerror(file.get(), &status);
    if (status != Z_OK) throw Error("the file is truncated");
    return bytes;
}

// One table of the font file: where it lies and how its numbers are written.
// Reads never leave the table, and the table lies inside the file. Offsets
// are 64-bit so that no count the file gives can make one wrap around.
using Offset = std::uint64_t;

class Table {
public:
    Table(const Bytes& file, std::string name, std::uint32_t format, std::size_t at,
          std::size_t size)
        : file_(file), name_(std::move(name)), format_(format), at_(at), size_(size) {
        if (at > file.size() || size > file.size() - at)
            throw Error("the " + name_ + " table lies outside the file (truncated or damaged)");
    }

    std::uint32_t format() const { return format_; }
    // Each table starts with its format again, least significant byte first.
    std::uint32_t formatWord() const { return number(0, 4, false); }
    // The fields after the format word, in the table's own byte order.
    std::uint32_t field(Offset offset, int width) const {
        return number(offset, width, format_ & kMostSignificantByteFirst);
    }
    std::uint8_t byte(Offset offset) const { return static_cast<std::uint8_t>(field(offset, 1)); }
    std::size_t size() const { return size_; }

    static constexpr std::uint32_t kMostSignificantByteFirst = 1 << 2;

private:
    std::uint32_t number(Offset offset, int width, bool bigEndian) const {
        const auto count = static_cast<Offset>(width);
        if (offset > size_ || count > size_ - offset)
            throw Error("the " + name_ + " table ends early (truncated or damaged)");
        std::uint32_t value = 0;
        for (Offset i = 0; i < count; ++i)
            value = (value << 8) |
                    file_[at_ + static_cast<std::size_t>(offset + (bigEndian ? i : count - 1 - i))];
        return value;
    }

    const Bytes& file_;
    std::string name_;
    std::uint32_t format_;
    std::size_t at_, size_;
};

enum TableType : std::uint32_t { kMetrics = 1 << 2, kBitmaps = 1 << 3, kEncodings = 1 << 5 };

// The table of contents: 16 bytes per table after the magic and the count.
Table findTable(const Bytes& file, TableType type, const std::string& name) {
    const Table contents(file, "contents", 0, 0, file.size());
    const Offset count = contents.field(4, 4);
    for (Offset entry = 0; entry < count; ++entry) {
        const Offset at = 8 + 16 * entry;
        if (contents.field(at, 4) != type) continue;
        const Table table(file, name, contents.field(at + 4, 4), contents.field(at + 12, 4),
                          contents.field(at + 8, 4));
        if (table.formatWord() != table.format())
            throw Error("the " + name + " table's format disagrees with the table of contents");
        return table;
    }
    throw Error("the font has no " + name + " table");
}

// Where a glyph's ink lies around its origin, in pixels.
struct Metrics {
    int left, right, advance, ascent, descent;
    bool operator==(const Metrics&) const = default;
};

constexpr std::uint32_t kCompressedMetrics = 0x100;

Metrics metricsOf(const Table& metrics, std::size_t glyph) {
    const auto compressed = metrics.format() & kCompressedMetrics;
    const std::size_t count = compressed ? metrics.field(4, 2) : metrics.field(4, 4);
    if (glyph >= count) throw Error("a glyph has no metrics");
    // Compressed: five bytes each, offset by 128; else six 16-bit numbers.
    std::array<int, 5> value;
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = compressed ? metrics.byte(6 + 5 * glyph + i) - 0x80
                              : static_cast<std::int16_t>(metrics.field(8 + 12 * glyph + 2 * i, 2));
    return {value[0], value[1], value[2], value[3], value[4]};
}

// The glyph index the font gives a byte, or nothing. The encoding table
// spans rows of first bytes and columns of second bytes; a one-byte code
// page is row 0.
std::optional<std::size_t> glyphIndexOf(const Table& encodings, int byte) {
    const unsigned firstColumn = encodings.field(4, 2), lastColumn = encodings.field(6, 2);
    const unsigned firstRow = encodings.field(8, 2), lastRow = encodings.field(10, 2);
    if (firstColumn > lastColumn || lastColumn > 0xFF || firstRow > lastRow || lastRow > 0xFF)
        throw Error("the font's encoding table is damaged");
    const auto code = static_cast<unsigned>(byte);
    if (firstRow != 0 || code < firstColumn || code > lastColumn) return std::nullopt;
    const std::size_t index = encodings.field(14 + 2 * (code - firstColumn), 2);
    if (index == 0xFFFF) return std::nullopt;
    return index;
}

// The rows of a glyph, each padded to the table's glyph padding, bit and
// byte order as its format says: bytes whose order differs from the bits'
// are swapped within each scan unit.
Glyph bitmapOf(const Table& bitmaps, std::size_t glyph) {
    const std::uint32_t format = bitmaps.format();
    const Offset rowBytes = Offset{1} << (format & 3);
    const bool bitsLeftFirst = format & (1 << 3);
    const bool bytesLeftFirst = format & Table::kMostSignificantByteFirst;
    const Offset swap =
        bitsLeftFirst == bytesLeftFirst ? 0 : (Offset{1} << ((format >> 4) & 3)) - 1;

    const Offset count = bitmaps.field(4, 4);
    if (glyph >= count) throw Error("a glyph has no bitmap");
    const Offset dataAt = 8 + 4 * count + 16;
    const Offset dataSize = bitmaps.field(8 + 4 * count + 4 * (format & 3), 4);
    if (dataAt > bitmaps.size() || dataSize > bitmaps.size() - dataAt)
        throw Error("the font's bitmaps lie outside their table (truncated or damaged)");
    const Offset glyphAt = bitmaps.field(8 + 4 * glyph, 4);

    Glyph rows;
    for (std::size_t row = 0; row < kHeight; ++row) {
        const Offset at = (glyphAt + row * rowBytes) ^ swap;
        if (at >= dataSize) throw Error("a glyph's bitmap lies outside the bitmaps (damaged)");
        std::uint8_t bits = bitmaps.byte(dataAt + at);
        if (!bitsLeftFirst) {
            std::uint8_t mirrored = 0;
            for (int bit = 0; bit < 8; ++bit) mirrored |= ((bits >> bit) & 1) << (7 - bit);
            bits = mirrored;
        }
        rows[row] = bits;
    }
    return rows;
}

// A glyph for each byte the font encodes; each fills the 8x16 cell.
using Cp850Glyphs = std::array<std::optional<Glyph>, 256>;

Cp850Glyphs readPcf(const Bytes& file) {
    if (file.size() < 8 || file[0] != 1 || file[1] != 'f' || file[2] != 'c' || file[3] != 'p')
        throw Error("not a PCF bitmap font");
    const Table metrics = findTable(file, kMetrics, "metrics");
    const Table bitmaps = findTable(file, kBitmaps, "bitmaps");
    const Table encodings = findTable(file, kEncodings, "encoding");

    Cp850Glyphs glyphs;
    std::optional<Metrics> cell;
    for (int byte = 0; byte < 256; ++byte) {
        const auto index = glyphIndexOf(encodings, byte);
        if (!index) continue;
        const Metrics m = metricsOf(metrics, *index);
        if (m.left != 0 || m.right != kWidth || m.advance != kWidth ||
            m.ascent + m.descent != kHeight || (cell && m != *cell))
            throw Error("the glyph of byte " + byteName(byte) +
                        " does not fill an 8x16 cell; the game needs an 8x16 character-cell font");
        cell = m;
        glyphs[static_cast<std::size_t>(byte)] = bitmapOf(bitmaps, *index);
    }
    return glyphs;
}

struct Cp850Font {
    std::array<Glyph, 256> glyphs{};
    std::vector<int> shownAsAnother, blank;
};

// Characters the game shows with a plainer one's glyph, as the console font
// its screens were first drawn with did: double lines as single ones, the
// triangles as arrows, the soft hyphen as a hyphen.
constexpr std::array<std::pair<char32_t, char32_t>, 14> kShownAs = {{
    {U'═', U'─'},
    {U'║', U'│'},
    {U'╔', U'┌'},
    {U'╗', U'┐'},
    {U'╚', U'└'},
    {U'╝', U'┘'},
    {U'╠', U'├'},
    {U'╣', U'┤'},
    {U'╦', U'┬'},
    {U'╩', U'┴'},
    {U'╬', U'┼'},
    {U'▲', U'↑'},
    {U'▼', U'↓'},
    {U'\u00AD', U'-'},
}};

// The byte whose glyph shows a byte: a character shown as another is that
// one's byte; a character code page 850 has twice (¶ and § among the control
// pictures) is its upper-half byte, which the font may hold alone.
int glyphByte(const Cp850Glyphs& font, int byte) {
    const char32_t code = zk::kCp850ToUnicode[static_cast<std::size_t>(byte)];
    for (const auto& [shown, as] : kShownAs)
        if (code == shown) return zk::cp850FromUnicode(as);
    return font[static_cast<std::size_t>(byte)] ? byte : zk::cp850FromUnicode(code);
}

bool isControlPicture(int byte) {
    return byte < 0x20 || byte == 0x7F;
}

Cp850Font cp850Font(const Cp850Glyphs& font) {
    Cp850Font out;
    std::vector<std::string> missing;
    // NUL is no character and stays blank: fonts keep their stand-in for a
    // missing glyph there.
    for (int byte = 1; byte < 256; ++byte) {
        const int from = glyphByte(font, byte);
        // Every character the game shows is in code page 850, so `from` is a byte.
        if (const auto& found = font.at(static_cast<std::size_t>(from))) {
            out.glyphs[static_cast<std::size_t>(byte)] = *found;
            if (from != byte) out.shownAsAnother.push_back(byte);
        } else if (isControlPicture(byte)) {
            out.blank.push_back(byte);
        } else {
            missing.push_back(codePointName(zk::kCp850ToUnicode[static_cast<std::size_t>(byte)]) +
                              " (byte " + byteName(byte) + ")");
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
        return cp850Font(readPcf(readGzip(path)));
    } catch (const Error& e) {
        throw Error(path + ": " + e.what());
    }
}

std::string byteList(const std::vector<int>& bytes) {
    std::string list;
    for (int byte : bytes) list += " " + byteName(byte);
    return list.empty() ? " none" : list;
}

std::string includeText(const Cp850Font& font, const std::string& source) {
    std::ostringstream out;
    out << "// Generated by zk_fontgen from " << std::filesystem::path(source).filename().string()
        << "; do not edit.\n"
        << "// Shown with another character's glyph:" << byteList(font.shownAsAnother)
        << "; left blank:" << byteList(font.blank) << ".\n";
    for (int byte = 0; byte < 256; ++byte) {
        out << '{';
        for (std::size_t row = 0; row < kHeight; ++row)
            out << (row ? ", " : "") << "0x"
                << hex(font.glyphs[static_cast<std::size_t>(byte)][row], 2);
        out << "},  // " << byteName(byte) << ' '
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
        std::cerr << "usage: zk_fontgen FONT.pcf[.gz] OUTPUT.inc\n";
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
