// The text data we author (the staff with their phrases, the tunes, the
// song) held to the rules the game and the players rely on, and the studio
// code that writes and places it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "machine/cp850.h"
#include "machine/dos_files.h"
#include "machine/music.h"
#include "studio/bubble_geometry.h"
#include "studio/character_report.h"
#include "studio/characters.h"
#include "studio/phrases.h"
#include "studio/staff_file.h"

namespace zk::studio {
namespace {

using namespace zk::literals;

// The path starts at the source tree, so the tests read the authored files from whatever directory
// they are run in.
std::filesystem::path dataFile(const std::string& name) {
    return std::filesystem::path(ZK_SOURCE_DIR) / "data" / name;
}

// Binary mode keeps each CR LF as two bytes, which the line-end checks depend on. A file that does
// not open marks the test as failed and yields an empty string, so the caller still runs on.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every item of a text, read the way the game reads its data files.
std::vector<std::string> itemsOf(const std::string& name, const std::string& bytes) {
    TextFile file(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    std::vector<std::string> items;
    while (!file.atEnd()) items.push_back(file.readItem());
    return items;
}

// Looks at each line end from both sides: an LF needs a CR before it, a CR needs an LF after it.
// "a\n" fails on the first check, "\r\r\n" on the second. The last line must be closed too, so
// "a\r\nb" and an empty text are refused.
bool hasOnlyCrlfLines(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    }
    return bytes.ends_with("\r\n");
}

// Printable ASCII and the few letters and signs beyond it that our texts
// use, in code page 850: a file saved as UTF-8 by mistake fails here.
bool isOurText(std::string_view text) {
    // One byte per letter here, so a single find(c) decides. A UTF-8 "ñ" arrives as the bytes C3
    // B1, and neither is the code page 850 byte of a listed sign, while a proper "ñ" is A4.
    constexpr std::string_view kBeyondAscii = "áéíóúÁÉÍÓÚñÑüÜ¡¿«»à²"_cp;
    return std::all_of(text.begin(), text.end(), [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x20 && byte < 0x7F) || kBeyondAscii.find(c) != std::string_view::npos;
    });
}

// The message of the std::runtime_error an action throws, "" if none.
template <typename Action>
std::string errorOf(Action action) {
    // Exceptions that are not runtime errors pass through and fail the test that called. The empty
    // result for "nothing thrown" works with mentions(), which finds no part in an empty text.
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

// An empty part is refused because find("") succeeds in every string; a case with its message left
// out would otherwise pass.
bool mentions(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

// Loaded at the first call and shared by the tests after it. It is const, so a test that needs an
// altered character works on its own copy. Loading inside the function also means that an
// unreadable file fails a test instead of stopping the program before main.
const std::vector<Character>& staff() {
    static const std::vector<Character> characters = loadStaffFile(dataFile("plantilla.txt"));
    return characters;
}

// ---- The staff ----

TEST(Staff, GenteDatHasOneCrlfLinePerCharacterAndReadsBackAlike) {
    // With all line ends proven CR LF, counting the LFs is enough to show one line per character.
    // The way back is compared by name and by the answers to all questions, so a swapped or
    // misspelled code shows as a question answered differently.
    const std::string bytes = genteDat(staff());
    EXPECT_TRUE(hasOnlyCrlfLines(bytes));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), kCharacterCount);
    const std::vector<Character> read = parseCharacters(bytes);
    for (std::size_t i = 0; i < staff().size(); ++i) {
        EXPECT_EQ(read[i].name, staff()[i].name);
        for (int q = 1; q <= kQuestionCount; ++q)
            EXPECT_EQ(answers(read[i], q), answers(staff()[i], q)) << i + 1 << " " << q;
    }
}

// The comma separates items in GENTE.DAT. Written bare, this name would split in two and push the
// file from 364 items to 365, which parseCharacters refuses.
TEST(Staff, GenteDatQuotesANameWithAComma) {
    std::vector<Character> characters = staff();
    characters[3].name = "Ruiz, Pepa";
    EXPECT_EQ(parseCharacters(genteDat(characters))[3].name, "Ruiz, Pepa");
}

// Names are held in code page 850, one byte per letter, so size() counts letters, accented ones
// included. They go through utf8FromCp850 just for the failure message.
TEST(Staff, NamesFitTheirFieldAndAreSpelledInSpanish) {
    ASSERT_EQ(staff().size(), kCharacterCount);
    for (const Character& c : staff()) {
        EXPECT_GE(c.name.size(), 1u);
        EXPECT_LE(c.name.size(), 15u) << utf8FromCp850(c.name);
        EXPECT_TRUE(isOurText(c.name)) << utf8FromCp850(c.name);
    }
}

// Two either side of half of the 28: 12 to 16 men leave 16 to 12 women.
TEST(Staff, AboutHalfAreMen) {
    const auto men = std::count_if(staff().begin(), staff().end(), [](auto& c) { return c.isMan; });
    EXPECT_GE(men, 12);
    EXPECT_LE(men, 16);
}

// Of 28 characters between 2 and 26 must answer yes, so no first answer, yes or no, can give the
// secret away by itself.
TEST(Staff, EveryQuestionHasAtLeastTwoCharactersOnEachSide) {
    for (int q = 1; q <= kQuestionCount; ++q) {
        const auto yes = std::count_if(staff().begin(), staff().end(),
                                       [q](const Character& c) { return answers(c, q); });
        EXPECT_GE(yes, 2) << "question " << q;
        EXPECT_LE(yes, kCharacterCount - 2) << "question " << q;
    }
}

TEST(Staff, EveryTwoCharactersDifferInSomeQuestion) {
    for (std::size_t a = 0; a < staff().size(); ++a)
        for (std::size_t b = a + 1; b < staff().size(); ++b) {
            // Walks to the first question the pair answers differently; q ends at 22 when there is
            // none. The range is tested before answers() is called, because answers() throws for
            // question 22.
            int q = 1;
            while (q <= kQuestionCount && answers(staff()[a], q) == answers(staff()[b], q)) ++q;
            EXPECT_LE(q, kQuestionCount) << "characters " << a + 1 << " and " << b + 1;
        }
}

// Women keep their hair and have no moustache or beard, so every face the
// painter draws stays believable.
TEST(Staff, OnlyMenAreBaldOrBearded) {
    for (const Character& c : staff()) {
        if (c.isMan) continue;
        EXPECT_NE(c.hair, Hair::Bald) << utf8FromCp850(c.name);
        EXPECT_FALSE(c.moustache || c.beard) << utf8FromCp850(c.name);
    }
}

// Each seed plays out one tree of questions, and no tree of yes/no
// questions over 28 characters averages under 136/28 (4 leaves at depth 4,
// 24 at depth 5).
TEST(Staff, ConsideredPickSinglesOutEverySecretQuickly) {
    // One run for each secret with each seed, 28 × 200 = 5600. The bound is 4 × 4 + 24 × 5 = 136
    // questions over 28 secrets, about 4.857; the tiny allowance is for rounding in the average.
    const PickStatistics stats = consideredPickStatistics(staff(), 200);
    EXPECT_EQ(stats.runs, 28 * 200);
    EXPECT_EQ(stats.unresolvedRuns, 0);
    EXPECT_TRUE(stats.twins.empty());
    EXPECT_LE(stats.averageQuestions, 5.5);
    EXPECT_GE(stats.averageQuestions, 136.0 / 28 - 1e-9);
    EXPECT_LE(stats.worstQuestions, 7);
}

// ---- Reading GENTE.DAT ----

constexpr const char* kNun = "Sor Prueba,M,C,A,S,N,N,S,N,S,N,S,R";
// Thirteen items: name, sex, hair, eyes, eight S/N flags from glasses to religious, and subject.
// The priest's flags are each the reverse of the nun's, so a character read from the wrong line
// would show.
constexpr const char* kPriest = "Padre Prueba,H,V,N,N,S,S,N,S,N,S,N,M";

// 28 characters: the given lines first, then priests.
std::string staffText(std::vector<std::string> lines, const std::string& separator = "\r\n") {
    // resize pads with the priest up to 28 lines, giving 28 × 13 = 364 items. Each line is
    // followed by the separator, the last one too.
    lines.resize(kCharacterCount, kPriest);
    std::string text;
    for (const std::string& line : lines) text += line + separator;
    return text;
}

// The nun's flags alternate unevenly, so two neighbouring items read in the wrong order would
// mostly change the list. The second character is the padding that staffText adds.
TEST(ParseCharacters, TurnsEveryCodeIntoItsAttribute) {
    const std::vector<Character> characters = parseCharacters(staffText({kNun}));
    ASSERT_EQ(characters.size(), kCharacterCount);
    const Character& nun = characters[0];
    EXPECT_EQ(nun.name, "Sor Prueba");
    EXPECT_FALSE(nun.isMan);
    EXPECT_EQ(nun.hair, Hair::Chestnut);
    EXPECT_EQ(nun.eyes, Eyes::Blue);
    const std::vector<bool> flags = {nun.glasses,   nun.moustache, nun.beard,   nun.fat,
                                     nun.veryShort, nun.funny,     nun.veteran, nun.religious};
    EXPECT_EQ(flags, (std::vector<bool>{true, false, false, true, false, true, false, true}));
    EXPECT_EQ(nun.subject, Subject::Religion);
    const Character& priest = characters[1];
    EXPECT_TRUE(priest.isMan);
    EXPECT_EQ(priest.hair, Hair::Bald);
    EXPECT_EQ(priest.eyes, Eyes::Black);
    EXPECT_EQ(priest.subject, Subject::Marias);
}

// With "," as separator the whole text is one line that ends in a comma. It must still give 28
// characters, so a separator at the very end does not open a 365th item.
TEST(ParseCharacters, CommasAndLineEndsSeparateItemsAlike) {
    const std::vector<Character> byLines = parseCharacters(staffText({kNun}));
    const std::vector<Character> oneLine = parseCharacters(staffText({kNun}, ","));
    ASSERT_EQ(oneLine.size(), byLines.size());
    for (int q = 1; q <= kQuestionCount; ++q)
        EXPECT_EQ(answers(oneLine[0], q), answers(byLines[0], q));
    EXPECT_EQ(oneLine[0].name, byLines[0].name);
}

// One broken text and the words its error has to contain. If the parser accepted the text, errorOf
// would return "" and the case would fail, as each message here is non-empty.
struct MalformedCase {
    std::string text;
    std::string message;  // part of the error
};

class ParseCharactersRefuses : public testing::TestWithParam<MalformedCase> {};

TEST_P(ParseCharactersRefuses, WithAnErrorThatSaysWhere) {
    const std::string error = errorOf([] { parseCharacters(GetParam().text); });
    EXPECT_TRUE(mentions(error, GetParam().message)) << error;
}

// The first text loses its last line and CR LF, which leaves 27 × 13 = 351 items. "Otro" after the
// final line end is one item too many, and so is the empty item that a leading blank line makes.
// The rest keep the count right and spoil one item: lower-case codes, unknown letters, a code of
// two letters, a name of 17 bytes. Characters and items are numbered from 1 in the messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCharactersRefuses,
    testing::Values(
        MalformedCase{
            staffText({}).substr(0, staffText({}).size() - 2 - std::string(kPriest).size()),
            "351 items instead of 364"},
        MalformedCase{staffText({}) + "Otro", "365 items"},
        MalformedCase{"\r\n" + staffText({}), "365 items"},
        MalformedCase{staffText({kNun, "Don Prueba,h,V,N,N,S,S,N,S,N,S,N,M"}),
                      "character 2, item 2 (sex)"},
        MalformedCase{staffText({"Sor Prueba,M,X,A,S,N,N,S,N,S,N,S,R"}),
                      "character 1, item 3 (hair)"},
        MalformedCase{staffText({"Sor Prueba,M,C,AA,S,N,N,S,N,S,N,S,R"}), "item 4 (eyes)"},
        MalformedCase{staffText({"Sor Prueba,M,C,A,S,N,N,S,N,S,N,s,R"}), "item 12 (religious)"},
        MalformedCase{staffText({"Sor Prueba,M,C,A,S,N,N,S,N,S,N,S,F"}), "item 13 (subject)"},
        MalformedCase{staffText({"Sor Perpetua Ruiz,M,C,A,S,N,N,S,N,S,N,S,R"}),
                      "item 1 (name): a name takes 1 to 15 bytes, not 17"}));

TEST(Answers, FollowTheQuestionCatalogue) {
    const Character nun = parseCharacters(staffText({kNun}))[0];
    // Woman; chestnut; blue eyes; glasses, fat, funny, religious; religion.
    const std::vector<int> yes = {3, 9, 10, 13, 15, 17, 21};
    // Runs through all 21 questions, so a wrong yes is caught as well as a missing one. 0 and 22
    // are the nearest numbers outside the range, and both must throw.
    for (int q = 1; q <= kQuestionCount; ++q)
        EXPECT_EQ(answers(nun, q), std::find(yes.begin(), yes.end(), q) != yes.end()) << q;
    EXPECT_THROW(answers(nun, 0), std::out_of_range);
    EXPECT_THROW(answers(nun, 22), std::out_of_range);
}

// ---- The considered pick ----

Character plainCharacter(bool isMan, bool glasses) {
    // Sets just the two traits that the small examples split by. The name is the same for all,
    // since no question depends on it.
    Character c;
    c.name = "X";
    c.isMan = isMan;
    c.glasses = glasses;
    return c;
}

TEST(ConsideredPick, CountsTheQuestionsUntilOneCandidateIsLeft) {
    // Sex and glasses split four characters two by two: always two questions.
    const std::vector<Character> four = {plainCharacter(true, true), plainCharacter(true, false),
                                         plainCharacter(false, true), plainCharacter(false, false)};
    // Four secrets with ten seeds make 40 runs. Whichever of the two questions comes first leaves
    // two candidates, and the other one settles it.
    const PickStatistics square = consideredPickStatistics(four, 10);
    EXPECT_EQ(square.runs, 40);
    EXPECT_DOUBLE_EQ(square.averageQuestions, 2);
    EXPECT_EQ(square.worstQuestions, 2);

    // Two questions that each single out one of three: the one singled out
    // by the question asked needs one, the other two need two, whatever the
    // coin picks first.
    const std::vector<Character> three = {plainCharacter(true, false), plainCharacter(false, true),
                                          plainCharacter(false, false)};
    // Per seed the three secrets take 1 + 2 + 2 questions, hence 5/3 on average and 2 at worst.
    const PickStatistics triangle = consideredPickStatistics(three, 10);
    EXPECT_DOUBLE_EQ(triangle.averageQuestions, 5.0 / 3);
    EXPECT_EQ(triangle.worstQuestions, 2);
}

TEST(ConsideredPick, ReportsCharactersNoQuestionTellsApart) {
    std::vector<Character> characters = staff();
    // Index 8 becomes a copy of index 4, which the statistics count from 1 as characters 5 and 9.
    // The new name does not separate them, because names are not asked about. Each of the two
    // secrets stays unresolved with all 5 seeds: 10 runs out of 28 × 5 = 140, the figures the
    // report must print.
    characters[8] = characters[4];
    characters[8].name = "Gemelo";
    const PickStatistics stats = consideredPickStatistics(characters, 5);
    EXPECT_EQ(stats.twins, (std::vector<std::pair<int, int>>{{5, 9}}));
    EXPECT_EQ(stats.unresolvedRuns, 2 * 5);
    const std::string report = characterReport(characters, 5);
    EXPECT_NE(report.find("Ninguna pregunta distingue a 5 ("), std::string::npos) << report;
    EXPECT_NE(report.find(") de 9 (Gemelo)"), std::string::npos) << report;
    EXPECT_NE(report.find("En 10 de 140 partidas se acabaron las preguntas"), std::string::npos)
        << report;
}

TEST(ConsideredPick, ReportOfTheStaffGivesAverageAndWorst) {
    const std::string report = characterReport(staff(), 20);
    EXPECT_NE(report.find("con 28 secretos y 20 semillas: "), std::string::npos) << report;
    EXPECT_NE(report.find("Cada dos personas se distinguen en alguna pregunta"), std::string::npos);
}

// ---- Phrases and bubbles ----

struct PlaceCase {
    int character;
    BubblePlace place;
};

class BubblePlaceTest : public testing::TestWithParam<PlaceCase> {};

// The tail tip (x + 30, y + 94) aims at the forehead (portrait + (33, 8)),
// then x snaps to 4 mod 8 and y to 6 mod 16; the top row's bubbles would
// leave the screen and stay at y = 6.
TEST_P(BubblePlaceTest, TailPointsAtTheSpeakersFace) {
    // The snapping makes pixels and text cells agree. In the expected places the column is (x +
    // 28) / 8 and the row (y + 26) / 16, both without remainder: x = 252 gives 35, y = 86 gives 7.
    const BubblePlace got = bubblePlaceFor(GetParam().character);
    const BubblePlace& want = GetParam().place;
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.column, want.column);
    EXPECT_EQ(got.row, want.row);
}

// The board has seven portraits to a row, so 7 ends the first row and 8 starts the second. Bubble
// rows lie 96 pixels apart (86, 182, 278); the top one would come to -10 and is held at 6.
INSTANTIATE_TEST_SUITE_P(Board, BubblePlaceTest,
                         testing::Values(PlaceCase{1, {28, 6, 7, 2}}, PlaceCase{4, {252, 6, 35, 2}},
                                         PlaceCase{7, {476, 6, 63, 2}},
                                         PlaceCase{8, {28, 86, 7, 7}},
                                         PlaceCase{15, {28, 182, 7, 13}},
                                         PlaceCase{22, {28, 278, 7, 19}},
                                         PlaceCase{28, {476, 278, 63, 19}}));

struct PhraseRecord {
    std::string phrase;
    int x, y, column, row, character;
};

std::vector<PhraseRecord> recordsOf(const std::string& bocatas) {
    TextFile file("bocatas.dat", std::vector<std::uint8_t>(bocatas.begin(), bocatas.end()));
    std::vector<PhraseRecord> records;
    // A record is one text item and five integers, read in the order of the pointer list, so that
    // order must match the file's. The end is tested between records, which means the text has to
    // hold whole records.
    while (!file.atEnd()) {
        PhraseRecord r;
        r.phrase = file.readItem();
        for (int* number : {&r.x, &r.y, &r.column, &r.row, &r.character})
            *number = file.readInteger();
        records.push_back(r);
    }
    return records;
}

TEST(PhraseFile, EveryRecordOfOurPhrasesFitsItsBubbleAndSpeaker) {
    const std::string bocatas = phraseFile(staff());
    EXPECT_TRUE(hasOnlyCrlfLines(bocatas));
    const std::vector<PhraseRecord> records = recordsOf(bocatas);
    ASSERT_FALSE(records.empty());
    for (const PhraseRecord& r : records) {
        EXPECT_LE(r.phrase.size(), kLongestPhrase) << utf8FromCp850(r.phrase);
        EXPECT_TRUE(isOurText(r.phrase)) << utf8FromCp850(r.phrase);
        // These two stop the test at once, because the number is passed to bubblePlaceFor further
        // down.
        ASSERT_GE(r.character, 1);
        ASSERT_LE(r.character, kCharacterCount);
        EXPECT_TRUE(r.x >= 0 && r.x <= 640 - kBubbleWidth && r.y >= 0 &&
                    r.y <= 480 - kBubbleHeight);
        // Column and row are checked against the record's own x and y, and those against the
        // speaker's place, so the four numbers cannot drift apart.
        EXPECT_EQ(r.column, textColumn(r.x));
        EXPECT_EQ(r.row, textRow(r.y));
        const BubblePlace place = bubblePlaceFor(r.character);
        EXPECT_EQ(std::tie(r.x, r.y), std::tie(place.x, place.y));
    }
    // One run of three per character, in order, and a record after the last.
    std::vector<int> speakers;
    for (const PhraseRecord& r : records) speakers.push_back(r.character);
    // Builds 1, 1, 1, 2, 2, 2 and so on to 28, 28, 28, then a single 1: 85 records. That extra
    // record repeats the first phrase.
    std::vector<int> expected;
    for (int c = 1; c <= kCharacterCount; ++c) expected.insert(expected.end(), 3, c);
    expected.push_back(1);
    EXPECT_EQ(speakers, expected);
    EXPECT_EQ(records.back().phrase, records.front().phrase);
}

// Our phrases are plain sentences: one blank between words, none at the ends.
TEST(PhraseFile, OurPhrasesArePlainSentences) {
    // bubbleText itself swallows extra blanks ("  Pienso,   luego existo " still fits), so a stray
    // blank in the staff file would not stop the phrase file from being written. It is caught
    // here.
    for (const Character& c : staff())
        for (const std::string& phrase : c.phrases) {
            EXPECT_EQ(phrase.find("  "), std::string::npos) << utf8FromCp850(phrase);
            EXPECT_FALSE(phrase.starts_with(' ') || phrase.ends_with(' ')) << utf8FromCp850(phrase);
        }
}

// No bubble means that the sentence cannot be laid out.
struct LayoutCase {
    std::string sentence;  // UTF-8
    std::optional<std::string> bubble;
};

class BubbleLayout : public testing::TestWithParam<LayoutCase> {};

// Lines of 9, 12 and 11: each word on the line it first fits, each line
// centred, the last without trailing blanks.
TEST_P(BubbleLayout, BreaksOnlyBetweenWords) {
    // Widths count bytes, so the sentence goes to code page 850 first; in UTF-8 an "ó" would take
    // two places. The assertion on has_value() comes before the texts are compared, so got is not
    // dereferenced when empty.
    const std::optional<std::string> got = bubbleText(cp850FromUtf8(GetParam().sentence));
    const std::optional<std::string>& want = GetParam().bubble;
    ASSERT_EQ(got.has_value(), want.has_value()) << GetParam().sentence;
    if (want) {
        EXPECT_EQ(utf8FromCp850(*got), *want);
    }
}

// An odd blank goes to the right: "Hola" has 5 to spare in 9, 2 before and 3 after, and those
// after are dropped on the last line. "Matemáticas" needs 11, so the first line stays as 9 blanks
// and the word goes to the second. "Hoy toca", "saltar el" and "plinto y" use up the three lines
// and leave "luego correr" over, hence no bubble; "Anticonstitucional", with 18 letters, is longer
// than the widest line.
INSTANTIATE_TEST_SUITE_P(
    Cases, BubbleLayout,
    testing::Values(
        LayoutCase{"Hola", "  Hola"},
        LayoutCase{"Fuerza es masa por aceleración", "Fuerza es  masa por  aceleración"},
        LayoutCase{"Dos y dos son cuatro; usted, cero", "Dos y dosson cuatro; usted, cero"},
        LayoutCase{"Matemáticas puras", "         Matemáticas    puras"},
        LayoutCase{"  Pienso,   luego existo ", " Pienso, luego existo"},
        // 32 letters, but the words do not break at 9 and 21
        LayoutCase{"¡Año añejo, señor; ñoño niño ñu!", std::nullopt},
        LayoutCase{"Anticonstitucional", std::nullopt},
        LayoutCase{"Hoy toca saltar el plinto y luego correr", std::nullopt}));

TEST(PhraseFile, RefusesAPhraseThatDoesNotFitOrNoPhraseAtAll) {
    // Index 4 is reported as character 5; its word of 23 letters fits no line. The staff is then
    // copied afresh, so that the empty list of character 7 is the one fault left to report.
    std::vector<Character> characters = staff();
    characters[4].phrases[1] = "Anticonstitucionalmente";
    EXPECT_TRUE(mentions(errorOf([&] { phraseFile(characters); }), "character 5"));
    characters = staff();
    characters[6].phrases.clear();
    EXPECT_TRUE(mentions(errorOf([&] { phraseFile(characters); }), "character 7 has no phrase"));
}

// ---- Tunes and the farewell song ----

struct TuneCase {
    // The length in seconds must fall between the two bounds, both included.
    std::string file;
    double shortestSeconds;
    double longestSeconds;
};

class Tune : public testing::TestWithParam<TuneCase> {};

// Only notes, lengths, dots, N, O, >, <, L, P, T and the articulations MN,
// ML, MS: no background music (MB) and no sub-strings (X).
bool usesOnlyTuneCommands(std::string_view item) {
    // An M is checked together with the letter after it, and that letter is then skipped: in "MS"
    // the S would fail by itself, as it is not among the commands below. An M at the end of an
    // item is refused, and so are lower-case letters.
    for (std::size_t i = 0; i < item.size(); ++i) {
        const char c = item[i];
        if (c == 'M') {
            if (i + 1 == item.size() ||
                std::string_view("NLS").find(item[i + 1]) == std::string_view::npos)
                return false;
            ++i;
        } else if (std::string_view("ABCDEFG#+-.0123456789NO<>LPT ").find(c) ==
                   std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// Starts at the second item, passing over the file's first. The same MusicMacro goes through all
// the items, so a tempo or length set in one holds for those after it.
double secondsOf(const std::vector<std::string>& items, MusicMacro& music) {
    double ms = 0;
    for (std::size_t i = 1; i < items.size(); ++i)
        for (const Tone& tone : music.interpret(items[i])) ms += tone.ms;
    return ms / 1000;
}

TEST_P(Tune, PlaysForItsTimeWhateverPlayedBefore) {
    const std::string bytes = fileBytes(dataFile(GetParam().file));
    EXPECT_TRUE(hasOnlyCrlfLines(bytes));
    const std::vector<std::string> items = itemsOf(GetParam().file, bytes);
    ASSERT_GE(items.size(), 2u);
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_TRUE(usesOnlyTuneCommands(items[i])) << "item " << i + 1 << ": " << items[i];

    MusicMacro fresh;
    const double seconds = secondsOf(items, fresh);
    EXPECT_GE(seconds, GetParam().shortestSeconds);
    EXPECT_LE(seconds, GetParam().longestSeconds);
    // Each tune sets its own tempo, octave, length and articulation.
    MusicMacro used;
    // Leaves a fast tempo, the lowest octave, very short notes and staccato behind. A tune that
    // relied on the starting tempo or note length would last a different time here than on the
    // fresh player.
    used.interpret("T255 O0 L64 MS");
    EXPECT_DOUBLE_EQ(secondsOf(items, used), seconds);
}

INSTANTIATE_TEST_SUITE_P(Files, Tune,
                         testing::Values(TuneCase{"PRESEN.SND", 6, 10}, TuneCase{"BRAVO.SND", 2, 4},
                                         TuneCase{"FALLO.SND", 2, 4},
                                         TuneCase{"ADIOS.SND", 30, 45}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores but no dot, so
                             // "PRESEN.SND" becomes "PRESEN".
                             return info.param.file.substr(0, info.param.file.find('.'));
                         });

class Song : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on a first
    // item and at least one sung item.
    void SetUp() override {
        const std::string words = fileBytes(dataFile("ADIOS.KAR"));
        EXPECT_TRUE(hasOnlyCrlfLines(words));
        wordItems = itemsOf("ADIOS.KAR", words);
        tuneItems = itemsOf("ADIOS.SND", fileBytes(dataFile("ADIOS.SND")));
        ASSERT_GE(wordItems.size(), 2u);
    }

    // The lines the status line shows, built as the song builds them.
    std::vector<std::string> lines() const {
        // Starts with one empty line, so back() is valid from the first item on. An item ending in
        // a full stop closes its line and loses the stop, and a new line is opened if items
        // remain; otherwise an empty one would trail. "Ho", "la.", "A", "dios." give "Hola" and
        // "Adios".
        std::vector<std::string> result(1);
        for (std::size_t i = 1; i < wordItems.size(); ++i) {
            const std::string& item = wordItems[i];
            if (item.ends_with('.')) {
                result.back() += item.substr(0, item.size() - 1);
                if (i + 1 < wordItems.size()) result.emplace_back();
            } else {
                result.back() += item;
            }
        }
        return result;
    }

    // Words and notes belong together by index; item 0 of each file is not sung.
    std::vector<std::string> wordItems;
    std::vector<std::string> tuneItems;
};

TEST_F(Song, HasOneWordsItemForEveryNoteItem) {
    EXPECT_TRUE(wordItems.front().starts_with('&')) << wordItems.front();
    // Has to hold before the loop, which uses one index for both lists. An item with a P in its
    // notes contains a pause, and its words must be empty.
    ASSERT_EQ(wordItems.size(), tuneItems.size());
    for (std::size_t i = 1; i < tuneItems.size(); ++i) {
        if (tuneItems[i].find('P') != std::string::npos) {
            EXPECT_EQ(wordItems[i], "") << "a pause sings nothing, item " << i + 1;
        }
    }
    EXPECT_TRUE(wordItems.back().ends_with('.')) << "the last line is never finished";
}

TEST_F(Song, LinesFitTheStatusLine) {
    const std::vector<std::string> song = lines();
    EXPECT_GE(song.size(), 4u);
    EXPECT_LE(song.size(), 8u);
    for (const std::string& line : song) {
        // A line comes out empty when an item that is just "." follows a finished line. The limit
        // of 44 counts letters, since the text has one byte for each.
        EXPECT_FALSE(line.empty());
        EXPECT_LE(line.size(), 44u) << utf8FromCp850(line);
        EXPECT_TRUE(isOurText(line)) << utf8FromCp850(line);
    }
}

}  // namespace
}  // namespace zk::studio
