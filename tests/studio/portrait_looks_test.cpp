// The painter's looks: every one a staff file can set shows on the face,
// and the attributes win where they meet.
#include <gtest/gtest.h>

#include <functional>

#include "machine/screen.h"
#include "studio/palette.h"
#include "studio/portraits.h"
#include "studio/staff_file.h"

namespace zk::studio {
namespace {

// A layman with everything a look can dress: hair, glasses, moustache and
// beard, a serious face.
Character dressedMan() {
    // The default staff supplies what the lines below leave alone, such as the eyes. at(0) throws
    // on an empty staff rather than reading past its end.
    Character c = loadStaffFile(std::string(ZK_SOURCE_DIR) + "/data/plantilla.txt").at(0);
    c.isMan = true;
    c.hair = Hair::Chestnut;
    c.glasses = c.moustache = c.beard = true;
    c.funny = c.religious = false;
    // A fresh Looks drops whatever the default staff gave this person, so the tests compare
    // against known defaults. The hair style has to be set after the reset, or it would be lost.
    c.looks = Looks{};
    c.looks.hair = HairStyle::SidePart;
    return c;
}

std::vector<int> pixelsOf(const Character& c) {
    Screen screen;
    paintPortrait(screen, 0, 0, c, false);
    std::vector<int> pixels;
    // Rows go top to bottom and each row left to right, so one index means the same pixel in two
    // results: pixel (x, y) is at y * kPortraitWidth + x.
    for (int y = 0; y < kPortraitHeight; ++y)
        for (int x = 0; x < kPortraitWidth; ++x) pixels.push_back(screen.pixel(x, y));
    return pixels;
}

struct LookCase {
    const char* what;
    std::function<void(Looks&)> change;
};

class EveryLook : public testing::TestWithParam<LookCase> {};

TEST_P(EveryLook, ChangesTheFace) {
    Character changed = dressedMan();
    GetParam().change(changed.looks);
    // Both faces start from the same man, so a difference can come only from the look changed. A
    // case must therefore set a value other than the one dressedMan already has.
    EXPECT_NE(pixelsOf(changed), pixelsOf(dressedMan()));
}

// Each label also becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Looks, EveryLook,
    testing::Values(LookCase{"skin", [](Looks& l) { l.skin = Skin::Dark; }},
                    LookCase{"face", [](Looks& l) { l.face = FaceShape::Long; }},
                    LookCase{"hair", [](Looks& l) { l.hair = HairStyle::Curly; }},
                    LookCase{"parting", [](Looks& l) { l.partOnLeft = false; }},
                    LookCase{"clothes", [](Looks& l) { l.clothes = Clothes::Sweater; }},
                    LookCase{"colour", [](Looks& l) { l.clothColour = ClothColour::Green; }},
                    LookCase{"accent", [](Looks& l) { l.accentColour = ClothColour::Grey; }},
                    LookCase{"nose", [](Looks& l) { l.nose = Nose::Round; }},
                    LookCase{"brows", [](Looks& l) { l.brows = Brows::Arched; }},
                    LookCase{"lids", [](Looks& l) { l.lids = Lids::Heavy; }},
                    LookCase{"gaze", [](Looks& l) { l.gaze = Gaze::Left; }},
                    LookCase{"mouth", [](Looks& l) { l.mouth = Mouth::Small; }},
                    LookCase{"ears", [](Looks& l) { l.ears = Ears::Large; }},
                    LookCase{"frames", [](Looks& l) { l.frames = Frames::Square; }},
                    LookCase{"moustache", [](Looks& l) { l.moustache = MoustacheStyle::Walrus; }},
                    LookCase{"beard", [](Looks& l) { l.beard = BeardStyle::Short; }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PortraitLooks, DarkSkinIsTheLightOneAStepDown) {
    Character dark = dressedMan();
    dark.looks.skin = Skin::Dark;
    const std::vector<int> light = pixelsOf(dressedMan()), shaded = pixelsOf(dark);
    int skin = 0;
    for (std::size_t i = 0; i < light.size(); ++i) {
        // No pixel may keep the light skin colour, wherever it stands in the picture.
        EXPECT_NE(shaded[i], kSkin);
        if (light[i] == kSkin) {
            ++skin;
            EXPECT_EQ(shaded[i], kShade);
        }
        // What was already shade moves down too, to brown. Without this the shading would merge
        // with the darkened skin.
        if (light[i] == kShade) {
            EXPECT_EQ(shaded[i], kBrown);
        }
    }
    // The checks above sit inside conditions and would pass on a face with no skin at all, so a
    // fair amount of it is required.
    EXPECT_GT(skin, 500);
}

// The questions decide: a religious man wears a collar whatever his looks
// say, a layman never does.
TEST(PortraitLooks, ReligionDecidesOverTheClothes) {
    Character priest = dressedMan();
    priest.religious = true;
    Character collared = priest;
    collared.looks.clothes = Clothes::Priest;
    // The first priest still has the clothes of a default Looks, the second names the collar
    // outright, and both must come out the same.
    EXPECT_EQ(pixelsOf(priest), pixelsOf(collared));

    Character layman = dressedMan();
    layman.looks.clothes = Clothes::Brother;
    EXPECT_EQ(pixelsOf(layman), pixelsOf(dressedMan()));
}

}  // namespace
}  // namespace zk::studio
