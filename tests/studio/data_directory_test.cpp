// The generated data directory held to what the game reads from it: every
// block within its buffer, every rectangle on the picture it belongs to,
// the fills and puts the game makes staying where they should.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/dos_files.h"
#include "machine/screen.h"
#include "studio/bubble_geometry.h"
#include "studio/characters.h"
#include "studio/layout.h"
#include "studio/main_screen.h"
#include "studio/staff_file.h"

namespace zk::studio {
namespace {

const DataDirectory& data() {
    static const DataDirectory directory(ZK_DATA_DIR);
    return directory;
}

// A block file read as the game reads it, into a buffer of `capacity` bytes.
ImageBlock block(const std::string& file, std::size_t capacity = 65534) {
    const std::string name = "IMAGENES\\" + file;
    return blockFromFile(name, data().readAll(name), capacity);
}

// A picture put on a cleared screen at its place.
Screen shown(const std::string& file, const Rect& place) {
    Screen screen;
    // The block lands at the place's top left corner, so what is looked at afterwards has to be in
    // screen coordinates: a rectangle measured within a panel must first be moved by place.x1 and
    // place.y1.
    screen.putBlock(place.x1, place.y1, block(file), PutAction::Replace);
    return screen;
}

// The main screen as the game shows it: the strips put with Xor.
const Screen& mainScreen() {
    // Built once and handed out as const, so a test that wants to paint on the main screen copies
    // it first.
    static const Screen screen = [] {
        Screen s;
        // The strips start at y = 0, 204 and 408; with heights of 204, 204 and 72 they end at 480,
        // the full height. Xor over a screen of zeroes leaves each strip's own colours, while
        // strips that overlapped would spoil each other.
        for (int piece = 1, y = 0; piece <= 3; ++piece, y += 204)
            s.putBlock(0, y, block("Velmar" + std::to_string(piece) + ".GGP"), PutAction::Xor);
        return s;
    }();
    return screen;
}

// The ring inside the outline as drawRaisedFrame leaves it: light top and
// left, dark bottom and right.
bool drawnRaised(const Screen& s, const Rect& b) {
    // The two corners where light meets dark count as light: the bottom row is checked for 8 from
    // x1 + 2 and the right column from y1 + 2. For a button from (0, 0) to (20, 10), the pixels
    // (1, 9) and (19, 1) must be 2, and (2, 9) and (19, 2) must be 8.
    for (int x = b.x1 + 1; x <= b.x2 - 1; ++x)
        if (s.pixel(x, b.y1 + 1) != 2 || (x >= b.x1 + 2 && s.pixel(x, b.y2 - 1) != 8)) return false;
    for (int y = b.y1 + 1; y <= b.y2 - 1; ++y)
        if (s.pixel(b.x1 + 1, y) != 2 || (y >= b.y1 + 2 && s.pixel(b.x2 - 1, y) != 8)) return false;
    return true;
}

bool allOfColour(const Screen& s, const Rect& r, int colour) {
    for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x)
            if (s.pixel(x, y) != colour) return false;
    return true;
}

// ---- Sizes ----

struct BlockSize {
    std::string file;
    std::size_t capacity;
    int width, height;
};

class Blocks : public testing::TestWithParam<BlockSize> {};

// The block is read with the capacity listed for its file, so a picture that has outgrown its
// buffer fails at complete() even where its width and height are still the expected ones.
TEST_P(Blocks, FitTheirBufferAndHaveTheirSize) {
    const BlockSize& want = GetParam();
    const ImageBlock b = block(want.file, want.capacity);
    EXPECT_TRUE(b.complete());
    EXPECT_EQ(b.width(), want.width);
    EXPECT_EQ(b.height(), want.height);
}

std::vector<BlockSize> everyBlock() {
    std::vector<BlockSize> sizes{
        {"Velmar1.GGP", 65534, 640, 204},   {"Velmar2.GGP", 65534, 640, 204},
        {"Velmar3.GGP", 65534, 640, 72},    {"raton.ggp", 712, 19, 26},
        {"reloj.ggp", 712, 19, 26},         {"trama.ggp", 8584, 177, 16},
        {"bocad1.ggp", 11309 * 4, 119, 95}, {"bocad2.ggp", 11309 * 4, 119, 95},
        {"sonido.ggp", 21928 * 2, 174, 126}};
    for (const Panel* p :
         {&kMenuPanel, &kQuestionPanel, &kHairPanel, &kEyesPanel, &kSubjectPanel, &kViewerPanel,
          &kStartingSidePanel, &kComputerBoardPanel, &kScorePanel, &kFarewellPanel})
        sizes.push_back({std::string(p->file), 65534, p->place.width(), p->place.height()});
    for (int page = 1; page <= 4; ++page)
        sizes.push_back({"ayu" + std::to_string(11 * page) + "_1.GGP", 65534, 271, 188});
    for (int i = 1; i <= 28; ++i)
        sizes.push_back({"pro" + std::to_string(i) + "_1.GGP", 65534, 67, 92});
    for (std::size_t i = 0; i < kSingingStrips.size(); ++i) {
        const Rect& r = kSingingStrips[i];
        // The width is rounded up to whole bytes before it is multiplied by the height and by 4. A
        // strip 67 wide and 92 high would give 9 * 92 * 4 + 4 = 3316 words, and the capacity below
        // is twice that, 6632 bytes.
        const std::size_t words =
            (static_cast<std::size_t>(r.width()) + 7) / 8 * r.height() * 4 + 4;
        sizes.push_back(
            {"cant" + std::to_string(i + 1) + ".GGP", 2 * words, r.width(), r.height()});
    }
    return sizes;
}

// GoogleTest takes letters, digits and underscores in a test's name, so every other character
// becomes an underscore: Velmar1.GGP runs as Velmar1_GGP. The names must also differ from each
// other, so a file may be listed just once.
INSTANTIATE_TEST_SUITE_P(Data, Blocks, testing::ValuesIn(everyBlock()), [](const auto& info) {
    std::string name;
    for (const char c : info.param.file) name += std::isalnum(c) ? c : '_';
    return name;
});

TEST(MainScreenHeader, GivesTheSizeAndAPaletteOfSixBitComponents) {
    // Records are four bytes long and count from 1: the width, the height, one not looked at here,
    // then sixteen palette entries in records 4 to 19.
    const RecordFile header("Velmarco.ggp", data().readAll("IMAGENES\\Velmarco.ggp"), 4);
    EXPECT_EQ(header.readFixedRecord(1), 640);
    EXPECT_EQ(header.readFixedRecord(2), 480);
    for (int entry = 4; entry <= 19; ++entry) {
        const std::int32_t v = header.readFixedRecord(entry);
        // The mask leaves six bits in each of the three low bytes, so a component over 63 or
        // anything in the top byte shows as a nonzero rest. 0x003F3F3F passes; 0x00400000 leaves
        // 0x400000.
        EXPECT_EQ(v & ~0x3F3F3F, 0) << "palette entry " << entry - 4;
    }
}

// ---- The rectangle files ----

TEST(RectangleFiles, HoldTheTablesAsTheGameReadsThem) {
    const RecordFile buttons("corboton.dat", data().readAll("corboton.dat"), 2);
    const RecordFile dialogs("corcdlg.dat", data().readAll("corcdlg.dat"), 2);
    EXPECT_EQ(data().readAll("corboton.dat").size(), 360u);
    EXPECT_EQ(data().readAll("corcdlg.dat").size(), 224u);
    // Entries and records both count from 1, so entry e fills records 4e - 3 to 4e: entry 1 is
    // records 1 to 4, entry 2 records 5 to 8.
    const auto entry = [](const RecordFile& file, int e) {
        return Rect{file.readFixedRecord(4 * e - 3), file.readFixedRecord(4 * e - 2),
                    file.readFixedRecord(4 * e - 1), file.readFixedRecord(4 * e)};
    };
    for (int e = 1; e <= kButtonEntries; ++e)
        EXPECT_EQ(entry(buttons, e), buttonEntry(e)) << "button entry " << e;
    for (int e = 1; e <= kDialogEntries; ++e)
        EXPECT_EQ(entry(dialogs, e), dialogEntry(e)) << "dialog entry " << e;
    // Entries 38 and 39 stay empty but keep their place in the table, since the panels' buttons
    // are looked up by number from 40 on.
    EXPECT_EQ(buttonEntry(38), Rect{});
    EXPECT_EQ(buttonEntry(39), Rect{});
}

TEST(MainButtons, StandOutsideTheBoardAndTheTopStripsApartFromEachOther) {
    for (int e = 1; e <= kMainButtons; ++e) {
        const Rect& b = buttonEntry(e);
        EXPECT_TRUE(kScreen.contains(b.x1, b.y1) && kScreen.contains(b.x2, b.y2))
            << "button " << e + 100;
        for (const Rect& keepClear :
             {kBoardArea, kEndOfTurnStrip, kAnswerStrip, kIndicator, kCardSlot})
            EXPECT_FALSE(b.overlaps(keepClear)) << "button " << e + 100;
        for (int other = e + 1; other <= kMainButtons; ++other)
            EXPECT_FALSE(b.overlaps(buttonEntry(other)))
                << "buttons " << e + 100 << " and " << other + 100;
        // The face the frame routines move fits their work buffer.
        EXPECT_LE(ImageBlock::sizeFor(b.width() - 4, b.height() - 4), 27000u);
    }
}

TEST(MainButtons, AreDrawnRaisedWhereTheTableSaysTheyAreAndLabelled) {
    for (int e = 1; e <= kMainButtons; ++e) {
        const Rect& b = buttonEntry(e);
        EXPECT_TRUE(drawnRaised(mainScreen(), b)) << "button " << e + 100;
        // The face's border stays plain, so that pressing moves only the label.
        const Rect face = b.shrunk(2);
        // The face's top left pixel stands for the plain colour. Shrinking by 2 has already taken
        // off the outline and the raised ring, so what differs from it further in is counted as
        // the label.
        const int plain = mainScreen().pixel(face.x1, face.y1);
        int label = 0;
        for (int y = face.y1; y <= face.y2; ++y)
            for (int x = face.x1; x <= face.x2; ++x) {
                const bool border = x == face.x1 || y == face.y1 || x == face.x2 || y == face.y2;
                if (border) {
                    EXPECT_EQ(mainScreen().pixel(x, y), plain) << "button " << e + 100;
                }
                label += mainScreen().pixel(x, y) != plain;
            }
        EXPECT_GE(label, 20) << "button " << e + 100 << " has no label";
    }
}

TEST(PanelButtons, AreDrawnRaisedOnTheirPanels) {
    const Screen startingSide =
        shown(std::string(kStartingSidePanel.file), kStartingSidePanel.place);
    for (int e = 40; e <= 44; ++e) {
        // Entries 40 to 44 are measured from the panel's corner and have to be moved onto the
        // screen. Entry 45 and the close buttons below are used as they stand, already in screen
        // coordinates.
        const Rect b =
            buttonEntry(e).moved(kStartingSidePanel.place.x1, kStartingSidePanel.place.y1);
        EXPECT_TRUE(drawnRaised(startingSide, b)) << "entry " << e;
        EXPECT_TRUE(kStartingSidePanel.place.contains(b.x1, b.y1) &&
                    kStartingSidePanel.place.contains(b.x2, b.y2));
        for (int other = e + 1; other <= 44; ++other)
            EXPECT_FALSE(buttonEntry(e).overlaps(buttonEntry(other)));
    }
    EXPECT_TRUE(drawnRaised(shown("sonido.ggp", kSoundPanel.place), buttonEntry(45)));
    EXPECT_TRUE(
        drawnRaised(shown(std::string(kViewerPanel.file), kViewerPanel.place), kViewerClose));
    EXPECT_TRUE(drawnRaised(shown(std::string(kScorePanel.file), kScorePanel.place), kScoreClose));
    EXPECT_TRUE(drawnRaised(shown(std::string(kComputerBoardPanel.file), kComputerBoardPanel.place),
                            kBoardPanelClose));
    for (int page = 1; page <= 4; ++page) {
        const Screen help = shown("ayu" + std::to_string(11 * page) + "_1.GGP", kHelpPage);
        EXPECT_TRUE(drawnRaised(help, kHelpNext)) << "page " << page;
        // The first page has nothing to go back to, so the button must be absent there and drawn
        // on pages 2 to 4.
        EXPECT_EQ(drawnRaised(help, kHelpBack), page > 1) << "page " << page;
    }
}

// ---- Question panels ----

struct QuestionPanel {
    const Panel* panel;
    // Numbers in the dialog table. Panels share entries, as 1 to 3 serve four of the panels
    // tested, so moving one entry moves an option in several pictures.
    std::vector<int> entries;
};

TEST(QuestionPanelPictures, OptionsLieInsideTheirPanelApartAndTakeTheHatch) {
    const ImageBlock hatch = block("trama.ggp", 8584);
    const std::vector<QuestionPanel> panels{
        {&kMenuPanel, {1, 2, 3, 4}},
        {&kQuestionPanel, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {&kHairPanel, {1, 2, 3, 4, 9}},
        {&kEyesPanel, {1, 2, 3}},
        {&kSubjectPanel, {1, 2, 3, 4}}};
    for (const auto& [panel, entries] : panels) {
        // Dialog entries are measured from the panel's corner, so they are held against the
        // panel's size laid at (0, 0).
        const Rect size = rectAt(0, 0, panel->place.width(), panel->place.height());
        const Screen picture = shown(std::string(panel->file), panel->place);
        for (const int e : entries) {
            const Rect area = optionClickArea(e);
            EXPECT_TRUE(size.contains(dialogEntry(e).x1, dialogEntry(e).y1) &&
                        size.contains(dialogEntry(e).x2, dialogEntry(e).y2))
                << panel->file << " entry " << e;
            EXPECT_LE(hatch.width(), area.width());
            EXPECT_LE(hatch.height(), area.height());
            for (const int other : entries)
                if (other != e) {
                    EXPECT_FALSE(area.overlaps(optionClickArea(other))) << panel->file << " " << e;
                }
            // Put with Or, the hatch shows on a good part of the option.
            Screen hatched = picture;
            const Rect at = area.moved(panel->place.x1, panel->place.y1);
            // Or can only add colour bits: an option already in colour 15 would take the hatch and
            // show nothing. Of the hatch's 177 * 16 = 2832 pixels, more than 566 must change.
            hatched.putBlock(at.x1, at.y1, hatch, PutAction::Or);
            int changed = 0;
            for (int y = at.y1; y < at.y1 + hatch.height(); ++y)
                for (int x = at.x1; x < at.x1 + hatch.width(); ++x)
                    changed += hatched.pixel(x, y) != picture.pixel(x, y);
            EXPECT_GT(changed, hatch.width() * hatch.height() / 5) << panel->file << " entry " << e;
        }
    }
    for (int e = 17; e <= kDialogEntries; ++e) EXPECT_EQ(dialogEntry(e), Rect{});
}

// ---- Where the game prints and paints ----

TEST(PrintedFields, StandOnBlackCells) {
    const Screen viewer = shown(std::string(kViewerPanel.file), kViewerPanel.place);
    for (const TextField& field : kViewerFields)
        EXPECT_TRUE(allOfColour(viewer, field.pixels(), 0))
            << "row " << field.row << " column " << field.column;
    const Screen score = shown(std::string(kScorePanel.file), kScorePanel.place);
    for (const int row : kScoreRows) {
        for (int level = 1; level <= 6; ++level)
            EXPECT_TRUE(allOfColour(score, scoreCells(row, scoreLastColumn(level)).pixels(), 0))
                << row;
        EXPECT_TRUE(allOfColour(score, scoreCells(row, kScoreTotalColumn).pixels(), 0)) << row;
    }
    EXPECT_TRUE(allOfColour(mainScreen(), kStatusLine, 0));
}

// The pixels a fill from `from` paints, on a screen where nothing is colour 3.
std::vector<Point> filled(Screen screen, Point from, int paint, int border) {
    // The screen comes in by value, so the fill works on a copy and the caller can try the next
    // point on the same picture. Pixels that had the paint colour already don't count as changed.
    const Screen before = screen;
    screen.floodFill(from.x, from.y, paint, border);
    std::vector<Point> changed;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (screen.pixel(x, y) != before.pixel(x, y)) changed.push_back({x, y});
    return changed;
}

TEST(Indicator, EachMouseButtonIsPaintedInsideItself) {
    Screen screen = mainScreen();
    screen.putBlock(kIndicator.x1, kIndicator.y1, block("raton.ggp", 712), PutAction::Replace);
    const auto left = filled(screen, kLeftMouseButtonFill, 3, 0);
    const auto right = filled(screen, kRightMouseButtonFill, 3, 0);
    // Without these a fill that painted nothing would pass, as the loops below would have no point
    // to check.
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    for (const Point p : left)
        EXPECT_TRUE(kIndicator.contains(p.x, p.y) && p.x < kRightMouseButtonFill.x);
    for (const Point p : right)
        EXPECT_TRUE(kIndicator.contains(p.x, p.y) && p.x > kLeftMouseButtonFill.x);
}

TEST(SoundPanel, SwitchFillsStayInsideTheirBoxes) {
    const Screen panel = shown("sonido.ggp", kSoundPanel.place);
    for (const auto& [box, point] :
         {std::pair{kTunesBox, kTunesFill}, std::pair{kSongsBox, kSongsFill}}) {
        for (const int paint : {4, 7}) {
            const auto changed = filled(panel, point, paint, 8);
            for (const Point p : changed) EXPECT_TRUE(box.contains(p.x, p.y));
        }
        // Staying inside isn't enough: after painting with 4, the whole box but its one-pixel edge
        // must be 4, so a stray line that cut the fill short would show.
        Screen painted = panel;
        painted.floodFill(point.x, point.y, 4, 8);
        EXPECT_TRUE(allOfColour(painted, box.shrunk(1), 4));
    }
}

TEST(Bubble, MaskAndPictureMakeAWhiteBubbleForNavyText) {
    const ImageBlock mask = block("bocad1.ggp", 11309 * 4),
                     picture = block("bocad2.ggp", 11309 * 4);
    for (int y = 0; y < kBubbleHeight; ++y)
        for (int x = 0; x < kBubbleWidth; ++x) {
            // Mask 15 has every colour bit set, so And with it leaves what is underneath, and mask
            // 0 clears it. Where the mask is 15 the picture must be 0, or it would leave specks
            // round the bubble.
            const int m = mask.pixel(x, y);
            ASSERT_TRUE(m == 0 || m == 15) << x << "," << y;
            if (m == 15) {
                ASSERT_EQ(picture.pixel(x, y), 0) << x << "," << y;
            }
        }
    const Rect text = rectAt(kTextLeft, kTextTop, kTextWidth, kTextHeight);
    for (int y = text.y1; y <= text.y2; ++y)
        for (int x = text.x1; x <= text.x2; ++x) {
            ASSERT_EQ(mask.pixel(x, y), 0);
            // Just 15 meets this, as 15 ^ 6 = 9, so the text area has to be plain white
            // throughout.
            ASSERT_EQ(picture.pixel(x, y) ^ 6, 9);  // the glyphs' exclusive-or gives navy
        }
    EXPECT_EQ(mask.pixel(kTailTipX, kBubbleHeight - 1), 0);
}

// ---- The board ----

TEST(Board, FacesAndTheCardBackAreWhatTurningACardPuts) {
    const Screen& screen = mainScreen();
    for (int i = 1; i <= 28; ++i) {
        const Point at = portraitOrigin(i);
        // A fresh copy for each face, so that no put carries over to the next. The main screen
        // already shows all 28 faces, and putting one again must change nothing within it.
        Screen turned = screen;
        turned.putBlock(at.x, at.y, block("pro" + std::to_string(i) + "_1.GGP"),
                        PutAction::Replace);
        for (int y = at.y; y < at.y + kFaceHeight; ++y)
            for (int x = at.x; x < at.x + kFaceWidth; ++x)
                ASSERT_EQ(turned.pixel(x, y), screen.pixel(x, y)) << "portrait " << i;
        // Cards share their outline, and the card back keeps it the same.
        const Rect card = cardOf(at);
        EXPECT_TRUE(allOfColour(screen, {card.x1, card.y1, card.x2, card.y1}, 0));
        EXPECT_TRUE(allOfColour(screen, {card.x1, card.y2, card.x2, card.y2}, 0));
    }
    EXPECT_TRUE(allOfColour(screen, {kCardSlot.x1, kCardSlot.y1, kCardSlot.x2, kCardSlot.y1}, 0));
    EXPECT_TRUE(allOfColour(screen, {kCardSlot.x2, kCardSlot.y1, kCardSlot.x2, kCardSlot.y2}, 0));
}

TEST(SingingStrips, AreTheBoardWithOpenMouthsAndHoldEveryMouth) {
    // The staff file is painted here afresh and the strips in the data directory are compared with
    // the result, so the directory must have been generated from a staff that looks the same.
    const auto characters = loadStaffFile(std::string(ZK_SOURCE_DIR) + "/data/plantilla.txt");
    Screen resting, singing;
    paintMainScreen(resting, characters, false);
    paintMainScreen(singing, characters, true);
    // One place more than the 28 faces, so that a face's number is its index; place 0 stays
    // unused.
    std::vector<int> singingFaces(29, 0);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            // The two paintings differ in the singing flag alone, so a pixel that changed belongs
            // to a mouth and must lie in some strip.
            if (resting.pixel(x, y) == singing.pixel(x, y)) continue;
            bool inStrip = false;
            for (const Rect& strip : kSingingStrips) inStrip = inStrip || strip.contains(x, y);
            ASSERT_TRUE(inStrip) << "a mouth opens outside the strips at " << x << "," << y;
            for (int i = 1; i <= 28; ++i)
                if (cardOf(portraitOrigin(i)).contains(x, y))
                    ++singingFaces[static_cast<std::size_t>(i)];
        }
    for (int i = 1; i <= 28; ++i)
        EXPECT_GT(singingFaces[static_cast<std::size_t>(i)], 0) << "face " << i;
    for (std::size_t i = 0; i < kSingingStrips.size(); ++i) {
        const Rect& r = kSingingStrips[i];
        const ImageBlock strip = block("cant" + std::to_string(i + 1) + ".GGP", 65534);
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                ASSERT_EQ(strip.pixel(x, y), singing.pixel(r.x1 + x, r.y1 + y));
    }
}

}  // namespace
}  // namespace zk::studio
