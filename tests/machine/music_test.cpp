/*
 * Tests how MusicMacro turns a string of tune commands into tones, each a frequency and a length
 * in milliseconds. Tables of strings drive the checks of lengths, pitches and refusals, with a
 * fresh interpreter per case so that each starts from the defaults. The state tests keep one
 * interpreter across calls instead, because tempo, octave, length, articulation and the background
 * flag outlive the string that set them.
 */
#include "machine/music.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/errors.h"
#include "support/case_names.h"

namespace zk {
namespace {

struct LengthCase {
    std::string commands;
    std::vector<double> ms;  // the segments' lengths, sounding ones positive, silent negative
};

// Folds each tone into one signed number, so a table row can state length and sound or silence
// together: 437.5 for the sounding part of a note, -62.5 for the gap after it.
std::vector<double> signedLengths(const std::vector<Tone>& tones) {
    std::vector<double> lengths;
    for (const Tone& tone : tones) lengths.push_back(tone.hz > 0 ? tone.ms : -tone.ms);
    return lengths;
}

class MusicLengthTest : public testing::TestWithParam<LengthCase> {};

// Each dot multiplies the length by 1.5, so C.. lasts 500 * 1.5 * 1.5 = 1125 ms, split 7/8 to 1/8
// into 984.375 and 140.625. A rest joins the silence before it: in MS C P4 the note's 125 ms gap
// and the 500 ms rest become one segment of 625.
TEST_P(MusicLengthTest, SegmentsFollowTempoLengthDotsAndArticulation) {
    const std::vector<double> lengths = signedLengths(MusicMacro().interpret(GetParam().commands));
    ASSERT_EQ(lengths.size(), GetParam().ms.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) EXPECT_DOUBLE_EQ(lengths[i], GetParam().ms[i]);
}

// At tempo 120 a quarter note lasts 500 ms; normal articulation sounds 7/8.
INSTANTIATE_TEST_SUITE_P(
    Table, MusicLengthTest,
    testing::Values(LengthCase{"C", {437.5, -62.5}}, LengthCase{"T240 C", {218.75, -31.25}},
                    LengthCase{"L8 C", {218.75, -31.25}}, LengthCase{"L8 C2", {875, -125}},
                    LengthCase{"C16", {109.375, -15.625}}, LengthCase{"C8.", {328.125, -46.875}},
                    LengthCase{"C..", {984.375, -140.625}}, LengthCase{"ML C", {500}},
                    LengthCase{"MS C", {375, -125}}, LengthCase{"ML C MN D", {500, 437.5, -62.5}},
                    LengthCase{"T32 L1 ML C", {7500}},
                    LengthCase{"T255 L64 ML C", {240000.0 / (255 * 64)}}, LengthCase{"P4", {-500}},
                    LengthCase{"P8.", {-375}}, LengthCase{"P0", {}}, LengthCase{"P0.", {}},
                    LengthCase{"N0", {-500}}, LengthCase{"N0.", {-750}},
                    LengthCase{"N46.", {656.25, -93.75}}, LengthCase{"MS C P4", {375, -625}},
                    LengthCase{"L16 P2 C", {-1000, 109.375, -15.625}},
                    // Rests in a row are one silence, longer than any note may be.
                    LengthCase{"T32 P1.... P1....", {-75937.5}}),
    [](const auto& info) { return textCaseName(info.param.commands); });

struct PitchCase {
    std::string commands;
    int note;
};

class MusicPitchTest : public testing::TestWithParam<PitchCase> {};

TEST_P(MusicPitchTest, NoteSoundsAtItsNumbersFrequency) {
    const std::vector<Tone> tones = MusicMacro().interpret(GetParam().commands);
    ASSERT_FALSE(tones.empty());
    EXPECT_DOUBLE_EQ(tones.front().hz, MusicMacro::noteHz(GetParam().note));
}

// Numbers run from 1 at O0 C, twelve to an octave: O3 A is 3 * 12 + 10 = 46. Without an O command
// the octave is 4, and < and > stop at octaves 0 and 6, so O6 >> A gives 82.
INSTANTIATE_TEST_SUITE_P(
    Table, MusicPitchTest,
    testing::Values(PitchCase{"O3 C", 37}, PitchCase{"O3 A", 46}, PitchCase{"A", 58},
                    PitchCase{"o3 a", 46}, PitchCase{"O\t3 A 4", 46}, PitchCase{"O0 C", 1},
                    PitchCase{"O6 B", 84}, PitchCase{"O3 C#", 38}, PitchCase{"O3 C+", 38},
                    PitchCase{"O3 D-", 38}, PitchCase{"O3 C-", 36}, PitchCase{"O2 B#", 37},
                    PitchCase{"O0 C#", 2}, PitchCase{"N46", 46}, PitchCase{"N1", 1},
                    PitchCase{"N84", 84}, PitchCase{"O3 > A", 58}, PitchCase{"O3 < A", 34},
                    PitchCase{"O6 >> A", 82}, PitchCase{"O0 << C", 1}, PitchCase{"O5 N46", 46}),
    [](const auto& info) { return textCaseName(info.param.commands); });

TEST(MusicNoteHz, MiddleCAndConcertPitch) {
    EXPECT_NEAR(MusicMacro::noteHz(37), 261.63, 0.005);
    EXPECT_DOUBLE_EQ(MusicMacro::noteHz(46), 440);
    EXPECT_DOUBLE_EQ(MusicMacro::noteHz(58), 880);
    EXPECT_NEAR(MusicMacro::noteHz(1), 32.70, 0.005);
    EXPECT_NEAR(MusicMacro::noteHz(84), 3951.07, 0.005);
}

TEST(MusicState, CarriesOverBetweenStrings) {
    MusicMacro music;
    EXPECT_FALSE(music.background());
    EXPECT_TRUE(music.interpret("T60 O2 L2 MS MB").empty());
    EXPECT_TRUE(music.background());
    // T60 makes a quarter 1000 ms, so L2 is 2000 ms, and MS sounds 3/4 of it: 1500 on, 500 off. O2
    // C is 2 * 12 + 1 = 25.
    const std::vector<Tone> tones = music.interpret("C");
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_DOUBLE_EQ(tones[0].hz, MusicMacro::noteHz(25));
    EXPECT_DOUBLE_EQ(tones[0].ms, 1500);
    EXPECT_DOUBLE_EQ(tones[1].ms, 500);
    music.interpret("MF");
    EXPECT_FALSE(music.background());
}

TEST(MusicState, ChangesBeforeAFaultStay) {
    MusicMacro music;
    EXPECT_THROW(music.interpret("O5 L8 ML Q"), BasicError);
    // Q threw after O5, L8 and ML had taken effect, so C is note 61 for 250 ms with no gap.
    const std::vector<Tone> tones = music.interpret("C");
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_DOUBLE_EQ(tones[0].hz, MusicMacro::noteHz(61));
    EXPECT_DOUBLE_EQ(tones[0].ms, 250);
}

class MusicErrorTest : public testing::TestWithParam<std::string> {};

TEST_P(MusicErrorTest, IsAnIllegalFunctionCall) {
    try {
        MusicMacro().interpret(GetParam());
        FAIL() << "no error for " << GetParam();
    } catch (const BasicError& error) {
        EXPECT_EQ(error.text, kIllegalFunctionCall);
    }
}

// Several rows sit just past a limit: O0 C- would be note 0 and O6 B# note 85. C0 fails although
// P0 and N0 are accepted.
INSTANTIATE_TEST_SUITE_P(Table, MusicErrorTest,
                         testing::Values("O7", "O", "L0", "L65", "L", "T31", "T256", "T", "N85",
                                         "N", "P65", "P", "C0", "C65", "O0 C-", "O6 B#", "X",
                                         "XA$;", "=", "T=X;", "Q", "H", ";", "M", "MX", "C#-",
                                         "T99999999999999999999", "T32 L1 C......"),
                         [](const auto& info) { return textCaseName(info.param); });

}  // namespace
}  // namespace zk
