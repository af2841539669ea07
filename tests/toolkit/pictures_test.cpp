/*
 * Checks how a picture stored as a header and numbered strips is measured, validated and drawn.
 * The geometry tests pin the strip height and strip count on which the drawing tests rely.
 * PictureRig writes a header and strips to a temporary data directory and paints the simulated
 * screen in one colour; a test then shows the picture and compares pixels, palette and the trace
 * of opened files with what was written. Failure cases catch BasicError and check its text, the
 * file it names and what is left on the screen. The last tests draw a single piece, which must
 * leave the palette alone.
 */
#include "images/pictures.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/pictures.h"
#include "support/rig.h"

namespace zk {
namespace {

using test::blockFile;
using test::patternBlock;
using test::Rig;
using test::shows;
using test::TempDataDir;
using test::traced;

// A row takes four planes of width / 8 bytes, rounded up. Width 9 therefore needs 8 bytes a row: 4
// + 8 * 8191 = 65532 fits and one more line would not. Width 636 rounds up to the same 80 bytes a
// plane as 640. A width of zero or less gives height 0.
TEST(PieceGeometry, HeightIsTheLargestStripTheBufferHolds) {
    // 4 + 4 * 80 * 204 = 65284 fits 65534 and 205 lines would not; at 320
    // wide 4 + 160 * 409 = 65444 fits and 410 lines would need 65604.
    const std::vector<std::pair<int, int>> heights = {
        {640, 204}, {320, 409}, {1, 16382}, {8, 16382}, {9, 8191},
        {636, 204}, {65528, 2}, {65536, 1}, {0, 0},     {-640, 0}};
    for (const auto& [width, height] : heights) EXPECT_EQ(pieceHeight(width), height) << width;
}

// The step is one line less than the strip height: 203 at 640 wide, 408 at 320 wide. So 608 / 203
// + 1 = 3 and 609 / 203 + 1 = 4. Width 65536 has a strip of one line and so a step of 0, for which
// the count must be 0, as it is for width 0.
TEST(PieceGeometry, CountIsHeightOverTheStepPlusOne) {
    const std::vector<std::array<int, 3>> counts = {
        {640, 202, 1}, {640, 203, 2}, {640, 405, 2},  {640, 406, 3}, {640, 408, 3},
        {640, 480, 3}, {640, 608, 3}, {640, 609, 4},  {320, 480, 2}, {320, 407, 1},
        {320, 408, 2}, {0, 480, 0},   {65536, 480, 0}};
    for (const auto& [width, height, count] : counts)
        EXPECT_EQ(pieceCount(width, height), count) << width << " x " << height;
}

std::array<std::int32_t, 16> testPalette() {
    std::array<std::int32_t, 16> palette{};
    // Red sits in the low byte, green in the next and blue in the third: entry 9 holds red 36,
    // green 27 and blue 54. The three ramps differ, so swapped channels show, and none passes 63,
    // the largest value a channel may have.
    for (int k = 0; k < 16; ++k) palette[k] = 65536 * (63 - k) + 256 * (k * 3) + k * 4;
    return palette;
}

std::vector<std::uint8_t> headerFile(std::int32_t width, std::int32_t height, std::int32_t third) {
    // Three leading 4-byte integers come first, then the sixteen palette entries, 76 bytes in all.
    // The drawing tests put -123456 in the third integer, so its value must not influence what is
    // shown.
    std::vector<std::uint8_t> file = test::records(4, {width, height, third});
    for (std::int32_t entry : testPalette()) {
        const auto bytes = test::records(4, {entry});
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    return file;
}

// A header whose palette entry 9 is `entry`, the rest in range.
std::vector<std::uint8_t> headerWithEntry(std::int32_t entry) {
    std::vector<std::uint8_t> file = headerFile(640, 480, 0);
    const auto bytes = test::records(4, {entry});
    // Skips the three leading integers and entries 0 to 8, so bytes 48 to 51 are replaced and the
    // file keeps its length.
    std::copy(bytes.begin(), bytes.end(), file.begin() + 4 * (3 + 9));
    return file;
}

// A picture set "Velmar" in a data directory of its own, strips of the
// given heights; the screen starts painted in colour 5.
struct PictureRig {
    // The directory and the header are written in a different case from the names the tests expect
    // to be opened, so the lookup has to ignore case. Strips get the seeds 1, 2, 3 and so on,
    // which tells them apart on the screen.
    PictureRig(int width, int height, const std::vector<int>& stripHeights) {
        dir.write("IMAGENES/VelmarCO.ggp", headerFile(width, height, -123456));
        for (std::size_t j = 0; j < stripHeights.size(); ++j) {
            strips.push_back(patternBlock(width, stripHeights[j], static_cast<int>(j) + 1));
            dir.write("IMAGENES/Velmar" + std::to_string(j + 1) + ".GGP", blockFile(strips.back()));
        }
        rig.machine.setGraphicsMode();
        rig.machine.mouseReset();
        // Colour 5 tells an untouched screen from a cleared one, which reads 0.
        rig.machine.fillBox(0, 0, 639, 479, 5);
    }
    // The data directory already ends in backslashes and the picture path brings its own, so three
    // follow the drive. Errors must name the file in exactly this form.
    std::string pieceName(int j) const {
        return "C:\\\\\\imagenes\\Velmar" + std::to_string(j) + ".GGP";
    }
    std::vector<std::string> opens() const { return rig.traceLines("open"); }
    // The leading 0 is the simulated time in milliseconds, so these checks also require that no
    // time passes before or between the opens.
    std::string opened(const std::string& name) const { return "0 open \"" + traced(name) + "\""; }

    // Declared before rig, because members are initialised in this order and rig's initialiser
    // needs dir.path().
    TempDataDir dir;
    Rig rig{"wait 3600\n", dir.path()};
    std::vector<ImageBlock> strips;
};

const std::string kHeaderName = "C:\\\\\\imagenes\\Velmarco.ggp";

// Unpacks the entries the way testPalette packs them, low byte first as red, and compares them
// with the 6-bit colours the screen holds.
void expectPalette(const Machine& m, const std::array<std::int32_t, 16>& entries) {
    for (std::size_t k = 0; k < 16; ++k) {
        const auto v = static_cast<std::uint32_t>(entries[k]);
        EXPECT_EQ(m.screen().palette()[k],
                  (Rgb6{static_cast<std::uint8_t>(v & 63), static_cast<std::uint8_t>(v >> 8 & 63),
                        static_cast<std::uint8_t>(v >> 16 & 63)}))
            << "entry " << k;
    }
}

TEST(FullScreenPicture, ThreeStripsOnAClearedScreenWithTheHeadersPalette) {
    // 204 + 204 + 72 = 480, so the strips meet without a gap and fill the screen. The list of
    // opens also fixes the order: header first, then pieces 1 to 3, once each.
    PictureRig t(640, 480, {204, 204, 72});
    showFullScreenPicture(t.rig.game, "Velmar");
    EXPECT_TRUE(shows(t.rig.machine.screen(), 0, 0, t.strips[0]));
    EXPECT_TRUE(shows(t.rig.machine.screen(), 0, 204, t.strips[1]));
    EXPECT_TRUE(shows(t.rig.machine.screen(), 0, 408, t.strips[2]));
    expectPalette(t.rig.machine, testPalette());
    EXPECT_EQ(t.opens(),
              (std::vector<std::string>{t.opened(kHeaderName), t.opened(t.pieceName(1)),
                                        t.opened(t.pieceName(2)), t.opened(t.pieceName(3))}));
}

TEST(FullScreenPicture, StripsLandWhereTheStepRulePutsThem) {
    struct Case {
        int width, height;
        std::vector<int> stripHeights, tops;
        std::optional<Point> cleared;  // beside or below the picture
    };
    // Pieces are placed at multiples of the strip height, but their number comes from the step,
    // which is one line shorter. At 408 lines two strips already cover the picture, yet 408 / 203
    // + 1 = 3, so a third is read and put at 408. Its 72 lines end exactly at the bottom of the
    // screen.
    const std::vector<Case> cases = {
        {640, 408, {204, 204, 72}, {0, 204, 408}, std::nullopt},  // the third piece still at 408
        {640, 202, {202}, {0}, Point{0, 202}},
        {640, 300, {204, 96}, {0, 204}, Point{0, 300}},
        {320, 480, {409, 71}, {0, 409}, Point{320, 0}},
    };
    for (const Case& c : cases) {
        PictureRig t(c.width, c.height, c.stripHeights);
        showFullScreenPicture(t.rig.game, "Velmar");
        for (std::size_t j = 0; j < c.tops.size(); ++j)
            EXPECT_TRUE(shows(t.rig.machine.screen(), 0, c.tops[j], t.strips[j]))
                << c.width << " x " << c.height << ", piece " << j + 1;
        // One open for the header and one for each piece.
        EXPECT_EQ(t.opens().size(), c.tops.size() + 1);
        if (c.cleared) {
            EXPECT_EQ(t.rig.machine.screen().pixel(c.cleared->x, c.cleared->y), 0);
        }
    }
}

TEST(FullScreenPicture, ABadHeaderIsRefusedBeforeTheScreenChanges) {
    struct Case {
        std::string what;
        std::vector<std::uint8_t> header;
        std::string error;
    };
    // A palette entry must keep its three low bytes within 0 to 63 and its top byte at 0. 64 is
    // the first value out of range, so it is tried in each channel. The file of five integers ends
    // after two palette entries, so the read runs past its end.
    const std::vector<Case> cases = {
        {"no header", {}, kFileNotFound},
        {"width 0", headerFile(0, 480, 0), kIllegalFunctionCall},
        {"width -640", headerFile(-640, 480, 0), kIllegalFunctionCall},
        {"width with no strip of two lines", headerFile(65536, 480, 0), kIllegalFunctionCall},
        {"height 0", headerFile(640, 0, 0), kIllegalFunctionCall},
        {"height -1", headerFile(640, -1, 0), kIllegalFunctionCall},
        {"no palette", test::records(4, {640, 480, 0, 1, 2}), kInputPastEnd},
        {"red 64", headerWithEntry(64), kIllegalFunctionCall},
        {"green 64", headerWithEntry(64 << 8), kIllegalFunctionCall},
        {"blue 64", headerWithEntry(64 << 16), kIllegalFunctionCall},
        {"a fourth byte", headerWithEntry(1 << 24), kIllegalFunctionCall},
        {"0x7FFFFFFF", headerWithEntry(0x7FFFFFFF), kIllegalFunctionCall},
        {"negative", headerWithEntry(-1), kIllegalFunctionCall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureRig t(640, 480, {204, 204, 72});
        // An empty header marks the case of a missing file: the one the rig wrote is removed.
        if (c.header.empty())
            std::filesystem::remove(t.dir.path() / "IMAGENES/VelmarCO.ggp");
        else
            t.dir.write("IMAGENES/VelmarCO.ggp", c.header);
        const Palette before = t.rig.machine.screen().palette();
        try {
            showFullScreenPicture(t.rig.game, "Velmar");
            ADD_FAILURE() << "shown";
        } catch (const BasicError& e) {
            EXPECT_EQ(e.text, c.error);
            EXPECT_EQ(e.file, kHeaderName);
        }
        // The old palette, the paint still in colour 5 and the single open together show that the
        // header is checked in full before the palette, the screen or a piece is touched.
        EXPECT_EQ(t.rig.machine.screen().palette(), before);
        EXPECT_EQ(t.rig.machine.screen().pixel(320, 240), 5);
        EXPECT_EQ(t.opens().size(), 1u);
    }
}

TEST(FullScreenPicture, AMissingPieceEndsAfterTheStripsBeforeIt) {
    PictureRig t(640, 480, {204, 204, 72});
    // Only the second strip is removed, so the first must already be drawn when the failure comes.
    // Row 300, checked below, lies in the second strip's range, 204 to 407.
    std::filesystem::remove(t.dir.path() / "IMAGENES/Velmar2.GGP");
    try {
        showFullScreenPicture(t.rig.game, "Velmar");
        FAIL() << "shown";
    } catch (const BasicError& e) {
        EXPECT_EQ(e.text, kFileNotFound);
        EXPECT_EQ(e.file, t.pieceName(2));
    }
    EXPECT_TRUE(shows(t.rig.machine.screen(), 0, 0, t.strips[0]));
    EXPECT_EQ(t.rig.machine.screen().pixel(320, 300), 0);  // cleared, nothing drawn there
}

TEST(FullScreenPicture, APieceLongerThanTheBufferIsRefused) {
    // 65534 bytes of data are loaded; one more is refused before it is put.
    for (const std::size_t extra : {250u, 251u}) {
        PictureRig t(640, 480, {204, 204, 72});
        ImageBlock piece = t.strips[0];
        piece.bytes.resize(piece.bytes.size() + extra, 0xAA);
        // 65284 + 250 = 65534 just fills the buffer, and 65284 + 251 = 65535 is one byte too many.
        // The filler comes after the pixel rows, so the picture shown in the first case is
        // unchanged.
        ASSERT_EQ(piece.bytes.size(), 65284 + extra);
        t.dir.write("IMAGENES/Velmar1.GGP", blockFile(piece));
        if (extra == 250) {
            showFullScreenPicture(t.rig.game, "Velmar");
            EXPECT_TRUE(shows(t.rig.machine.screen(), 0, 0, t.strips[0]));
            continue;
        }
        try {
            showFullScreenPicture(t.rig.game, "Velmar");
            ADD_FAILURE() << "shown";
        } catch (const BasicError& e) {
            EXPECT_EQ(e.text, kBlockTooLarge);
            EXPECT_EQ(e.file, t.pieceName(1));
        }
        // The screen was cleared from colour 5 before the piece was refused.
        EXPECT_EQ(t.rig.machine.screen().pixel(0, 0), 0);
    }
}

TEST(PicturePalette, ReadFromRecordsFourToNineteen) {
    // No strips are needed, since only the header is read. Its third integer is -123456, so a read
    // that began one record early would give a wrong first entry.
    PictureRig t(640, 480, {});
    EXPECT_EQ(readPalette(t.rig.game, "C:\\imagenes\\VELMARco.GGP"), testPalette());
}

TEST(PicturePiece, DrawnWithReplaceAtItsCornerWithoutAPaletteChange) {
    TempDataDir dir;
    const ImageBlock page = patternBlock(90, 60, 4);
    dir.write("imagenes/AYU44_1.ggp", blockFile(page));
    // 150.4 and 104.6 round to 150 and 105, so both pairs must give the same corner.
    for (const auto& [x, y] : {std::pair{150.0, 105.0}, {150.4, 104.6}}) {
        Rig rig("wait 3600\n", dir.path());
        rig.machine.setGraphicsMode();
        rig.machine.mouseReset();
        rig.machine.fillBox(0, 0, 639, 479, 15);
        const Palette before = rig.machine.screen().palette();
        // The size passed, 338 by 219, is not the block's own 90 by 60, and the block must still
        // appear whole. The name is passed without its ending, and "1.GGP" is added to it.
        showPicturePiece(rig.game, x, y, 338, 219, rig.game.s.dataDir + "imagenes\\ayu44_");
        EXPECT_TRUE(shows(rig.machine.screen(), 150, 105, page));
        EXPECT_EQ(rig.machine.screen().pixel(149, 105), 15);
        EXPECT_EQ(rig.machine.screen().palette(), before);
        // mouseReset leaves the level at -1, so any hiding of the pointer while drawing must have
        // been undone.
        EXPECT_EQ(rig.machine.mouseLevel(), -1);
        EXPECT_EQ(
            rig.traceLines("open"),
            std::vector<std::string>{"0 open \"" + traced("C:\\\\imagenes\\ayu44_1.GGP") + "\""});
    }
}

// A piece that does not fit the screen where it is put is refused, naming
// its file.
TEST(PicturePiece, OffTheScreenItNamesItsFile) {
    TempDataDir dir;
    dir.write("imagenes/AYU44_1.ggp", blockFile(patternBlock(90, 60, 4)));
    // 551 + 90 = 641 and 421 + 60 = 481 pass the 640 by 480 screen by one pixel, and -1 starts one
    // pixel to the left of it.
    for (const auto& [x, y] : {std::pair{551.0, 0.0}, {0.0, 421.0}, {-1.0, 0.0}}) {
        Rig rig("wait 3600\n", dir.path());
        rig.machine.setGraphicsMode();
        rig.machine.mouseReset();
        try {
            showPicturePiece(rig.game, x, y, 90, 60, rig.game.s.dataDir + "imagenes\\ayu44_");
            ADD_FAILURE() << x << ", " << y << " shown";
        } catch (const BasicError& e) {
            EXPECT_EQ(e.text, kIllegalFunctionCall);
            EXPECT_EQ(e.file, rig.game.s.dataDir + "imagenes\\ayu44_1.GGP");
        }
    }
}

TEST(PicturePiece, AMissingOrOverlongFileDrawsNothing) {
    TempDataDir dir;
    ImageBlock overlong = patternBlock(640, 204, 2);
    // The block proper takes 65284 bytes; padded to 65535 it is one byte more than the buffer
    // holds.
    overlong.bytes.resize(65535, 0);
    dir.write("imagenes/big1.GGP", blockFile(overlong));
    for (const auto& [name, error] :
         {std::pair{"imagenes\\none", kFileNotFound}, {"imagenes\\big", kBlockTooLarge}}) {
        Rig rig("wait 3600\n", dir.path());
        rig.machine.setGraphicsMode();
        rig.machine.mouseReset();
        try {
            showPicturePiece(rig.game, 0, 0, 640, 204, rig.game.s.dataDir + name);
            ADD_FAILURE() << name << " shown";
        } catch (const BasicError& e) {
            EXPECT_EQ(e.text, error);
            EXPECT_EQ(e.file, rig.game.s.dataDir + name + "1.GGP");
        }
        EXPECT_EQ(rig.machine.screen().pixel(10, 10), 0);
        EXPECT_EQ(rig.machine.mouseLevel(), -1);
    }
}

}  // namespace
}  // namespace zk
