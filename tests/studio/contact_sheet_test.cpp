// The contact sheet a teacher looks at before playing: each face under its
// person's name, and the faces a warning is about framed in red.
#include "studio/contact_sheet.h"

#include <gtest/gtest.h>

#include "studio/staff_file.h"
#include "studio/staff_fixture.h"
#include "support/png_reader.h"
#include "support/rig.h"

namespace zk::studio {
namespace {

// Profe U answers every question as Profe E does.
std::vector<Character> staffWithTwins() {
    std::vector<Character> staff = parseStaffFile(test::staffText(test::staffLines()));
    const std::string name = staff[20].name;
    staff[20] = staff[4];
    staff[20].name = name;
    return staff;
}

TEST(ContactSheet, CaptionsEachPortraitWithItsPersonAndMarksTheWarned) {
    const std::vector<Character> staff = staffWithTwins();
    const std::vector<SheetTile> tiles = contactSheetTiles(allPictures(staff), staff);
    std::vector<std::string> names;
    std::vector<std::string> warned;
    for (const SheetTile& tile : tiles) {
        if (tile.block.width() != kFaceWidth || tile.block.height() != kFaceHeight) continue;
        names.push_back(tile.caption);
        if (tile.warned) warned.push_back(tile.caption);
    }
    std::vector<std::string> expected;
    for (int p = 0; p < 28; ++p) expected.push_back(test::staffName(p));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(warned, (std::vector<std::string>{"Profe E", "Profe U"}));
    EXPECT_EQ(tiles.front().caption, "Velmarco.ggp + Velmar1..3.GGP");
    for (const SheetTile& tile : tiles)
        if (tile.caption == "trama.ggp") return;
    ADD_FAILURE() << "the other pictures keep their file's name";
}

// The red of the frames is no colour of the game's: a fair staff's sheet
// has none, the twins' sheet two frames of it.
TEST(ContactSheet, AWarnedFaceIsFramedInRed) {
    const zk::test::TempDataDir dir;
    const auto redPixels = [&](const std::vector<Character>& staff) {
        writeContactSheet(allPictures(staff), staff, dir.path() / "caras.png");
        const zk::test::RgbPicture sheet = zk::test::readPng(dir.path() / "caras.png");
        int red = 0;
        for (std::size_t p = 0; p + 2 < sheet.rgb.size(); p += 3)
            red += sheet.rgb[p] == 0xFF && sheet.rgb[p + 1] == 0x30 && sheet.rgb[p + 2] == 0x30;
        return red;
    };
    EXPECT_EQ(redPixels(parseStaffFile(test::staffText(test::staffLines()))), 0);
    constexpr int kFrame =
        (2 * kFaceWidth + 6) * (2 * kFaceHeight + 6) - 4 * kFaceWidth * kFaceHeight;
    EXPECT_GE(redPixels(staffWithTwins()), 2 * kFrame);
}

}  // namespace
}  // namespace zk::studio
