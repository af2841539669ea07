// zk_fontgen run on small PCF fonts written here: every layout the format
// allows is read alike, and a damaged file is refused with its reason and
// status 1, no output written.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/command.h"
#include "support/rig.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// How a font's numbers and bitmaps are laid out, as its tables' format says.
struct Layout {
    // Also becomes part of the test's name, so it may hold just letters, digits and underscores.
    std::string name;
    bool bytesLeftFirst = false;  // numbers most significant byte first
    bool bitsLeftFirst = true;    // bit 7 the leftmost pixel
    int padShift = 0;             // rows padded to 1 << padShift bytes
    int unitShift = 0;            // bytes swapped in units of 1 << unitShift
    bool compressedMetrics = false;

    // Packs the row padding into bits 0 and 1, the byte order into bit 2, the bit order into bit 3
    // and the swap unit from bit 4 up. BytesSwappedInUnitsOfFour gives 2 + 8 + 32 = 0x2A.
    // Compressed metrics are left out, since that flag belongs to the metrics table alone.
    std::uint32_t format() const {
        return static_cast<std::uint32_t>(padShift) | (bytesLeftFirst ? 4u : 0u) |
               (bitsLeftFirst ? 8u : 0u) | static_cast<std::uint32_t>(unitShift) << 4;
    }
};

// Rows that differ from row to row and from glyph to glyph.
std::uint8_t row(int glyph, int r) {
    // Both factors are odd, so modulo 256 no two glyphs share a value in the same row, and no two
    // rows of a glyph are equal. Glyph 0x41 begins 0xC8, 0xE5.
    return static_cast<std::uint8_t>(glyph * 7 + r * 29 + 1);
}

// Bit n moves to bit 7 - n, so 0x01 becomes 0x80.
std::uint8_t mirrored(std::uint8_t bits) {
    std::uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit) out |= ((bits >> bit) & 1) << (7 - bit);
    return out;
}

// A character-cell font of 256 glyphs, glyph n for byte n, 12 pixels above
// the baseline and 4 below.
struct Pcf {
    // The finished file, kept with the offsets of its tables so that a test can damage a chosen
    // field in place.
    Bytes bytes;
    static constexpr std::size_t kContents = 8;  // metrics, bitmaps, encodings: 16 bytes each
    std::size_t metricsAt = 0, bitmapsAt = 0, encodingsAt = 0;
};

// Builds a table in memory. Its leading format word is least significant byte first in either byte
// order, because a reader learns the order from that word; later numbers follow the layout.
class TableWriter {
public:
    TableWriter(std::uint32_t format, bool bytesLeftFirst) : bytesLeftFirst_(bytesLeftFirst) {
        put(format, 4, false);
    }
    void put(std::uint32_t value, int width) { put(value, width, bytesLeftFirst_); }
    // Raw bytes go in as they are, whatever the byte order.
    void append(const Bytes& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }
    const Bytes& bytes() const { return bytes_; }

private:
    // Keeps the low `width` bytes of the value: 0x1234 in two bytes is 12 34 when bigEndian and 34
    // 12 otherwise.
    void put(std::uint32_t value, int width, bool bigEndian) {
        for (int i = 0; i < width; ++i)
            bytes_.push_back(
                static_cast<std::uint8_t>(value >> (8 * (bigEndian ? width - 1 - i : i))));
    }
    bool bytesLeftFirst_;
    Bytes bytes_;
};

// Uncompressed, each glyph takes 12 bytes after an 8-byte header, which the damage cases use to
// find a field. Compressed, the count shrinks to 2 bytes and a glyph to 5, each value stored with
// 0x80 added (12 becomes 0x8C) and no attributes.
Bytes metricsTable(const Layout& layout) {
    TableWriter table(layout.format() | (layout.compressedMetrics ? 0x100 : 0),
                      layout.bytesLeftFirst);
    const int metrics[] = {0, 8, 8, 12, 4};  // left, right, advance, ascent, descent
    table.put(256, layout.compressedMetrics ? 2 : 4);
    for (int glyph = 0; glyph < 256; ++glyph) {
        for (int value : metrics)
            if (layout.compressedMetrics)
                table.append({static_cast<std::uint8_t>(value + 0x80)});
            else
                table.put(static_cast<std::uint32_t>(value), 2);
        if (!layout.compressedMetrics) table.put(0, 2);  // attributes
    }
    return table.bytes();
}

Bytes bitmapsTable(const Layout& layout) {
    TableWriter table(layout.format(), layout.bytesLeftFirst);
    const std::size_t rowBytes = std::size_t{1} << layout.padShift;
    table.put(256, 4);
    // Each glyph's offset counts from the start of the bitmap data, not of the table: 16 rows of
    // rowBytes each.
    for (int glyph = 0; glyph < 256; ++glyph) table.put(glyph * 16 * rowBytes, 4);
    // The table lists the data's size for all four possible paddings, 4096, 8192, 16384 and 32768
    // bytes, whichever one is in use.
    for (int pad = 0; pad < 4; ++pad) table.put(256 * 16 << pad, 4);
    Bytes data;
    for (int glyph = 0; glyph < 256; ++glyph)
        for (int r = 0; r < 16; ++r) {
            // The eight pixels fill the row's first byte, and zeros pad it to rowBytes.
            data.push_back(layout.bitsLeftFirst ? row(glyph, r) : mirrored(row(glyph, r)));
            data.resize(data.size() + rowBytes - 1, 0);
        }
    // Bytes are swapped when the byte and bit orders differ. In units of four a row rr 00 00 00
    // becomes 00 00 00 rr; a unit of one changes nothing. The data's length is a multiple of each
    // unit used, so the last reversal ends exactly at its end.
    if (layout.bytesLeftFirst != layout.bitsLeftFirst) {
        const std::size_t unit = std::size_t{1} << layout.unitShift;
        for (std::size_t at = 0; at < data.size(); at += unit)
            std::reverse(data.begin() + static_cast<long>(at),
                         data.begin() + static_cast<long>(at + unit));
    }
    table.append(data);
    return table.bytes();
}

Bytes encodingsTable(const Layout& layout) {
    // The padding bits mean nothing for encodings and are cleared.
    TableWriter table(layout.format() & ~3u, layout.bytesLeftFirst);
    // First and last low byte, first and last high byte, and the default character. With the
    // format word they make 14 bytes, after which the glyph index of byte n lies at 14 + 2 * n.
    for (int bound : {0, 255, 0, 0, 0}) table.put(static_cast<std::uint32_t>(bound), 2);
    for (int byte = 0; byte < 256; ++byte) table.put(static_cast<std::uint32_t>(byte), 2);
    return table.bytes();
}

// The format a table starts with, least significant byte first.
std::uint32_t formatOf(const Bytes& table) {
    // The top byte is widened to unsigned first, as shifting a value of 0x80 or more by 24 would
    // not fit an int.
    return table[0] | table[1] << 8 | table[2] << 16 | static_cast<std::uint32_t>(table[3]) << 24;
}

// Joins the three tables behind a table of contents that describes them. The entries need each
// table's size and start, so the tables are built first.
Pcf pcf(const Layout& layout) {
    Pcf font;
    const Bytes tables[] = {metricsTable(layout), bitmapsTable(layout), encodingsTable(layout)};
    const std::uint32_t types[] = {1 << 2, 1 << 3, 1 << 5};
    std::size_t* const starts[] = {&font.metricsAt, &font.bitmapsAt, &font.encodingsAt};
    // TableWriter's leading word serves here as the file's signature.
    TableWriter contents(0x70636601, false);  // "\1fcp"
    contents.put(3, 4);
    // The first table starts behind the 8-byte head and three 16-byte entries, at 56.
    std::size_t at = Pcf::kContents + 3 * 16;
    for (int t = 0; t < 3; ++t) {
        for (std::size_t value :
             {std::size_t{types[t]}, std::size_t{formatOf(tables[t])}, tables[t].size(), at})
            contents.put(static_cast<std::uint32_t>(value), 4);
        *starts[t] = at;
        // The tables follow one another without gaps.
        at += tables[t].size();
    }
    font.bytes = contents.bytes();
    for (const Bytes& table : tables)
        font.bytes.insert(font.bytes.end(), table.begin(), table.end());
    return font;
}

// Spells a glyph's rows as the generated file should show them; a negative glyph stands for a
// blank one.
std::string rowsOf(int glyph) {
    std::string text;
    char hex[8];
    for (int r = 0; r < 16; ++r) {
        std::snprintf(hex, sizeof hex, "%s0x%02X", r ? ", " : "", glyph < 0 ? 0 : row(glyph, r));
        text += hex;
    }
    return text;
}

struct FontgenRun {
    int status;
    std::string said, output;
    bool wroteOutput;
};

// Runs the tool through the shell with its error output joined to `said`. The output path is in
// the test's own new directory, so a file found there comes from this run.
FontgenRun fontgen(const zk::test::TempDataDir& dir, const std::string& font) {
    const fs::path output = dir.path() / "font_cp850.inc";
    const auto run =
        zk::test::runCommand(std::string("'") + ZK_FONTGEN_EXE + "' '" +
                             (dir.path() / font).string() + "' '" + output.string() + "' 2>&1");
    return {run.status, run.out, zk::test::readText(output), fs::exists(output)};
}

// GoogleTest finds this by the argument's type and then shows the name instead of the object's
// bytes.
void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

class FontgenLayout : public testing::TestWithParam<Layout> {};

TEST_P(FontgenLayout, ReadsTheGlyphsAlike) {
    zk::test::TempDataDir dir;
    dir.write("font.pcf", pcf(GetParam()).bytes);
    const FontgenRun run = fontgen(dir, "font.pcf");
    ASSERT_EQ(run.status, 0) << run.said;
    // The newlines at both ends make the match cover a whole line of the output.
    EXPECT_NE(run.output.find("\n{" + rowsOf(0x41) + "},  // 0x41 U+0041\n"), std::string::npos);
    // The rows are those of glyph 0xE9, the code page 850 byte, and not of 0xDA, the character's
    // Unicode number.
    EXPECT_NE(run.output.find("\n{" + rowsOf(0xE9) + "},  // 0xE9 U+00DA\n"), std::string::npos);
    EXPECT_NE(run.output.find("\n{" + rowsOf(0xFF) + "},  // 0xFF U+00A0\n"), std::string::npos);
    // NUL stays blank; a double line is shown with the single line's glyph.
    EXPECT_NE(run.output.find("\n{" + rowsOf(-1) + "},  // 0x00 U+0000\n"), std::string::npos);
    EXPECT_NE(run.output.find("\n{" + rowsOf(0xC4) + "},  // 0xCD U+2550\n"), std::string::npos);
}

// The fields follow Layout's order. In BytesSwappedInUnitsOfTwoAcrossRows a row is a single byte,
// so the swap exchanges rows 0 and 1, 2 and 3, and so on, and the reader has to undo it across
// rows.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FontgenLayout,
    testing::Values(Layout{"LittleEndian"}, Layout{"BigEndian", true},
                    Layout{"LeastSignificantBitLeft", false, false},
                    Layout{"RowsOfFourBytes", true, true, 2},
                    Layout{"BytesSwappedInUnitsOfFour", false, true, 2, 2},
                    Layout{"BytesSwappedInUnitsOfTwoAcrossRows", true, false, 0, 1},
                    Layout{"CompressedMetrics", true, true, 2, 0, true}),
    [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });

// Overwrites a number without changing the file's length. It suits fonts of the LittleEndian
// layout, and at() throws if an offset falls outside the file.
void setLittle(Bytes& bytes, std::size_t at, int width, std::uint32_t value) {
    for (int i = 0; i < width; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// Table of contents entry fields: type, format, size, offset.
std::size_t entry(int table, int field) {
    // The encoding table's offset, entry(2, 3), is at 8 + 32 + 12 = 52.
    return Pcf::kContents + 16 * static_cast<std::size_t>(table) + 4 * field;
}

struct Damage {
    std::string name;
    std::function<void(Pcf&)> damage;
    std::string reason;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class FontgenRefuses : public testing::TestWithParam<Damage> {};

// All the tool's output is compared, so a second message or a different file name fails as well.
TEST_P(FontgenRefuses, ADamagedFontWithItsReason) {
    Pcf font = pcf(Layout{"LittleEndian"});
    GetParam().damage(font);
    zk::test::TempDataDir dir;
    dir.write("font.pcf", font.bytes);
    const FontgenRun run = fontgen(dir, "font.pcf");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.said, "zk_fontgen: " + (dir.path() / "font.pcf").string() + ": " +
                            GetParam().reason + "\n");
    EXPECT_FALSE(run.wroteOutput);
}

// Close enough to the top of 32 bits that adding to it wraps: with the metrics table's start, 56,
// the sum would be 40, which a 32-bit bounds check would accept.
constexpr std::uint32_t kFar = 0xFFFFFFF0;

// Each case changes an otherwise good font just enough for one reason. A count of 0x40000000
// offsets takes 2^32 bytes, which is 0 in 32 bits. A glyph offset of 4096 - 8 leaves 8 of the 16
// rows inside the data. Glyph 300 is past the 256 present, while 0xFFFF marks a byte without a
// glyph. An encoding table of 100 bytes falls short of the 526 that 256 entries need.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontgenRefuses,
    testing::Values(
        Damage{"NotAPcf", [](Pcf& f) { f.bytes[1] = 'x'; }, "not a PCF bitmap font"},
        Damage{"CutInItsContents", [](Pcf& f) { f.bytes.resize(20); },
               "the contents table ends early (truncated or damaged)"},
        Damage{"CutInTheBitmaps", [](Pcf& f) { f.bytes.resize(f.bitmapsAt + 100); },
               "the bitmaps table lies outside the file (truncated or damaged)"},
        Damage{"ATableBeyondTheEnd", [](Pcf& f) { setLittle(f.bytes, entry(2, 3), 4, kFar); },
               "the encoding table lies outside the file (truncated or damaged)"},
        Damage{"ATableLongerThanTheFile", [](Pcf& f) { setLittle(f.bytes, entry(0, 2), 4, kFar); },
               "the metrics table lies outside the file (truncated or damaged)"},
        Damage{"MoreTablesThanTheFileHolds",
               [](Pcf& f) {
                   setLittle(f.bytes, 4, 4, kFar);
                   // With its type changed, the third entry no longer supplies the encoding table,
                   // so a reader that stops once it has its tables must go on into the false
                   // count.
                   setLittle(f.bytes, entry(2, 0), 4, 1 << 6);
               },
               "the contents table ends early (truncated or damaged)"},
        Damage{"NoBitmaps", [](Pcf& f) { setLittle(f.bytes, entry(1, 0), 4, 1 << 6); },
               "the font has no bitmaps table"},
        Damage{"AFormatThatDisagrees", [](Pcf& f) { setLittle(f.bytes, f.metricsAt, 4, 4); },
               "the metrics table's format disagrees with the table of contents"},
        Damage{"TooFewMetrics", [](Pcf& f) { setLittle(f.bytes, f.metricsAt + 4, 4, 0x41); },
               "a glyph has no metrics"},
        Damage{"AGlyphTallerThanTheCell",
               [](Pcf& f) { setLittle(f.bytes, f.metricsAt + 8 + 12 * 0x41 + 6, 2, 13); },
               "the glyph of byte 0x41 does not fill an 8x16 cell; the game needs an 8x16 "
               "character-cell font"},
        Damage{"AGlyphOnAnotherBaseline",
               [](Pcf& f) {
                   // 13 above and 3 below still make 16 rows, so the height is right and the
                   // baseline alone is wrong.
                   setLittle(f.bytes, f.metricsAt + 8 + 12 * 0x41 + 6, 2, 13);
                   setLittle(f.bytes, f.metricsAt + 8 + 12 * 0x41 + 8, 2, 3);
               },
               "the glyph of byte 0x41 does not fill an 8x16 cell; the game needs an 8x16 "
               "character-cell font"},
        Damage{"TooFewBitmaps", [](Pcf& f) { setLittle(f.bytes, f.bitmapsAt + 4, 4, 1); },
               "a glyph has no bitmap"},
        Damage{"MoreBitmapsThanTheTableHolds",
               [](Pcf& f) { setLittle(f.bytes, f.bitmapsAt + 4, 4, 0x40000000); },
               "the bitmaps table ends early (truncated or damaged)"},
        Damage{"BitmapsLongerThanTheirTable",
               [](Pcf& f) { setLittle(f.bytes, f.bitmapsAt + 8 + 4 * 256, 4, kFar); },
               "the font's bitmaps lie outside their table (truncated or damaged)"},
        Damage{"AGlyphBeyondTheBitmaps",
               [](Pcf& f) { setLittle(f.bytes, f.bitmapsAt + 8 + 4 * 0x41, 4, 256 * 16 - 8); },
               "a glyph's bitmap lies outside the bitmaps (damaged)"},
        Damage{"AnEncodingRangeUpsideDown",
               [](Pcf& f) { setLittle(f.bytes, f.encodingsAt + 4, 2, 0x1234); },
               "the font's encoding table is damaged"},
        Damage{"AnEncodingPastTheGlyphs",
               [](Pcf& f) { setLittle(f.bytes, f.encodingsAt + 14 + 2 * 0x41, 2, 300); },
               "a glyph has no metrics"},
        Damage{"AnEncodingTableCutShort", [](Pcf& f) { setLittle(f.bytes, entry(2, 2), 4, 100); },
               "the encoding table ends early (truncated or damaged)"},
        Damage{"ALetterWithoutAGlyph",
               [](Pcf& f) { setLittle(f.bytes, f.encodingsAt + 14 + 2 * 0x41, 2, 0xFFFF); },
               "the font has no glyph for U+0041 (byte 0x41)"}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(Fontgen, RefusesACutOffGzipFile) {
    zk::test::TempDataDir dir;
    const fs::path file = dir.path() / "font.pcf.gz";
    const Bytes bytes = pcf(Layout{"LittleEndian"}).bytes;
    {
        // The inner block closes the stream before the file is measured and cut; until then zlib
        // may still hold data it has not written.
        const std::unique_ptr<gzFile_s, decltype(&gzclose)> out(gzopen(file.c_str(), "wb"),
                                                                gzclose);
        ASSERT_TRUE(out);
        gzwrite(out.get(), bytes.data(), static_cast<unsigned>(bytes.size()));
    }
    // Half the compressed bytes keep the gzip header but lose the end of the stream, so the fault
    // appears while unpacking, before the font's tables can be judged.
    fs::resize_file(file, fs::file_size(file) / 2);
    const FontgenRun run = fontgen(dir, "font.pcf.gz");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.said, "zk_fontgen: " + file.string() + ": the file is truncated\n");
    EXPECT_FALSE(run.wroteOutput);
}

}  // namespace
