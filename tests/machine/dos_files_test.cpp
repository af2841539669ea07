/*
 * Exercises the DOS-style file layer: names looked up inside a data directory, items read from
 * text, fixed-size binary records and image blocks. The path tests create real files and links in
 * a temporary directory, while the others build their files from bytes in memory. Failures are
 * compared by message through errorText, which lets tables mix names that resolve with names that
 * must be refused.
 */
#include "machine/dos_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "machine/errors.h"
#include "support/rig.h"

namespace zk {
namespace {

namespace fs = std::filesystem;
using test::TempDataDir;

// Only a BasicError is turned into text; any other exception passes through and fails the test
// that called.
std::string errorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const BasicError& e) {
        return e.text;
    }
    return "no error";
}

TEST(DosPaths, ResolveInsideTheDataDirectory) {
    TempDataDir dir;
    dir.write("IMAGENES/Velmar1.GGP", "x");
    dir.write("corboton.dat", "y");
    const DataDirectory data(dir.path());
    const auto velmar = dir.path() / "IMAGENES" / "Velmar1.GGP";
    // Case, a leading C:, doubled separators, "." and ".." must make no difference: each spelling
    // yields the path as it is written on disk.
    for (const char* name : {"C:\\\\imagenes\\velmar1.ggp", "C:\\IMAGENES\\VELMAR1.GGP",
                             "imagenes\\Velmar1.GGP", "c:\\imagenes\\\\Velmar1.GGP",
                             "\\imagenes\\.\\velmar1.ggp", "imagenes\\..\\imagenes\\velmar1.ggp"})
        EXPECT_EQ(data.resolve(name), velmar) << name;
    EXPECT_EQ(data.resolve("corboton.dat"), dir.path() / "corboton.dat");
}

TEST(DosPaths, RefuseWhatIsMissingOrOutside) {
    TempDataDir dir;
    dir.write("sub/a.txt", "x");
    const DataDirectory data(dir.path());
    struct Case {
        const char* name;
        const char* error;
    };
    // The error depends on which part fails. A missing last name in a directory that exists is a
    // missing file, and so is "sub", which exists but is a directory; a missing directory, another
    // drive or a climb above the root is a bad path. "sub\\..\\..\\x" goes down one level and up
    // two, so it ends outside.
    for (const Case& c :
         {Case{"missing.dat", kFileNotFound}, Case{"nodir\\a.txt", kPathNotFound},
          Case{"..\\etc\\passwd", kPathNotFound}, Case{"sub\\..\\..\\x", kPathNotFound},
          Case{"D:\\sub\\a.txt", kPathNotFound}, Case{"sub", kFileNotFound}})
        EXPECT_EQ(errorText([&] { data.resolve(c.name); }), c.error) << c.name;
}

// Links are followed and must end inside the data directory, whole names
// compared: "data2" beside "data" is outside it.
TEST(DosPaths, LinksStayInsideTheDataDirectory) {
    TempDataDir dir;
    for (const char* file :
         {"data/sub/real.dat", "data2/GENTE.DAT", "data2/x.ggp", "other/PRESEN.SND"})
        dir.write(file, "x");
    const fs::path data = dir.path() / "data";
    // A relative link target counts from the directory holding the link, so "../data2" is the
    // sibling of "data".
    fs::create_symlink("../data2/GENTE.DAT", data / "GENTE.DAT");
    fs::create_symlink("../other/PRESEN.SND", data / "PRESEN.SND");
    fs::create_directory_symlink("../data2", data / "IMAGENES");
    fs::create_symlink("sub/real.dat", data / "inner.dat");
    // This link leaves the data directory and comes back in; it is accepted because only the place
    // where it ends counts.
    fs::create_symlink("../data/sub/real.dat", data / "back.dat");
    struct Case {
        const char* name;
        const char* error;
    };
    // One directory spelled three ways: plain, with a trailing slash and through "sub/..". The
    // check for being inside must not depend on how the root was written.
    for (const fs::path& root : {data, fs::path(data.string() + "/"), data / "sub" / ".."}) {
        const DataDirectory files(root);
        for (const Case& c :
             {Case{"GENTE.DAT", kPathNotFound}, Case{"PRESEN.SND", kPathNotFound},
              Case{"IMAGENES\\x.ggp", kPathNotFound}, Case{"..\\data2\\GENTE.DAT", kPathNotFound},
              Case{"inner.dat", "no error"}, Case{"back.dat", "no error"},
              Case{"sub\\..\\inner.dat", "no error"}})
            EXPECT_EQ(errorText([&] { files.resolve(c.name); }), c.error) << root << " " << c.name;
    }
}

TEST(TextItems, FollowTheItemRules) {
    // Blanks around an unquoted item are dropped, while quotes protect a comma. After "cinco" the
    // rest up to the comma is skipped, and the comma before the line end leaves an empty item. The
    // final newline adds none, so seven items come out.
    const std::string text =
        "  uno, dos ,\"tres, con coma\"  ,cuatro\r\n"
        "\"cinco\" resto,\r\n"
        "ultimo\n";
    TextFile items("t", std::vector<std::uint8_t>(text.begin(), text.end()));
    std::vector<std::string> read;
    while (!items.atEnd()) read.push_back(items.readItem());
    EXPECT_EQ(read, (std::vector<std::string>{"uno", "dos", "tres, con coma", "cuatro", "cinco", "",
                                              "ultimo"}));
    EXPECT_EQ(errorText([&] { items.readItem(); }), kInputPastEnd);
}

// A Ctrl-Z ends a DOS text file wherever it stands: the item before it ends
// there, and reading at it is reading past the end.
TEST(TextItems, ACtrlZEndsTheFile) {
    struct Case {
        std::string text;
        std::vector<std::string> items;
    };
    // Some literals are split after \x1A because a hexadecimal escape takes every hex digit that
    // follows: an 'a', 'b' or 'd' right behind it would become part of the number. Note that "a,"
    // before the Ctrl-Z gives one item, not a second empty one, and that an open quote keeps its
    // trailing blank.
    const Case cases[] = {
        {"\x1A", {}},
        {"  \x1A"
         "a,b\r\n",
         {}},
        {"a,b\x1A", {"a", "b"}},
        {"a\x1A,b\r\n", {"a"}},
        {"a,\x1A", {"a"}},
        {"\"uno, \x1A"
         "dos\",tres",
         {"uno, "}},
        {"a\r\n\x1A"
         "b,c\r\n",
         {"a"}},
    };
    for (const Case& c : cases) {
        TextFile items("t", std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
        std::vector<std::string> read;
        while (!items.atEnd()) read.push_back(items.readItem());
        EXPECT_EQ(read, c.items) << c.text;
        EXPECT_EQ(errorText([&] { items.readItem(); }), kInputPastEnd) << c.text;
    }
}

// A number is read as the PC reads one; a text reads as 0, and so do the
// forms only a C library takes (nan, inf, hex).
TEST(TextItems, WholeNumbersAsThePcReadsThem) {
    struct Case {
        const char* item;
        int value;
    };
    // Fractions are cut towards zero, and only then does the range count: 32767.9 gives 32767 and
    // -32768.9 gives -32768. D marks an exponent as E does, so 2D2 is 200; an exponent without
    // digits is ignored, as in 12E.
    for (const auto& [item, value] : {Case{"12", 12},
                                      Case{" -3 ", -3},
                                      Case{"+7", 7},
                                      Case{"4.5", 4},
                                      Case{"-4.9", -4},
                                      Case{".5E1", 5},
                                      Case{"2D2", 200},
                                      Case{"1e-3", 0},
                                      Case{"12E", 12},
                                      Case{"3x", 3},
                                      Case{"1e-999", 0},
                                      Case{"abc", 0},
                                      Case{"", 0},
                                      Case{"-", 0},
                                      Case{".", 0},
                                      Case{"nan", 0},
                                      Case{"-nan", 0},
                                      Case{"inf", 0},
                                      Case{"infinity", 0},
                                      Case{"0x7FFF", 0},
                                      Case{"0x1p20", 0},
                                      Case{"32767", 32767},
                                      Case{"-32768", -32768},
                                      Case{"32767.9", 32767},
                                      Case{"-32768.9", -32768}}) {
        // The line end makes the empty case an empty item on a line, instead of a file with no
        // bytes.
        const std::string text = std::string(item) + "\r\n";
        TextFile file("t", std::vector<std::uint8_t>(text.begin(), text.end()));
        EXPECT_EQ(file.readInteger(), value) << item;
    }
}

TEST(TextItems, ANumberOutsideThePcsIntegersIsRefusedNamingTheFile) {
    // 32768 and -32769 are the first whole numbers beyond a signed 16-bit integer. The longer ones
    // also overflow wider types, 1e999 even a double, and must be refused just the same instead of
    // wrapping into range.
    for (const char* item :
         {"32768", "-32769", "1e12", "-1e12", "1e999", "-1D999", "99999999999999999999"}) {
        // No line end is added here, so the end of the file has to end the number.
        TextFile file("C:\\bocatas.dat", std::vector<std::uint8_t>(item, item + std::strlen(item)));
        try {
            file.readInteger();
            ADD_FAILURE() << item << " was read";
        } catch (const BasicError& e) {
            EXPECT_EQ(e.text, kIllegalFunctionCall) << item;
            EXPECT_EQ(e.file, "C:\\bocatas.dat") << item;
        }
    }
}

TEST(TextItems, FixedWidthFields) {
    // Short text is padded with blanks on the right and long text is cut: the first 15 characters
    // end just after "muy".
    EXPECT_EQ(fitField("MUJER", 6), "MUJER ");
    EXPECT_EQ(fitField("Una maestra muy larga", 15), "Una maestra muy");
}

TEST(FixedRecords, LittleEndianSignedAndBounded) {
    // Records count from 1, so record n starts at byte (n - 1) * 2. Record 3 holds 34 12, low byte
    // first, which is 0x1234; record 4 would start at byte 6, the file's size, and is past the
    // end. Record 0 is a wrong argument and has an error of its own.
    const RecordFile words("w", {0x10, 0x00, 0xFF, 0xFF, 0x34, 0x12}, 2);
    EXPECT_EQ(words.readFixedRecord(1), 16);
    EXPECT_EQ(words.readFixedRecord(2), -1);
    EXPECT_EQ(words.readFixedRecord(3), 0x1234);
    EXPECT_EQ(errorText([&] { words.readFixedRecord(4); }), kInputPastEnd);
    EXPECT_EQ(errorText([&] { words.readFixedRecord(0); }), kIllegalFunctionCall);
    // With four bytes each, 80 02 00 00 is 0x280, or 640, and FE FF FF FF is -2 by sign.
    const RecordFile longs("l", {0x80, 0x02, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF}, 4);
    EXPECT_EQ(longs.readFixedRecord(1), 640);
    EXPECT_EQ(longs.readFixedRecord(2), -2);
}

TEST(BlockFiles, LengthWordDecidesAndIsBounded) {
    const ImageBlock block = ImageBlock::blank(8, 2);
    const auto file = blockFileBytes(block.bytes);
    // Seven header bytes come before the block: the first is 0xFD, and the last two hold the
    // length, low byte first.
    ASSERT_EQ(file.size(), 7 + block.bytes.size());
    EXPECT_EQ(file[0], 0xFD);
    EXPECT_EQ(blockFromFile("b", file, 1000).bytes, block.bytes);
    EXPECT_EQ(errorText([&] { blockFromFile("b", file, block.bytes.size() - 1); }), kBlockTooLarge);
    // The length word still claims the whole block, so one missing byte must be noticed as the end
    // of the input.
    auto truncated = file;
    truncated.pop_back();
    EXPECT_EQ(errorText([&] { blockFromFile("b", truncated, 1000); }), kInputPastEnd);
    auto hostile = file;
    hostile[5] = 0xFF, hostile[6] = 0xFF;  // claims 65535 bytes
    // The claimed length is held against the limit before the bytes present are counted: 65535
    // exceeds 65534, so the answer is "too large" and not "past the end".
    EXPECT_EQ(errorText([&] { blockFromFile("b", hostile, 65534); }), kBlockTooLarge);
    // Three bytes do not even fill the header, so there is no length to read.
    EXPECT_EQ(errorText([&] { blockFromFile("b", {0xFD, 0, 0}, 1000); }), kInputPastEnd);
}

}  // namespace
}  // namespace zk
