/*
 * Paints characters from the staff file and reads their attributes back from the pixels. `cast`
 * loads the file once, `Portrait` paints a character on a screen of its own and counts colours,
 * and `faceRegions` says in which boxes to count. `expectFollowsAttributes` judges one face by
 * fixed thresholds, for the characters as they are and with the alterations from `changes`. The
 * cue test at the end compares faces with each other instead: the lowest measure among those who
 * have an attribute must beat the highest among those who have not.
 */
#include "studio/portraits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "studio/characters.h"
#include "studio/palette.h"
#include "studio/staff_file.h"

namespace zk::studio {
namespace {

// The colour each word of the staff file's `pelo` and `ojos` is painted in:
// its index in the palette, and what that palette entry must look like for a
// player to read the word off the face.
struct Shade {
    // Used only to name the colour when a check fails.
    const char* word;
    int index;
    bool (*looks)(const Component3&);
};

bool looksBlack(const Component3& c) {
    return c.red <= 8 && c.green <= 8 && c.blue <= 8;
}
bool looksBrown(const Component3& c) {
    return c.red > c.green && c.green > c.blue && c.red <= 50;
}

// Bald has no entry, which is how `hairColourOf` comes to return -1 for it. The indices are all
// different, so `countHairColours` counts no pixel twice.
const std::pair<Hair, Shade> kHairShades[] = {
    {Hair::Black, {"negro", 0, looksBlack}},
    {Hair::Chestnut, {"castaño", 1, looksBrown}},
    {Hair::Blond,
     {"rubio", 11,
      [](const Component3& c) { return c.red >= 48 && c.green >= 40 && c.blue <= 24; }}},
    {Hair::Grey,
     {"canoso", 7,
      [](const Component3& c) {
          // Equal components make a neutral grey; the limits keep it apart from black below and
          // white above.
          return c.red == c.green && c.green == c.blue && c.red >= 24 && c.red <= 52;
      }}},
};

const std::pair<Eyes, Shade> kEyeShades[] = {
    {Eyes::Black, {"negros", 0, looksBlack}},
    {Eyes::Brown, {"marrones", 1, looksBrown}},
    {Eyes::Blue,
     {"azules", 5, [](const Component3& c) { return c.blue >= 48 && c.blue >= c.red + 24; }}},
};

const std::vector<Character>& cast() {
    // Loaded on the first call and shared by all the tests after that, so a test that wants to
    // alter a character takes a copy.
    static const std::vector<Character> characters =
        loadStaffFile(std::string(ZK_SOURCE_DIR) + "/data/plantilla.txt");
    return characters;
}

// -1 for a bald head.
int hairColourOf(Hair hair) {
    for (const auto& [which, shade] : kHairShades)
        if (which == hair) return shade.index;
    return -1;
}

// A bald man's moustache and beard are black.
int facialHairOf(const Character& c) {
    return c.hair == Hair::Bald ? hairColourOf(Hair::Black) : hairColourOf(c.hair);
}

int irisOf(Eyes eyes) {
    for (const auto& [which, shade] : kEyeShades)
        if (which == eyes) return shade.index;
    return -1;
}

// Ties the index tables to the real palette. The other tests only compare indices, so they would
// still pass if an entry were recoloured and the face no longer matched its word.
TEST(Portraits, HairAndEyeColoursLookLikeTheirWords) {
    std::vector<Shade> shades;
    for (const auto& [hair, shade] : kHairShades) shades.push_back(shade);
    for (const auto& [eyes, shade] : kEyeShades) shades.push_back(shade);
    for (const Shade& shade : shades)
        EXPECT_TRUE(shade.looks(kPalette[static_cast<std::size_t>(shade.index)])) << shade.word;
}

// One portrait, painted at the top-left of a screen of its own.
class Portrait {
public:
    explicit Portrait(const Character& character, bool singing = false) {
        paintPortrait(screen_, 0, 0, character, singing);
    }

    int at(int x, int y) const { return screen_.pixel(x, y); }

    // Both edges of a box are inclusive, so {2, 2, 4, 4} covers 9 pixels, and a box whose right is
    // less than its left counts 0.
    int count(const Box& box, int colour) const {
        int n = 0;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x) n += at(x, y) == colour ? 1 : 0;
        return n;
    }

    int countHairColours(const Box& box) const {
        int n = 0;
        for (const auto& [hair, shade] : kHairShades) n += count(box, shade.index);
        return n;
    }

    // Tries every position at which the whole block still fits in the box. With columns 10 to 14
    // and a width of 3, the block starts at 10, 11 and 12.
    bool hasBlock(const Box& box, int colour, int width, int height) const {
        for (int y = box.top; y + height - 1 <= box.bottom; ++y)
            for (int x = box.left; x + width - 1 <= box.right; ++x)
                if (count({x, y, x + width - 1, y + height - 1}, colour) == width * height)
                    return true;
        return false;
    }

    int topRow() const {
        // The top-left pixel stands for the background, so the figure must leave that corner free.
        // With nothing painted over the background the result is the full height.
        const int background = at(0, 0);
        for (int y = 0; y < kPortraitHeight; ++y)
            for (int x = 0; x < kPortraitWidth; ++x)
                if (at(x, y) != background) return y;
        return kPortraitHeight;
    }

    int widthOfRow(int y) const {
        const int background = at(0, 0);
        int n = 0;
        // Counts every pixel that is not background, wherever it lies in the row, so a gap in the
        // figure makes the row narrower but does not end the count.
        for (int x = 0; x < kPortraitWidth; ++x) n += at(x, y) != background ? 1 : 0;
        return n;
    }

    // The run of skin through the middle of a row, creases included: cheek
    // to cheek.
    int skinAcross(int y) const {
        const auto skin = [&](int x) {
            return at(x, y) == kSkin || at(x, y) == kShade || at(x, y) == kBrown;
        };
        // Starts in the middle and widens one neighbour at a time until the colour is no longer
        // skin or the card ends. The middle pixel itself is not tested, so the result is at least
        // 1.
        int left = kPortraitWidth / 2, right = left;
        while (left > 0 && skin(left - 1)) --left;
        while (right < kPortraitWidth - 1 && skin(right + 1)) ++right;
        return right - left + 1;
    }

    // Counts the pixels that differ, passing over those inside the box `outside`. The default box
    // lies at -1, where there are no pixels, so nothing is passed over.
    int differences(const Portrait& other, const Box& outside = {-1, -1, -1, -1}) const {
        int n = 0;
        for (int y = 0; y < kPortraitHeight; ++y)
            for (int x = 0; x < kPortraitWidth; ++x) {
                const bool skipped = x >= outside.left && x <= outside.right && y >= outside.top &&
                                     y <= outside.bottom;
                n += !skipped && at(x, y) != other.at(x, y) ? 1 : 0;
            }
        return n;
    }

private:
    Screen screen_;
};

int area(const Box& box) {
    // The edges are inclusive, hence the + 1: columns 2 to 6 are 5 wide.
    return (box.right - box.left + 1) * (box.bottom - box.top + 1);
}

// The checks every portrait must pass against its character.
void expectFollowsAttributes(const Character& c) {
    const Portrait portrait(c);
    // The boxes are asked for with the same character that was painted, so they belong to this
    // face and not to a standard one.
    const FaceRegions regions = faceRegions(c);

    const Box& fringe = regions.fringe;
    if (c.hair == Hair::Bald) {
        EXPECT_EQ(portrait.countHairColours(fringe), 0) << "a bald head shows hair";
        // Hair colours being absent is not enough, since a hat or a veil would pass too; more than
        // half of the fringe must be bare skin.
        EXPECT_GT(portrait.count(fringe, kSkin), area(fringe) / 2) << "a bald head shows no scalp";
    } else {
        const int own = portrait.count(fringe, hairColourOf(c.hair));
        EXPECT_GE(own, area(fringe) * 2 / 3) << "too little hair of its colour";
        // The total over all the hair colours equals the count of his own only if the others come
        // to 0.
        EXPECT_EQ(portrait.countHairColours(fringe), own) << "hair of another colour";
    }
    // Only a religious woman with hair has this band, and it must be white in every pixel, so that
    // the fringe does not run into the veil.
    if (c.religious && !c.isMan && c.hair != Hair::Bald) {
        EXPECT_EQ(portrait.count(regions.veilBand, kWhite), area(regions.veilBand))
            << "no white band between veil and fringe";
    }

    for (const Box& eye : regions.eyes) {
        const int iris = irisOf(c.eyes);
        EXPECT_TRUE(portrait.hasBlock(eye, iris, 3, 3)) << "no 3x3 iris under the glint";
        EXPECT_GE(portrait.count(eye, kWhite), 8) << "no whites round the iris";
        // The corners may hold lashes; between them only the eye's own colour.
        const Box middle{eye.left + 1, eye.top, eye.right - 1, eye.bottom};
        for (Eyes other : {Eyes::Black, Eyes::Brown, Eyes::Blue}) {
            // Brown and blue eyes must therefore have no black between the corners, not even a
            // pupil.
            if (irisOf(other) != iris) {
                EXPECT_EQ(portrait.count(middle, irisOf(other)), 0);
            }
        }
    }

    // The frames: black in the eye band, beside and between the eyes and
    // their lids.
    int frame = portrait.count(regions.glasses, kBlack);
    // Black irises, lashes and lids would pass for frames, so each eye's box is taken out of the
    // total, grown by a column on both sides and a row on top. What is left is 0 on a face without
    // glasses.
    for (const Box& eye : regions.eyes)
        frame -= portrait.count({eye.left - 1, eye.top - 1, eye.right + 1, eye.bottom}, kBlack);
    if (c.glasses)
        EXPECT_GE(frame, 40) << "no frames";
    else
        EXPECT_EQ(frame, 0) << "frames without glasses";

    const int facialHair = facialHairOf(c);
    // The moustache and the beard follow one rule: if grown, two thirds of the box is in the
    // facial hair colour; if not, the box holds no hair colour at all, his own or another.
    for (const auto& [box, grown, what] : {std::tuple{regions.moustache, c.moustache, "moustache"},
                                           std::tuple{regions.chin, c.beard, "beard"}}) {
        if (grown)
            EXPECT_GE(portrait.count(box, facialHair), area(box) * 2 / 3) << what;
        else
            EXPECT_EQ(portrait.countHairColours(box), 0) << "a " << what << " not in the data";
    }

    // The chin box says nothing about how far up the beard goes, so a beard worn alone is also
    // checked on the upper lip.
    if (c.beard && !c.moustache) {
        EXPECT_EQ(portrait.countHairColours(regions.upperLip), 0) << "a beard over the lip";
    }

    const Portrait singing(c, true);
    const Box& mouth = regions.mouth;
    // The mouth must fit in `kSingingBox` on all four sides. Both are compared as they stand,
    // since the portrait is painted at (0, 0).
    EXPECT_GE(mouth.left, kSingingBox.left);
    EXPECT_GE(mouth.top, kSingingBox.top);
    EXPECT_LE(mouth.right, kSingingBox.right);
    EXPECT_LE(mouth.bottom, kSingingBox.bottom);
    EXPECT_EQ(portrait.differences(singing, mouth), 0) << "singing changed more than the mouth";
    // No pixel differs outside the mouth, by the check above, so these 20 or more all lie within
    // it.
    EXPECT_GE(portrait.differences(singing), 20) << "the mouth does not open";
    EXPECT_GE(singing.count(mouth, kBlack), 6) << "no open mouth";
}

TEST(Portraits, FollowTheCharacterTable) {
    // An assertion that ends the test, because the loop indexes the cast by number and
    // `operator[]` does not check the range.
    ASSERT_EQ(cast().size(), static_cast<std::size_t>(kCharacterCount));
    for (int number = 1; number <= kCharacterCount; ++number) {
        SCOPED_TRACE("character " + std::to_string(number));
        expectFollowsAttributes(cast()[static_cast<std::size_t>(number - 1)]);
    }
}

// The same checks on every character with one visible attribute changed,
// so that no face passes by the luck of its own look.
using Change = std::pair<std::string, std::function<void(Character&)>>;

// One visible attribute changed at a time.
const std::vector<Change>& changes() {
    // Each entry alters the character it is given, so callers pass a copy. The hair entries add 1
    // and 3 and wrap at 5: value 4 becomes 0 and 2. The eye entries add 1 and 2 and wrap at 3,
    // which reaches both of the other colours. The remainders must follow the size of the enums,
    // or a newly added value would never come up. Funny and veteran are flipped together, in a
    // single entry.
    static const std::vector<Change> list{
        {"sex", [](Character& c) { c.isMan = !c.isMan; }},
        {"glasses", [](Character& c) { c.glasses = !c.glasses; }},
        {"moustache", [](Character& c) { c.moustache = !c.moustache; }},
        {"beard", [](Character& c) { c.beard = !c.beard; }},
        {"fat", [](Character& c) { c.fat = !c.fat; }},
        {"very short", [](Character& c) { c.veryShort = !c.veryShort; }},
        {"religious", [](Character& c) { c.religious = !c.religious; }},
        {"funny and veteran", [](Character& c) { c.funny = !c.funny, c.veteran = !c.veteran; }},
        {"next hair",
         [](Character& c) { c.hair = static_cast<Hair>((static_cast<int>(c.hair) + 1) % 5); }},
        {"hair after",
         [](Character& c) { c.hair = static_cast<Hair>((static_cast<int>(c.hair) + 3) % 5); }},
        {"next eyes",
         [](Character& c) { c.eyes = static_cast<Eyes>((static_cast<int>(c.eyes) + 1) % 3); }},
        {"eyes after",
         [](Character& c) { c.eyes = static_cast<Eyes>((static_cast<int>(c.eyes) + 2) % 3); }},
    };
    return list;
}

TEST(Portraits, FollowEveryChangeOfAnAttribute) {
    for (int number = 1; number <= kCharacterCount; ++number)
        for (const auto& [what, change] : changes()) {
            SCOPED_TRACE("character " + std::to_string(number) + " with " + what + " changed");
            // A copy, so that one change does not carry over into the next or into the shared
            // cast.
            Character c = cast()[static_cast<std::size_t>(number - 1)];
            change(c);
            expectFollowsAttributes(c);
        }
}

TEST(Portraits, FatFacesAndBodiesAreWider) {
    for (int number = 1; number <= kCharacterCount; ++number) {
        SCOPED_TRACE("character " + std::to_string(number));
        // Two copies of one character that differ in nothing but `fat`, so any difference in width
        // comes from that attribute alone.
        Character thin = cast()[static_cast<std::size_t>(number - 1)], fat = thin;
        thin.fat = false, fat.fat = true;
        const Portrait a(thin), b(fat);
        const int cheeks = faceRegions(thin).cheekRow;
        // The widths below are measured in one row for both faces, which is fair only if the
        // cheeks are at the same height.
        ASSERT_EQ(cheeks, faceRegions(fat).cheekRow);
        EXPECT_GE(b.skinAcross(cheeks), a.skinAcross(cheeks) + 6);
        // The bottom row crosses the body, so this covers the build as the check above covers the
        // face.
        EXPECT_GE(b.widthOfRow(kPortraitHeight - 1), a.widthOfRow(kPortraitHeight - 1) + 6);
    }
}

TEST(Portraits, VeryShortFiguresStandLower) {
    // Rows count downwards, so the highest head has the smallest row. Both start at the far end of
    // their range, so that the first portrait of each kind replaces them.
    int lowestTall = 0, highestShort = kPortraitHeight;
    for (int number = 1; number <= kCharacterCount; ++number) {
        SCOPED_TRACE("character " + std::to_string(number));
        Character tall = cast()[static_cast<std::size_t>(number - 1)], small = tall;
        tall.veryShort = false, small.veryShort = true;
        const Portrait a(tall), b(small);
        EXPECT_GE(b.topRow(), a.topRow() + 10);
        // The record's own height decides which of the two portraits stands on the real board.
        // Both choices are lvalues of one type, so `real` refers to `a` or `b` itself, with no
        // copy made, and the addresses can be compared.
        const Portrait& real = cast()[static_cast<std::size_t>(number - 1)].veryShort ? b : a;
        if (&real == &b)
            highestShort = std::min(highestShort, b.topRow());
        else
            lowestTall = std::max(lowestTall, a.topRow());
    }
    // On the board every very short head is below every other.
    EXPECT_GT(highestShort, lowestTall);
}

TEST(Portraits, NoTwoFacesAlike) {
    // All the portraits are painted first, then each pair is compared once, as j starts after i.
    std::vector<Portrait> board;
    for (int number = 1; number <= kCharacterCount; ++number)
        board.emplace_back(cast()[static_cast<std::size_t>(number - 1)]);
    // No pair can differ in more pixels than a portrait has, so this is a safe start for a
    // minimum.
    int fewest = kPortraitWidth * kPortraitHeight;
    std::string closest;
    for (std::size_t i = 0; i < board.size(); ++i)
        for (std::size_t j = i + 1; j < board.size(); ++j) {
            const int n = board[i].differences(board[j]);
            EXPECT_GE(n, 400) << "portraits " << i + 1 << " and " << j + 1;
            if (n < fewest)
                fewest = n, closest = std::to_string(i + 1) + " and " + std::to_string(j + 1);
        }
    // Printed on success too, so that whoever alters a face can see how much room is left above
    // the 400.
    std::cout << "the closest portraits, " << closest << ", differ in " << fewest << " pixels\n";
}

TEST(Portraits, StayOnTheirCard) {
    Screen screen;
    // This colour marks the untouched screen. The counts below also require the portrait to fill
    // its whole card and never to use the colour itself.
    screen.fillBox(0, 0, kScreenWidth - 1, kScreenHeight - 1, kDarkEdge);
    // Away from the origin, so that paint straying to the left or upwards would land on the screen
    // and be counted.
    const int x = 101, y = 170;
    paintPortrait(screen, x, y, cast()[4], true);
    int outside = 0, inside = 0;
    for (int py = 0; py < kScreenHeight; ++py)
        for (int px = 0; px < kScreenWidth; ++px) {
            const bool onCard =
                px >= x && px < x + kPortraitWidth && py >= y && py < y + kPortraitHeight;
            (onCard ? inside : outside) += screen.pixel(px, py) != kDarkEdge ? 1 : 0;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, kPortraitWidth * kPortraitHeight);
    // At the screen's edge it is clipped, not wrapped round to the next row.
    paintPortrait(screen, kScreenWidth - 30, kScreenHeight - 40, cast()[0], false);
    // Paint that wrapped round would begin in column 0, which the first portrait, starting at
    // column 101, left alone.
    for (int py = 0; py < kScreenHeight; ++py) EXPECT_EQ(screen.pixel(0, py), kDarkEdge);
}

// The lightness of a palette colour, 0 (black) to 6300 (white).
int lightness(int colour) {
    const Component3& c = kPalette[static_cast<std::size_t>(colour)];
    // The weights add up to 100, so a white of 63, 63, 63 gives 6300. `colour` must be a valid
    // palette index, as it is not checked here.
    return 30 * c.red + 59 * c.green + 11 * c.blue;
}

// The mean over both irises (their glints left out) of a measure of colour.
int irisMean(const Portrait& p, const FaceRegions& r, const std::function<int(int)>& of) {
    int sum = 0, n = 0;
    // The glint is the top-left pixel of each iris, so a 3 x 3 iris adds 8 pixels to the mean. The
    // boxes must hold more than their glints, or n would be 0 in the division.
    for (const Box& iris : r.irises)
        for (int y = iris.top; y <= iris.bottom; ++y)
            for (int x = iris.left; x <= iris.right; ++x)
                if (x != iris.left || y != iris.top) sum += of(p.at(x, y)), ++n;
    return sum / n;
}

int blueOverRed(int colour) {
    const Component3& c = kPalette[static_cast<std::size_t>(colour)];
    // Above 0 for blue, below 0 for brown and near 0 for neutral colours.
    return c.blue - c.red;
}

// How one attribute shows on a face: a measure of the painted portrait
// that is higher, by at least `margin`, on everyone who has the attribute
// than on everyone who has not.
struct Cue {
    std::string attribute;
    // Says who should show the cue, from the character's data alone; `measure` then has to agree
    // from the paint.
    std::function<bool(const Character&)> has;
    std::function<int(const Portrait&, const Character&, const FaceRegions&)> measure;
    int margin;
};

std::vector<Cue> cues() {
    std::vector<Cue> list{
        {"black eyes (minus the irises' lightness)",
         [](const Character& c) { return c.eyes == Eyes::Black; },
         [](const Portrait& p, const Character&, const FaceRegions& r) {
             // Black is the darkest, and a cue must be higher on those who have it, hence the
             // minus. Irises with a mean of 0 score 0 and irises with a mean of 3000 score -3000,
             // a margin of 3000 against the 2500 required.
             return -irisMean(p, r, lightness);
         },
         2500},
        {"brown eyes (irises' red over blue)",
         [](const Character& c) { return c.eyes == Eyes::Brown; },
         [](const Portrait& p, const Character&, const FaceRegions& r) {
             // The same measure as for blue with its sign turned, so that red over blue comes out
             // highest. Blue 10 and red 40 score 30.
             return -irisMean(p, r, blueOverRed);
         },
         20},
        {"blue eyes (irises' blue over red)",
         [](const Character& c) { return c.eyes == Eyes::Blue; },
         [](const Portrait& p, const Character&, const FaceRegions& r) {
             return irisMean(p, r, blueOverRed);
         },
         20},
        {"bald (scalp pixels under the hairline)",
         [](const Character& c) { return c.hair == Hair::Bald; },
         [](const Portrait& p, const Character&, const FaceRegions& r) {
             // Shade counts as scalp as well, since a bald head may be shaded under the hairline.
             return p.count(r.fringe, kSkin) + p.count(r.fringe, kShade);
         },
         area(faceRegions(cast()[0]).fringe) / 2},
        {"glasses (frame pixels in the eye band)", [](const Character& c) { return c.glasses; },
         [](const Portrait& p, const Character&, const FaceRegions& r) {
             // Frames are counted as in `expectFollowsAttributes`: black in the eye band, less the
             // black of the eyes and their lids.
             int frame = p.count(r.glasses, kBlack);
             for (const Box& eye : r.eyes)
                 frame -= p.count({eye.left - 1, eye.top - 1, eye.right + 1, eye.bottom}, kBlack);
             return frame;
         },
         40},
        {"moustache (hair pixels on the upper lip)", [](const Character& c) { return c.moustache; },
         [](const Portrait& p, const Character& c, const FaceRegions& r) {
             // The colour comes from the character, so a blond moustache and a black one score
             // alike and a bald man's is looked for in black.
             return p.count(r.moustache, facialHairOf(c));
         },
         9},
        {"beard (hair pixels on the chin)", [](const Character& c) { return c.beard; },
         [](const Portrait& p, const Character& c, const FaceRegions& r) {
             return p.count(r.chin, facialHairOf(c));
         },
         9},
        {"veteran (age-line pixels under the eyes)", [](const Character& c) { return c.veteran; },
         [](const Portrait& p, const Character&, const FaceRegions& r) {
             // The age lines lie in two boxes, and their brown pixels are added together.
             return p.count(r.ageLines[0], kBrown) + p.count(r.ageLines[1], kBrown);
         },
         8},
        {"fat (pixels across the bottom row)", [](const Character& c) { return c.fat; },
         [](const Portrait& p, const Character&, const FaceRegions&) {
             return p.widthOfRow(kPortraitHeight - 1);
         },
         4},
        {"very short (empty rows above the figure)", [](const Character& c) { return c.veryShort; },
         [](const Portrait& p, const Character&, const FaceRegions&) { return p.topRow(); }, 10},
        {"funny (teeth in the mouth)", [](const Character& c) { return c.funny; },
         [](const Portrait& p, const Character&, const FaceRegions& r) {
             return p.count(r.mouth, kWhite);
         },
         6},
    };
    for (const auto& [colour, name] : {std::pair{Hair::Black, "black"},
                                       {Hair::Chestnut, "chestnut"},
                                       {Hair::Blond, "blond"},
                                       {Hair::Grey, "grey"}}) {
        const Hair hair = colour;  // a lambda may not capture a structured binding (clang 14)
        // The lambdas run after this loop has ended, so they hold the colour by value. The margin
        // of two thirds is worked out from the first character's fringe and serves for everyone:
        // with a fringe of 90 pixels, those with the colour must lead the rest by 60.
        list.push_back({std::string(name) + " hair (pixels of its colour under the hairline)",
                        [hair](const Character& c) { return c.hair == hair; },
                        [hair](const Portrait& p, const Character&, const FaceRegions& r) {
                            return p.count(r.fringe, hairColourOf(hair));
                        },
                        area(faceRegions(cast()[0]).fringe) * 2 / 3});
    }
    return list;
}

// Keeps the painted portrait and its boxes beside the character, so that each is made once and
// then used by every cue.
struct Sitter {
    std::string who;
    Character character;
    Portrait portrait;
    FaceRegions regions;
};

// The real board first, then every character with each change.
std::vector<Sitter> sitters() {
    std::vector<Sitter> list;
    const auto add = [&](std::string who, const Character& c) {
        list.push_back({std::move(who), c, Portrait(c), faceRegions(c)});
    };
    // These have to fill the first `kCharacterCount` places, because the cue test takes that
    // stretch of the list as the real board.
    for (int number = 1; number <= kCharacterCount; ++number)
        add(std::to_string(number), cast()[static_cast<std::size_t>(number - 1)]);
    for (int number = 1; number <= kCharacterCount; ++number)
        for (const auto& [what, change] : changes()) {
            Character c = cast()[static_cast<std::size_t>(number - 1)];
            change(c);
            add(std::to_string(number) + " with " + what + " changed", c);
        }
    return list;
}

struct Spread {
    // The limits are the wrong way round on purpose: any measured value replaces them. `margin`
    // needs at least one sitter on each side, since subtracting an untouched limit can overflow an
    // int.
    int lowestHave = std::numeric_limits<int>::max();
    int highestNot = std::numeric_limits<int>::min();
    std::string whoLowest, whoHighest;
    int margin() const { return lowestHave - highestNot; }
};

Spread spreadOf(const Cue& cue, std::span<const Sitter> sitters) {
    Spread s;
    for (const Sitter& sitter : sitters) {
        const int value = cue.measure(sitter.portrait, sitter.character, sitter.regions);
        // Strict comparisons, so on a tie the first sitter keeps the place and is the one named in
        // the report.
        if (cue.has(sitter.character) && value < s.lowestHave)
            s.lowestHave = value, s.whoLowest = sitter.who;
        if (!cue.has(sitter.character) && value > s.highestNot)
            s.highestNot = value, s.whoHighest = sitter.who;
    }
    return s;
}

// Every cue holds on the real board, and on the board with each attribute
// changed in turn, so that no face reads by the luck of its own look.
TEST(Portraits, EveryAttributeHasItsOwnCueWithAClearMargin) {
    const std::vector<Sitter> all = sitters();
    // A view of the front of `all`, without a copy, so `all` must outlive it and must not grow.
    const std::span<const Sitter> board(all.data(), kCharacterCount);
    for (const Cue& cue : cues()) {
        SCOPED_TRACE(cue.attribute);
        // The board is part of `all`, and more sitters can only lower the lowest or raise the
        // highest. The margin with every change is therefore never above the real one, and
        // checking it alone covers both.
        const Spread real = spreadOf(cue, board), changed = spreadOf(cue, all);
        std::cout << cue.attribute << ": with >= " << real.lowestHave << " (" << real.whoLowest
                  << "), without <= " << real.highestNot << " (" << real.whoHighest << "), margin "
                  << real.margin() << "; with every change " << changed.margin() << "\n";
        EXPECT_GE(changed.margin(), cue.margin)
            << changed.whoLowest << " against " << changed.whoHighest;
    }
}
}  // namespace
}  // namespace zk::studio
