// A person's photo as the portrait on the card: scaled, put into the game's
// colours, refused with the photo's name and line when it cannot be one,
// and shown by the game on the school's board.
#include "studio/photos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "hosts/support/render.h"
#include "machine/dos_files.h"
#include "state/buttons.h"
#include "studio/palette.h"
#include "studio/staff_file.h"
#include "studio/staff_fixture.h"
#include "support/command.h"
#include "support/layout.h"
#include "support/png_reader.h"
#include "support/rig.h"

namespace zk::studio {
namespace {

namespace fs = std::filesystem;

// Debian's scikit-image ships these with its sample images.
const fs::path kSamples = "/usr/lib/python3/dist-packages/skimage/data";
const fs::path kAstronaut = kSamples / "astronaut.png";  // 512x512, a head and shoulders
const fs::path kRocket = kSamples / "rocket.jpg";
// The astronaut's face framed as the drawn portraits are.
constexpr PhotoCrop kAstronautFace{97, 0, 255, 350};

std::array<int, 3> rgbOf(int index) {
    const Component3& c = kPalette[static_cast<std::size_t>(index)];
    // Six bits become eight by repeating the top two bits at the bottom, so the ends of the range
    // stay the ends: 0 gives 0, 63 gives 252 | 3 = 255, and 26 gives 104 | 1 = 105.
    const auto widen = [](int v) { return (v << 2) | (v >> 4); };
    return {widen(c.red), widen(c.green), widen(c.blue)};
}

std::vector<std::uint8_t> bytesOf(const fs::path& file) {
    const std::string text = zk::test::readText(file);
    return {text.begin(), text.end()};
}

void requireSamples() {
    // Missing samples count as a failure, not as a skipped test. GTEST_FAIL returns from the
    // function it stands in, which is why this one has to return void.
    if (!fs::exists(kAstronaut) || !fs::exists(kRocket))
        GTEST_FAIL() << "python3-skimage's sample images are missing: tools/setup-debian.sh test";
}

// ---- The picture ----

// A photo at twice the portrait's size, of six even regions; `colour`
// gives each region's colour, by portrait coordinates.
template <typename Colour>
RgbImage syntheticPhoto(Colour colour) {
    // At 134 by 184, each portrait pixel is a square of four equal photo pixels, since x / 2 and y
    // / 2 name the same colour for all four. Scaling down by half therefore needn't mix colours
    // except near the edge of a region.
    RgbImage photo{2 * kFaceWidth, 2 * kFaceHeight, {}};
    for (int y = 0; y < photo.height; ++y)
        for (int x = 0; x < photo.width; ++x)
            for (const int c : colour(x / 2, y / 2))
                photo.rgb.push_back(static_cast<std::uint8_t>(c));
    return photo;
}

struct Region {
    const char* what;
    int left, top, right, bottom;  // in the portrait
    std::array<int, 3> rgb;
};

TEST(Photos, RegionsLandInTheirPaletteColours) {
    // Exact palette colours stay themselves; a colour between two is
    // dithered from the colours near it and averages to it.
    const std::vector<Region> regions{
        {"navy", 0, 0, 32, 29, rgbOf(kNavy)},
        {"gold", 34, 0, 66, 29, rgbOf(kGold)},
        {"skin", 0, 30, 32, 59, rgbOf(kSkin)},
        {"a pale cheek", 34, 30, 66, 59, {232, 199, 179}},
        {"a mid grey", 0, 60, 32, 91, {120, 120, 120}},
        {"white", 34, 60, 66, 91, rgbOf(kWhite)},
    };
    const auto colour = [&](int x, int y) {
        // Column 33 lies within no region's bounds. The + 1 gives it to the region on its left, so
        // with rows 0 to 91 all shared out the six regions cover the portrait, and the fallback
        // after the loop isn't reached.
        for (const Region& r : regions)
            if (x >= r.left && x <= r.right + 1 && y >= r.top && y <= r.bottom) return r.rgb;
        return regions.back().rgb;
    };
    const std::vector<std::uint8_t> portrait =
        portraitFromPhoto(syntheticPhoto(colour), {0, 0, 2 * kFaceWidth, 2 * kFaceHeight});
    ASSERT_EQ(portrait.size(), static_cast<std::size_t>(kFaceWidth * kFaceHeight));
    EXPECT_EQ(std::count(portrait.begin(), portrait.end(), kBrightGreen), 0);
    constexpr int kMargin = 3;  // what the region beside lends across the edge
    for (const Region& r : regions) {
        SCOPED_TRACE(r.what);
        std::map<int, int> used;
        std::array<double, 3> sum{};
        int count = 0;
        // The margin leaves out the pixels where two regions meet. Navy, with x from 0 to 32 and y
        // from 0 to 29, is checked at x from 3 to 29 and y from 3 to 26: 27 * 24 = 648 pixels.
        for (int y = r.top + kMargin; y <= r.bottom - kMargin; ++y)
            for (int x = r.left + kMargin; x <= r.right - kMargin; ++x) {
                const int index = portrait[static_cast<std::size_t>(y * kFaceWidth + x)];
                ++used[index];
                const std::array<int, 3> shown = rgbOf(index);
                for (std::size_t c = 0; c < 3; ++c) {
                    sum[c] += shown[c];
                    // No speck of a far colour.
                    EXPECT_LT(std::abs(shown[c] - r.rgb[c]), 90) << "colour " << index;
                }
                ++count;
            }
        // Dithering is judged by the mean of each channel: a single pixel may be up to 89 away,
        // but together they must come within 12 of the region's colour.
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(sum[c] / count, r.rgb[c], 12) << c;
        // Whether a region has a palette colour is told by its name, so a region renamed in the
        // table has to be renamed here too. A palette colour must come out as one index; the other
        // two regions must use at least two.
        const bool inPalette =
            std::string(r.what) != "a pale cheek" && std::string(r.what) != "a mid grey";
        if (inPalette)
            EXPECT_EQ(used.size(), 1u);
        else
            EXPECT_GE(used.size(), 2u) << "not dithered";
    }
}

TEST(Photos, TheDefaultCropIsTheLargestOfThePortraitsProportionsAtTheCentre) {
    // The tighter side decides. For 512x512 the full height allows a width of 512 * 67 / 92 = 372,
    // set (512 - 372) / 2 = 70 from the left; for 300x1000 the full width allows a height of 300 *
    // 92 / 67 = 411, starting at (1000 - 411) / 2 = 294. Fractions are dropped.
    const struct {
        int width, height;
        PhotoCrop crop;
    } cases[] = {
        {512, 512, {70, 0, 372, 512}},
        {67, 92, {0, 0, 67, 92}},
        {1000, 200, {427, 0, 145, 200}},
        {300, 1000, {0, 294, 300, 411}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(centredCrop(c.width, c.height), c.crop) << c.width << "x" << c.height;
}

// A JPEG with an Exif block saying how the camera held it.
std::vector<std::uint8_t> withOrientation(std::vector<std::uint8_t> jpeg,
                                          std::uint8_t orientation) {
    // The length counts itself and what follows but not the marker: 2 + 6 for the Exif name + 8
    // for the TIFF header + 2 for the count + 12 for the entry + 4 for the end = 34, in a block of
    // 36 bytes. A field added here must change it.
    const std::vector<std::uint8_t> exif{
        0xFF, 0xE1, 0,  34, 'E', 'x', 'i', 'f', 0,           0,  // APP1, its length
        'I',  'I',  42, 0,  8,   0,   0,   0,                    // little-endian TIFF, IFD at 8
        1,    0,                                                 // one entry
        0x12, 0x01, 3,  0,  1,   0,   0,   0,   orientation, 0, 0, 0,  // orientation, a short
        0,    0,    0,  0};                                            // no next IFD
    // A JPEG opens with a two-byte start marker that must stay first, so the block goes in right
    // behind it.
    jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
    return jpeg;
}

TEST(Photos, AJpegIsReadUprightAsTheCameraHeldIt) {
    requireSamples();
    const std::vector<std::uint8_t> jpeg = bytesOf(kRocket);
    const RgbImage stored = decodePhoto(jpeg);
    ASSERT_GT(stored.width, kFaceWidth);
    const auto pixel = [](const RgbImage& image, int x, int y) {
        const auto at = image.rgb.begin() + 3L * (static_cast<long>(y) * image.width + x);
        return std::vector<std::uint8_t>(at, at + 3);
    };
    const int w = stored.width, h = stored.height;
    const struct {
        std::uint8_t orientation;
        int width, height;
        // Maps a point of the upright picture to where it lay in the stored one. For orientation 6
        // the sides swap and (0, 0) comes from (0, h - 1), the stored bottom left corner; for 8 it
        // comes from (w - 1, 0), the top right.
        std::function<std::pair<int, int>(int, int)> from;  // where (x, y) was stored
    } cases[] = {
        {1, w, h, [](int x, int y) { return std::pair(x, y); }},
        {3, w, h, [&](int x, int y) { return std::pair(w - 1 - x, h - 1 - y); }},
        {6, h, w, [&](int x, int y) { return std::pair(y, h - 1 - x); }},
        {8, h, w, [&](int x, int y) { return std::pair(w - 1 - y, x); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.orientation));
        const RgbImage seen = decodePhoto(withOrientation(jpeg, c.orientation));
        ASSERT_EQ(seen.width, c.width);
        ASSERT_EQ(seen.height, c.height);
        for (const auto& [x, y] :
             {std::pair(0, 0), std::pair(c.width - 1, 0), std::pair(5, c.height - 3),
              std::pair(c.width / 3, c.height / 2)}) {
            const auto [sx, sy] = c.from(x, y);
            EXPECT_EQ(pixel(seen, x, y), pixel(stored, sx, sy)) << x << "," << y;
        }
    }
}

// ---- The staff file's photos ----

// Person 4 (Profe E, line 66) with these lines after the name; the photos lie
// in `dir`.
std::vector<std::string> staffWithPhoto(const std::vector<std::string>& photoLines) {
    std::vector<std::string> lines = test::staffLines();
    lines.insert(lines.begin() + 66, photoLines.begin(), photoLines.end());
    return lines;
}

void writePicture(const fs::path& file, int width, int height) {
    writePng(file, width, height,
             std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0xFF808080u));
}

TEST(Photos, APhotoThatCannotBeAPortraitIsRefusedWithItsNameAndLine) {
    requireSamples();
    const zk::test::TempDataDir dir;
    dir.write("nota.png", "hola, no soy una foto");
    // The first 300 bytes keep the PNG signature, so this file is taken for an image and refused
    // as damaged, where nota.png isn't taken for one at all.
    dir.write("cortada.png", zk::test::readText(kAstronaut).substr(0, 300));
    writePicture(dir.path() / "pequeña.png", 40, 50);
    fs::create_directory(dir.path() / "fotos");
    fs::copy_file(kAstronaut, dir.path() / "astronauta.png");
    // The line expected is that of the setting refused. A crop from 400 that is 255 wide ends at
    // 655, past the photo's 512, and is reported on its own line, 68; in the last case the crop
    // comes before the photo and is reported on 67.
    const struct {
        std::vector<std::string> lines;
        int line;
        std::string message;
    } cases[] = {
        {{"foto = nada.jpg"},
         67,
         "no puedo leer la foto «nada.jpg»: no existe ese fichero o directorio"},
        {{"foto = fotos"}, 67, "no puedo leer la foto «fotos»: es un directorio"},
        {{"foto = nota.png"}, 67, "no puedo leer la foto «nota.png»: no es una imagen JPEG ni PNG"},
        {{"foto = cortada.png"}, 67, "no puedo leer la foto «cortada.png»: la imagen está dañada"},
        {{"foto = pequeña.png"},
         67,
         "la foto «pequeña.png» mide 40×50 píxeles y un retrato necesita al menos 67×92"},
        {{"foto = astronauta.png", "encuadre = 400, 0, 255, 350"},
         68,
         "el encuadre se sale de la foto «astronauta.png», que mide 512×512 píxeles"},
        {{"encuadre = 0, 0, 50, 69", "foto = astronauta.png"},
         67,
         "el encuadre mide 50×69 píxeles y un retrato necesita al menos 67×92"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        dir.write("plantilla.txt", test::staffText(staffWithPhoto(c.lines)));
        try {
            loadStaffFile(dir.path() / "plantilla.txt");
            ADD_FAILURE() << "accepted";
        } catch (const StaffFileError& error) {
            EXPECT_EQ(error.line(), c.line) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// ---- Through the studio and the game ----

class PhotoStaff : public testing::Test {
protected:
    // The staff with Profe A's photo, made into out/ (and, without the
    // photo, into drawn/).
    void SetUp() override {
        requireSamples();
        fs::create_directory(scratch.path() / "fotos");
        fs::copy_file(kAstronaut, scratch.path() / "fotos/astronauta.png");
        std::vector<std::string> lines = test::staffLines();
        scratch.write("dibujada.txt", test::staffText(lines));
        // The staff without the photo has to be written before these two lines go in. Their crop
        // repeats kAstronautFace, from which the tests work out the expected portrait, so the two
        // must change together.
        lines.insert(lines.begin() + 2,
                     {"foto = fotos/astronauta.png", "encuadre = 97, 0, 255, 350"});
        scratch.write("plantilla.txt", test::staffText(lines));
        for (const auto& [staff, out] :
             {std::pair("plantilla.txt", "out"), std::pair("dibujada.txt", "drawn")}) {
            // The staff and output names are relative, so the command runs from the scratch
            // directory. 2>&1 brings the errors into run.out, which the assertion prints when the
            // studio fails.
            const zk::test::CommandRun run =
                zk::test::runCommand("cd '" + scratch.path().string() + "' && '" + ZK_STUDIO_EXE +
                                     "' --staff " + staff + " --out " + out + " 2>&1");
            ASSERT_EQ(run.status, 0) << run.out;
        }
    }

    ImageBlock block(const std::string& dir, const std::string& file) const {
        const DataDirectory data(scratch.path() / dir);
        const std::string name = "IMAGENES\\" + file;
        return blockFromFile(name, data.readAll(name), 65534);
    }

    zk::test::TempDataDir scratch;
};

TEST_F(PhotoStaff, ThePortraitIsThePhotoAndNothingElseChanges) {
    const std::vector<std::uint8_t> expected =
        portraitFromPhoto(decodePhoto(bytesOf(kAstronaut)), kAstronautFace);
    const ImageBlock portrait = block("out", "pro1_1.GGP");
    ASSERT_EQ(portrait.width(), kFaceWidth);
    ASSERT_EQ(portrait.height(), kFaceHeight);
    for (int y = 0; y < kFaceHeight; ++y)
        for (int x = 0; x < kFaceWidth; ++x)
            ASSERT_EQ(portrait.pixel(x, y), expected[static_cast<std::size_t>(y * kFaceWidth + x)])
                << x << "," << y;
    // The board and the singing strip differ from the drawn staff's only
    // inside the portrait: the same card frame round it, the same card back.
    const Point face = portraitOrigin(1);
    for (const char* file : {"Velmar1.GGP", "cant1.GGP"}) {
        // Block pixels count from the block's corner, the portrait's place from the screen's. The
        // strip is moved by its own corner; Velmar1 is the top strip of the screen, so the
        // screen's corner serves for it.
        const Rect place = std::string(file) == "cant1.GGP" ? kSingingStrips[0] : kScreen;
        const ImageBlock photo = block("out", file), drawn = block("drawn", file);
        int inside = 0;
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x) {
                const bool inPortrait = rectAt(face.x, face.y, kFaceWidth, kFaceHeight)
                                            .contains(place.x1 + x, place.y1 + y);
                if (photo.pixel(x, y) == drawn.pixel(x, y)) continue;
                ASSERT_TRUE(inPortrait) << file << " differs at " << x << "," << y;
                ++inside;
            }
        // Two equal pictures would pass the loop above, so over 1000 pixels must differ, of the
        // portrait's 67 * 92 = 6164.
        EXPECT_GT(inside, 1000) << file;
    }
    for (const char* same : {"GENTE.DAT", "bocatas.dat", "trama.ggp", "IMAGENES/pro2_1.GGP"})
        EXPECT_EQ(zk::test::readText(scratch.path() / "out" / same),
                  zk::test::readText(scratch.path() / "drawn" / same))
            << same;
}

// A headless round on the school's board: the game shows the photo's
// portrait where the person stands, and in the viewer with the name.
TEST_F(PhotoStaff, TheGameShowsThePhotoOnTheBoardAndInTheViewer) {
    const fs::path data = scratch.path() / "out";
    const zk::test::Layout layout(data);
    using zk::test::click;
    // The first clicks wait for the game's own prompts. The board is captured before portrait 1 is
    // chosen, and the viewer after its button and then the portrait have been clicked.
    const std::string script =
        "until \"BIENVENIDOS A ¿ZURBALIKONDERA? 1.0\" 10\nwait 10\n" +
        click(layout.startOption(40)) + click(layout.startOption(44)) +
        "until \"...ELIGE TU PERSONAJE...\" 30\nscreenshot board.png\n" +
        click(zk::test::Layout::portrait(1)) + "until \"...TE TOCA A TI...\" 10\n" +
        click(layout.button(kViewerButton)) + "wait 1\n" + click(zk::test::Layout::portrait(1)) +
        "wait 1\nscreenshot viewer.png\n";
    const zk::test::ProgramRun run =
        zk::test::playProgram(script, scratch.path() / "run", "--data '" + data.string() + "'");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The viewer names the person it shows.
    EXPECT_NE(run.trace.find("print 2 23 14 \"Profe A\""), std::string::npos) << run.trace;
    const std::vector<std::uint8_t> expected =
        portraitFromPhoto(decodePhoto(bytesOf(kAstronaut)), kAstronautFace);
    const auto showsPortrait = [&](const zk::test::RgbPicture& shot, Point at) {
        for (int y = 0; y < kFaceHeight; ++y)
            for (int x = 0; x < kFaceWidth; ++x) {
                // The portrait holds palette indices and the screenshot RGB bytes, so each index
                // is widened to eight bits a channel first; one differing channel anywhere in the
                // 6164 pixels is a mismatch.
                const std::array<int, 3> want =
                    rgbOf(expected[static_cast<std::size_t>(y * kFaceWidth + x)]);
                const std::size_t p =
                    3 * static_cast<std::size_t>((at.y + y) * shot.width + at.x + x);
                for (std::size_t c = 0; c < 3; ++c)
                    if (shot.rgb[p + c] != want[c]) return false;
            }
        return true;
    };
    EXPECT_TRUE(
        showsPortrait(zk::test::readPng(scratch.path() / "run/board.png"), portraitOrigin(1)));
    EXPECT_TRUE(
        showsPortrait(zk::test::readPng(scratch.path() / "run/viewer.png"), kCardSlotPortrait));
}

}  // namespace
}  // namespace zk::studio
