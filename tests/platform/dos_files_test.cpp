/*
 * Checks the file layer on small inputs built in place: DOS path names resolved against a
 * temporary directory, comma-separated text items, fixed-width binary records and block files with
 * a length header. Failures are compared by the text of the BasicError thrown, so one assertion
 * covers both the throw and its kind.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/errors.h"
#include "support/rig.h"

namespace zk {
namespace {

using test::TempDataDir;

// Catches BasicError alone; another exception type escapes and fails the test. A call that does
// not throw yields a text that shows up in the mismatch.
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
    // Names match without regard to case, and the result carries the spelling on disk. C: and a
    // leading backslash both mean the data directory, doubled backslashes count as one, and .. is
    // accepted while it stays inside.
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
    // A missing last part is a missing file; a missing directory or a step outside is a missing
    // path. A directory named as a file, such as sub, counts as a missing file.
    for (const auto& [name, error] :
         {Case{"missing.dat", kFileNotFound}, Case{"nodir\\a.txt", kPathNotFound},
          Case{"..\\etc\\passwd", kPathNotFound}, Case{"sub\\..\\..\\x", kPathNotFound},
          Case{"D:\\sub\\a.txt", kPathNotFound}, Case{"sub", kFileNotFound}})
        EXPECT_EQ(errorText([&] { data.resolve(name); }), error) << name;
}

TEST(TextItems, FollowTheItemRules) {
    const std::string text =
        "  uno, dos ,\"tres, con coma\"  ,cuatro\r\n"
        "\"cinco\" resto,\r\n"
        "ultimo\n";
    TextFile items("t", std::vector<std::uint8_t>(text.begin(), text.end()));
    std::vector<std::string> read;
    while (!items.atEnd()) read.push_back(items.readItem());
    // Quotes protect a comma, and text between the closing quote and the next comma is dropped.
    // The comma ending the second line leaves an empty item; the final newline adds none.
    EXPECT_EQ(read, (std::vector<std::string>{"uno", "dos", "tres, con coma", "cuatro", "cinco", "",
                                              "ultimo"}));
    EXPECT_EQ(errorText([&] { items.readItem(); }), kInputPastEnd);
}

TEST(TextItems, NumbersAndFixedWidthFields) {
    const std::string text = "12, -3 ,4.5,abc";
    TextFile items("t", std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(items.readNumber(), 12);
    EXPECT_EQ(items.readNumber(), -3);
    EXPECT_EQ(items.readNumber(), 4.5);
    // Text that is not a number reads as 0 rather than failing.
    EXPECT_EQ(items.readNumber(), 0);
    EXPECT_TRUE(items.atEnd());
    EXPECT_EQ(fitField("MUJER", 6), "MUJER ");
    EXPECT_EQ(fitField("Una maestra muy larga", 15), "Una maestra muy");
}

TEST(FixedRecords, LittleEndianSignedAndBounded) {
    // Records count from 1. Bytes 34 12 make 0x1234, and FF FF is -1 as a signed 16-bit value.
    const RecordFile words("w", {0x10, 0x00, 0xFF, 0xFF, 0x34, 0x12}, 2);
    EXPECT_EQ(words.readFixedRecord(1), 16);
    EXPECT_EQ(words.readFixedRecord(2), -1);
    EXPECT_EQ(words.readFixedRecord(3), 0x1234);
    EXPECT_EQ(errorText([&] { words.readFixedRecord(4); }), kInputPastEnd);
    EXPECT_EQ(errorText([&] { words.readFixedRecord(0); }), kIllegalFunctionCall);
    const RecordFile longs("l", {0x80, 0x02, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF}, 4);
    EXPECT_EQ(longs.readFixedRecord(1), 640);
    EXPECT_EQ(longs.readFixedRecord(2), -2);
}

TEST(BlockFiles, LengthWordDecidesAndIsBounded) {
    const ImageBlock block = ImageBlock::blank(8, 2);
    const auto file = blockFileBytes(block.bytes);
    ASSERT_EQ(file.size(), 7 + block.bytes.size());
    EXPECT_EQ(file[0], 0xFD);
    EXPECT_EQ(blockFromFile("b", file, 1000).bytes, block.bytes);
    EXPECT_EQ(errorText([&] { blockFromFile("b", file, block.bytes.size() - 1); }), kBlockTooLarge);
    auto truncated = file;
    truncated.pop_back();
    EXPECT_EQ(errorText([&] { blockFromFile("b", truncated, 1000); }), kInputPastEnd);
    auto hostile = file;
    hostile[5] = 0xFF, hostile[6] = 0xFF;  // claims 65535 bytes
    // The limit is checked before the data's presence: the file is also too short for this claim,
    // yet the error is the size.
    EXPECT_EQ(errorText([&] { blockFromFile("b", hostile, 65534); }), kBlockTooLarge);
    EXPECT_EQ(errorText([&] { blockFromFile("b", {0xFD, 0, 0}, 1000); }), kInputPastEnd);
}

}  // namespace
}  // namespace zk
