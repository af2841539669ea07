/*
 * Runs the game's closing sequence and its song against scripted input in a recording test
 * machine, then judges them by the recorded frames, the trace of file opens and prints, and the
 * final game state. The fixture writes a set of data files, and a test may overwrite some of them
 * before prepare builds the rig that reads them. closeGame goes through the entire sequence and
 * turns the program's end into a status, while tests of the song call singAlong directly. The
 * helpers fadeSteps and lyrics read the rig of the latest run, so they are called after it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "machine/errors.h"
#include "sound/sound.h"
#include "support/layout.h"
#include "support/pictures.h"

namespace zk {
namespace {

using test::Rig;

// The four singing strips: where they lie and how large they are.
struct StripPlace {
    int x, y, width, height;
};
// The index ties a strip to its file: strip k is sung with imagenes/cant(k+1).GGP, and the
// pictures written by the fixture take their sizes from here.
constexpr std::array<StripPlace, 4> kStrips = {
    {{52, 96, 458, 36}, {54, 194, 458, 33}, {47, 293, 479, 33}, {51, 381, 462, 92}}};

// Gives sixteen distinct colours whose components stay within 0 to 63. Entry 0 is (3, 0, 63) and
// entry 15 is (63, 75 % 64 = 11, 3), so the largest component of the palette is exactly 63, which
// startPalette relies on when it scales.
constexpr Rgb6 colourOf(int entry) {
    return {static_cast<std::uint8_t>(std::min(63, 4 * entry + 3)),
            static_cast<std::uint8_t>(5 * entry % 64), static_cast<std::uint8_t>(63 - 4 * entry)};
}

// The start palette as the header file stores it, scaled down by
// `largest`/63 so that its largest component is `largest`.
Palette startPalette(int largest) {
    Palette p{};
    for (int i = 0; i < 16; ++i) {
        const Rgb6 c = colourOf(i);
        // The division truncates, but a component of 63 becomes 63 * largest / 63 = largest
        // exactly, so the peak the fade starts from is not lost to rounding.
        p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(c.red * largest / 63),
                                          static_cast<std::uint8_t>(c.green * largest / 63),
                                          static_cast<std::uint8_t>(c.blue * largest / 63)};
    }
    return p;
}

// Lays out nineteen 32-bit records, low byte first: 640, 480 and 0, then one per colour with red
// in the lowest byte and blue in the third. Entry i therefore starts at byte 12 + 4 * i. Entry 0,
// (3, 0, 63), is stored as 65536 * 63 + 3 = 4128771.
std::vector<std::uint8_t> headerFile(const Palette& palette) {
    std::vector<std::int32_t> records = {640, 480, 0};
    for (const Rgb6& c : palette) records.push_back(65536 * c.blue + 256 * c.green + c.red);
    std::vector<std::uint8_t> bytes;
    for (const std::int32_t r : records)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(r >> shift));
    return bytes;
}

// A short song: two sung notes ending the first line, a pause, one item of
// two notes and a last note ending the second line.
constexpr const char* kTune = "Prueba\nT120 L4 O3 C\nD\nP4\nE F\nG\n";
// After the title the entries pair one to one with the lines of kTune: "Ho" with C, "la." with D,
// "a" with E F and "dios." with G. A full stop closes a lyrics line, so the lines shown are "Hola"
// and "adios".
constexpr const char* kWords = "\"&Prueba\"\n\"Ho\"\n\"la.\"\n\"\"\n\"a\"\n\"dios.\"\n";

class Closing : public testing::Test {
protected:
    // The pictures used here are members with initialisers, so they exist before this body runs.
    // Each singing strip is stored in singing[k] while it is written, in its own colour from 11 to
    // 14, so that frames can be compared with it later. Portrait files are written just for 3 and
    // 17, the two that prepare folds by default; folding another one needs its file as well.
    Closing() {
        data.write("imagenes/cuafin01.GGP", test::blockFile(farewell));
        for (std::size_t k = 0; k < kStrips.size(); ++k)
            data.write(
                "imagenes/cant" + std::to_string(k + 1) + ".GGP",
                test::blockFile(singing[k] = test::solidBlock(kStrips[k].width, kStrips[k].height,
                                                              static_cast<int>(k) + 11)));
        for (int i : {3, 17})
            data.write("imagenes/pro" + std::to_string(i) + "_1.GGP",
                       test::blockFile(test::solidBlock(67, 92, 2)));
        data.write("imagenes/velmarCO.ggp", headerFile(startPalette(63)));
        data.write("ADIOS.SND", std::string(kTune));
        data.write("ADIOS.KAR", std::string(kWords));
    }

    // Replaces the rig of an earlier run, so references into that one die here. The returned game
    // belongs to the new rig.
    Game& prepare(const std::string& script, SoundSwitch songs,
                  const std::vector<int>& folded = {3, 17}) {
        rig = std::make_unique<Rig>(script, data.path(), test::Frames::kept);
        Game& g = rig->game;
        test::prepareMainScreen(g);
        g.s.songsSwitch = songs;
        for (int i : folded) {
            const Point p = g.s.portraitOrigin[i];
            g.m.putBlock(p.x - 4, p.y - 4, g.s.cardBack, PutAction::Replace);
            g.s.shownFolded[i] = 1;
        }
        // Captured after the card backs are drawn, so that they count as part of the board the
        // closing sequence starts from.
        before = g.m.captureBlock(0, 0, 639, 479);
        return g;
    }

    // The exit status the closing sequence ends the program with.
    int closeGame(const std::string& script = "wait 600\n", SoundSwitch songs = SoundSwitch::on) {
        Game& g = prepare(script, songs);
        try {
            closingSequence(g);
        } catch (const ProgramEnd& end) {
            return end.status;
        }
        return -1;
    }

    // The palettes the player saw once the fade palette was read, each once.
    std::vector<Palette> fadeSteps() const {
        // The opening of the palette file marks the start of the fade, so frames before it are
        // left out. Text frames are dropped as well, since they come after the fade.
        const double fadeMs = rig->msOf(R"(open "C:\\\\imagenes\\velmarCO.ggp")");
        std::vector<Palette> steps;
        // Neighbouring frames with an equal palette count as one step. A palette that came back
        // after a different one would be listed again, so a fade that jumped back would show up as
        // extra steps.
        for (const test::RecordedFrame& f : rig->frames())
            if (f.ms >= fadeMs && !f.textMode && (steps.empty() || steps.back() != f.palette))
                steps.push_back(f.palette);
        return steps;
    }

    std::vector<std::string> lyrics() const {
        std::vector<std::string> prints;
        // A run of six blanks marks the print that clears the lyrics line, which is left out. Test
        // words must therefore not contain six blanks in a row.
        for (const std::string& line : rig->traceLines("print 2 "))
            if (line.find("      ") == std::string::npos) prints.push_back(test::withoutMs(line));
        return prints;
    }

    test::TempDataDir data;
    ImageBlock farewell = test::patternBlock(211, 92, 9);
    std::array<ImageBlock, 4> singing;
    ImageBlock before;
    // Declared after data, so it is destroyed first, while the directory it was given still
    // exists.
    std::unique_ptr<Rig> rig;
};

TEST_F(Closing, WithoutTheSongTheGridThePictureAndTheFadeEndTheProgram) {
    EXPECT_EQ(closeGame("wait 600\n", SoundSwitch::off), 0);
    std::vector<std::string> opens;
    for (const std::string& line : rig->traceLines("open")) opens.push_back(test::withoutMs(line));
    // The exact list also proves that neither the song files nor a portrait are opened when songs
    // are off.
    EXPECT_EQ(opens, (std::vector<std::string>{R"(open "C:\\\\imagenes\\cuafin01.GGP")",
                                               R"(open "C:\\\\imagenes\\velmarCO.ggp")"}));
    // No portrait was turned, and the program left the text screen behind.
    EXPECT_EQ(rig->game.s.shownFolded[3], 1);
    EXPECT_TRUE(rig->frames().back().textMode);

    // Only pixels at odd x and odd y keep their colour; the picture stands
    // in the middle.
    const auto last = std::find_if(rig->frames().rbegin(), rig->frames().rend(),
                                   [](const auto& f) { return !f.textMode; });
    // The search runs backwards and gives the last graphics frame before the text screen, when
    // both grid and picture are complete.
    ASSERT_NE(last, rig->frames().rend());
    EXPECT_TRUE(test::shows(*last, 230, 201, farewell));
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            // The 211 by 92 picture covers x from 230 to 230 + 210 = 440 and y from 201 to 201 +
            // 91 = 292, both ends included.
            if (x >= 230 && x <= 440 && y >= 201 && y <= 292) continue;
            const int expected = x % 2 == 1 && y % 2 == 1 ? before.pixel(x, y) : 0;
            ASSERT_EQ(last->pixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(Closing, TheGridIsSeenLineByLineRowsFirst) {
    closeGame("wait 600\n", SoundSwitch::off);
    int rowsOnly = 0, partRows = 0;
    for (const test::RecordedFrame& f : rig->frames()) {
        // The probes tell rows from columns. (1, 0) and (1, 478) have odd x and even y, so only
        // the row pass blackens them, while (0, 1) has even x and odd y and waits for the column
        // pass. Row 478 is the last even row.
        const bool firstRowDone = f.pixel(1, 0) == 0, lastRowDone = f.pixel(1, 478) == 0;
        const bool columnsStarted = f.pixel(0, 1) == 0;
        partRows += firstRowDone && !lastRowDone;
        rowsOnly += lastRowDone && !columnsStarted;
    }
    EXPECT_GT(partRows, 1);  // shown a few lines at a time, not at once
    EXPECT_GT(rowsOnly, 0);  // every row before the first column
}

// A fade from `largest` goes down by five for as long as the level is not negative, which gives
// largest / 5 + 1 steps and ends at largest % 5.
struct FadeCase {
    int largest;
    int steps;
    int lastLevel;
};

class Fades : public Closing, public testing::WithParamInterface<FadeCase> {};

TEST_P(Fades, FromTheLargestComponentInStepsOfFive) {
    const FadeCase& c = GetParam();
    // Overwrites the header written by the fixture; this must come before closeGame, which builds
    // the rig and runs the fade.
    data.write("imagenes/velmarCO.ggp", headerFile(startPalette(c.largest)));
    EXPECT_EQ(closeGame("wait 600\n", SoundSwitch::off), 0);
    const Palette start = startPalette(c.largest);
    // Scales the start palette, which is already rounded, and not the full-range colours. The
    // order matters: with largest 7, entry 8 starts with red 35 * 7 / 63 = 3 and gives 3 * 2 / 7 =
    // 0 at level 2, where scaling 35 directly would give 35 * 2 / 63 = 1.
    const auto atLevel = [&](int level) {
        Palette p{};
        for (std::size_t i = 0; i < 16; ++i)
            p[i] = {static_cast<std::uint8_t>(start[i].red * level / c.largest),
                    static_cast<std::uint8_t>(start[i].green * level / c.largest),
                    static_cast<std::uint8_t>(start[i].blue * level / c.largest)};
        return p;
    };
    const std::vector<Palette> steps = fadeSteps();
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(c.steps));
    for (std::size_t k = 0; k < steps.size(); ++k)
        EXPECT_EQ(steps[k], atLevel(c.largest - 5 * static_cast<int>(k))) << "step " << k;
    EXPECT_EQ(steps.back(), atLevel(c.lastLevel));
}

// From 63 the levels are 63, 58 and so on to 3, thirteen in all. From 40 there are nine and the
// last is fully black, and from 7 just 7 and 2.
INSTANTIATE_TEST_SUITE_P(Palettes, Fades,
                         testing::Values(FadeCase{63, 13, 3}, FadeCase{40, 9, 0},
                                         FadeCase{7, 2, 2}));

// An all-black palette has nothing to fade: no step is set, and the text
// screen follows at once.
TEST_F(Closing, AnAllBlackPaletteGoesStraightToTheTextScreen) {
    data.write("imagenes/velmarCO.ggp", headerFile(Palette{}));
    EXPECT_EQ(closeGame("wait 600\n", SoundSwitch::off), 0);
    EXPECT_TRUE(rig->traceLines("error").empty());
    const double fadeMs = rig->msOf(R"(open "C:\\\\imagenes\\velmarCO.ggp")");
    std::vector<bool> shownAfter;
    for (const test::RecordedFrame& f : rig->frames())
        if (f.ms >= fadeMs) shownAfter.push_back(f.textMode);
    // Exactly one frame may follow the opening of the palette, and it must be the text screen.
    EXPECT_EQ(shownAfter, std::vector<bool>{true});
}

// A fade palette entry with a component above 63 is refused at the first
// step, naming the header, rather than faded over minutes.
TEST_F(Closing, AFadePaletteOutOfRangeEndsWithTheHeadersName) {
    std::vector<std::uint8_t> header = headerFile(startPalette(63));
    // Entry 7 lies at bytes 40 to 43, after three leading records and seven colours. The last byte
    // is the highest one, so setting it to 0x7F keeps the record positive as a signed number.
    for (std::size_t at = 12 + 4 * 7; at < 12 + 4 * 8; ++at) header[at] = 0xFF;
    header[12 + 4 * 7 + 3] = 0x7F;  // entry 7: 0x7FFFFFFF
    data.write("imagenes/velmarCO.ggp", header);
    Game& g = prepare("wait 600\n", SoundSwitch::off);
    try {
        closingSequence(g);
        ADD_FAILURE() << "the program ended";
    } catch (const BasicError& e) {
        EXPECT_EQ(e.text, kIllegalFunctionCall);
        EXPECT_EQ(e.file, g.s.dataDir + "imagenes\\velmarCO.ggp");
    }
    // No graphics frame may follow the opening of the palette, so the refusal comes before
    // anything of the fade is seen.
    EXPECT_TRUE(fadeSteps().empty());
}

TEST_F(Closing, AKeyCutsTheFadeShort) {
    // The first run is there to learn when the fade begins. Its time can be reused because both
    // runs get the same input up to the key.
    closeGame("wait 600\n", SoundSwitch::off);
    const double fadeMs = rig->msOf(R"(open "C:\\\\imagenes\\velmarCO.ggp")");
    // The same run again, with a key typed while the third step is shown.
    const double keyAt = (fadeMs + 2.5 * 1000.0 / 60.0) / 1000.0;
    EXPECT_EQ(closeGame("wait " + std::to_string(keyAt) + "\nkey a\nwait 600\n", SoundSwitch::off),
              0);
    EXPECT_EQ(fadeSteps().size(), 3u);
    EXPECT_TRUE(rig->frames().back().textMode);
}

TEST_F(Closing, TheSongTurnsEveryPortraitUpAndIsFollowedByTheFarewell) {
    EXPECT_EQ(closeGame(), 0);
    for (int i : {3, 17}) EXPECT_EQ(rig->game.s.shownFolded[i], 0) << i;
    // One trace line means that the portrait file is opened once, not again on later notes.
    EXPECT_EQ(rig->traceLines("pro3_1.GGP").size(), 1u);
    EXPECT_EQ(rig->game.s.indicatorName, Indicator::clockFace);
    EXPECT_LT(rig->msOf("dios"), rig->msOf("cuafin0"));
    EXPECT_EQ(fadeSteps().size(), 13u);
}

TEST_F(Closing, TheWordsLightUpSyllableBySyllable) {
    closeGame();
    const std::string blanks = "\"" + std::string(44, ' ') + "\"";
    // Each line is first printed whole in colour 7, then its syllables are printed over it in
    // colour 14. A syllable starts where it stands in the line: "la" at 25 + 2 = 27, "dios" at 24
    // + 1 = 25.
    EXPECT_EQ(lyrics(), (std::vector<std::string>{
                            "print 2 25 7 \"Hola\"",
                            "print 2 25 14 \"Ho\"",
                            "print 2 27 14 \"la\"",
                            "print 2 24 7 \"adios\"",
                            "print 2 24 14 \"a\"",
                            "print 2 25 14 \"dios\"",
                        }));
    // The second line is printed on a cleared lyrics line.
    const auto clears = rig->traceLines("print 2 5 7 " + blanks);
    // There is one clearing per lyrics line. A trace line begins with its time, which std::stod
    // reads, so the second clearing can be placed after the last syllable of "Hola" and no later
    // than the print of "adios".
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_LT(rig->msOf("print 2 27 14"), std::stod(clears[1]));
    EXPECT_LE(std::stod(clears[1]), rig->msOf("print 2 24 7"));
}

// Each sung item moves the faces once, an item of two notes too; a pause
// keeps them still.
TEST_F(Closing, TheFacesSingOnEachSungItem) {
    // Nothing is folded here, so no portrait has to be turned while the faces are watched.
    Game& g = prepare("wait 600\n", SoundSwitch::on, {});
    singAlong(g);
    std::vector<std::string> looks;
    for (const test::RecordedFrame& f : rig->frames()) {
        // The first strip stands for all four while the song runs; the others are checked at the
        // end.
        const bool singingNow = test::shows(f, kStrips[0].x, kStrips[0].y, singing[0]);
        const std::string look = singingNow ? "singing" : "resting";
        if (looks.empty() || looks.back() != look) looks.push_back(look);
    }
    // The four sung items C, D, E F and G each flip the look. If E and F flipped it separately
    // there would be a sixth entry, and the song would end singing.
    EXPECT_EQ(looks,
              (std::vector<std::string>{"resting", "singing", "resting", "singing", "resting"}));
    // The song ends resting here: every strip shows its own board again.
    for (std::size_t k = 0; k < kStrips.size(); ++k)
        EXPECT_TRUE(test::shows(
            g.m.screen(), kStrips[k].x, kStrips[k].y,
            test::part(before, kStrips[k].x, kStrips[k].y, kStrips[k].width, kStrips[k].height)))
            << k;
}

// A key stops the song after the note it came in, and is used up: the fade
// still runs its course.
TEST_F(Closing, AKeyEndsTheSongAfterTheCurrentNote) {
    // At T120 with L4 a note lasts half a second, so a key at 0.7 s comes during the second note,
    // whose syllable is "la".
    EXPECT_EQ(closeGame("wait 0.7\nkey a\nwait 600\n"), 0);
    const auto sung = lyrics();
    ASSERT_FALSE(sung.empty());
    EXPECT_EQ(sung.back(), "print 2 27 14 \"la\"");
    EXPECT_TRUE(rig->traceLines("adios").empty());
    // A key left waiting would have cut the fade short, so the full thirteen steps show that the
    // song consumed it.
    EXPECT_EQ(fadeSteps().size(), 13u);
}

struct LineStart {
    int length;
    int column;
};

class LyricsLines : public Closing, public testing::WithParamInterface<LineStart> {};

TEST_P(LyricsLines, AreCentredOnTheStatusLine) {
    const LineStart c = GetParam();
    // One very short note is enough, because the test looks at just the first print, the whole
    // line before any syllable is lit.
    data.write("ADIOS.SND", std::string("Prueba\nT255 L64 C\n"));
    data.write("ADIOS.KAR",
               "\"&\"\n\"" + std::string(static_cast<std::size_t>(c.length), 'x') + ".\"\n");
    Game& g = prepare("wait 600\n", SoundSwitch::on);
    singAlong(g);
    EXPECT_EQ(lyrics().front(), "print 2 " + std::to_string(c.column) + " 7 \"" +
                                    std::string(static_cast<std::size_t>(c.length), 'x') + "\"");
}

// The lyrics field is 44 columns wide and starts at column 5, so a full line starts there. Ten
// letters leave 34 blanks, 17 on each side, and start at 5 + 17 = 22. With eleven the odd blank
// goes to the right: 33 / 2 = 16, so column 21.
INSTANTIATE_TEST_SUITE_P(Lengths, LyricsLines,
                         testing::Values(LineStart{44, 5}, LineStart{10, 22}, LineStart{11, 21},
                                         LineStart{1, 26}));

struct BadSong {
    const char* name;
    std::string tune, words;
    const char* error;
};

class BadSongs : public Closing, public testing::WithParamInterface<BadSong> {};

TEST_P(BadSongs, EndTheProgramWithTheErrorReport) {
    const BadSong& c = GetParam();
    data.write("ADIOS.SND", c.tune);
    data.write("ADIOS.KAR", c.words);
    // Must follow the two writes, which replace the good song of the fixture.
    Game& g = prepare("wait 600\n", SoundSwitch::on);
    try {
        singAlong(g);
        ADD_FAILURE() << "the song was sung";
    } catch (const BasicError& error) {
        EXPECT_EQ(error.text, c.error);
    }
}

// Every "x." is a complete line, and the closing "y" opens one more without ending it, so the
// result holds lines + 1 lyrics lines.
std::string manyLines(int lines) {
    std::string words = "\"&\"\n";
    for (int k = 0; k < lines; ++k) words += "\"x.\"\n";
    return words + "\"y\"\n";
}

// The tune of the first case has a title but no notes, the words of the second lack the leading &,
// and the third has one word for five items. manyLines(101) makes 102 lines, one too many,
// although the tune has far fewer items than that.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSongs,
    testing::Values(BadSong{"NoNoteItem", "Prueba\n", kWords, "Input past end of file"},
                    BadSong{"NotAWordsFile", kTune, "\"Prueba\"\n\"Ho\"\n", "Bad file mode"},
                    BadSong{"TooFewWords", kTune, "\"&\"\n\"Ho\"\n", "Input past end of file"},
                    BadSong{"MoreThan101Lines", kTune, manyLines(101), "Subscript out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Closing, AHundredAndOneLinesAreEnough) {
    // The 100 closed lines and the final "y" make 101, the largest number accepted; one more is
    // the MoreThan101Lines case above.
    std::string words = manyLines(100);
    data.write("ADIOS.KAR", words);
    Game& g = prepare("wait 600\n", SoundSwitch::on);
    EXPECT_NO_THROW(singAlong(g));
}

}  // namespace
}  // namespace zk
