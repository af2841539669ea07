// Whole games played through the program, headless, as a player would:
// the screens opened from the main screen, their texts and numbers in the
// trace, and golden pictures of each.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "characters/characters.h"
#include "images/pictures.h"
#include "machine/cp850.h"
#include "machine/dos_files.h"
#include "support/command.h"
#include "support/golden.h"
#include "support/png_reader.h"
#include "support/rig.h"
#include "support/script_pieces.h"

namespace zk {
namespace {

namespace fs = std::filesystem;
using test::buttonMiddle;
using test::characterNamed;
using test::piece;
using test::portrait;
using test::readText;

// The farewell song's words as the data holds them: every syllable, and
// the lines they make (a final "." ends a line and is not shown).
struct SongWords {
    std::vector<std::string> syllables;  // UTF-8, the empty ones left out
    std::vector<std::string> lines;

    SongWords() {
        const fs::path file = test::gameDataDir() / "ADIOS.KAR";
        const std::string bytes = readText(file);
        TextFile words(file.string(), {bytes.begin(), bytes.end()});
        words.readItem();
        lines.emplace_back();
        while (!words.atEnd()) {
            std::string item = words.readItem();
            const bool ends = item.ends_with('.');
            if (ends) item.pop_back();
            if (!item.empty()) syllables.push_back(utf8FromCp850(item));
            lines.back() += utf8FromCp850(item);
            if (ends) lines.emplace_back();
        }
    }
};

struct GameRun {
    int status = -1;
    std::string trace;
    fs::path dir;  // where the screenshots were written

    // The trace lines holding `what`, without their milliseconds.
    std::vector<std::string> lines(const std::string& what) const {
        std::vector<std::string> found;
        for (const auto& [ms, line] : events())
            if (line.find(what) != std::string::npos) found.push_back(line);
        return found;
    }
    bool has(const std::string& what) const { return trace.find(what) != std::string::npos; }

    // Every line of the trace: its milliseconds and the rest.
    std::vector<std::pair<double, std::string>> events() const {
        std::vector<std::pair<double, std::string>> all;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);)
            all.emplace_back(std::stod(line), line.substr(line.find(' ') + 1));
        return all;
    }

    // The milliseconds of the first event holding `what`, script commands
    // left out unless asked for.
    double msOf(const std::string& what, bool commands = false) const {
        for (const auto& [ms, line] : events())
            if (line.find(what) != std::string::npos && (commands || !line.starts_with("done ")))
                return ms;
        ADD_FAILURE() << "no event holds " << what;
        return 0;
    }

    // The syllables lit up on the lyrics line from fromMs and before toMs.
    std::size_t syllablesBetween(double fromMs, double toMs) const {
        std::size_t count = 0;
        for (const auto& [ms, line] : events())
            count += line.starts_with("print 2 ") && line.find(" 14 \"") != std::string::npos &&
                     ms >= fromMs && ms < toMs;
        return count;
    }

    // The tone segments that start from fromMs and before toMs.
    std::size_t soundsBetween(double fromMs, double toMs) const {
        std::size_t count = 0;
        for (const auto& [ms, line] : events())
            count += line.starts_with("sound ") && ms >= fromMs && ms < toMs;
        return count;
    }
};

class ScriptedGame : public testing::Test {
protected:
    // Plays the script through the program in a directory of its own.
    GameRun play(const std::string& script) {
        GameRun run;
        run.dir = scratch.path() / ("run" + std::to_string(++runs));
        const test::ProgramRun program = test::playProgram(script, run.dir);
        run.status = program.status;
        run.trace = program.trace;
        return run;
    }

    // The computer's secret of the round that the script leads into, found
    // by a run that guesses character 1 there: the verdict names it.
    int secretAfter(const std::string& prefix) {
        const GameRun probe = play(prefix + piece("guess", {{"GUESS", portrait(1)}}));
        const std::string bravo = "¡ BRAVO !", wrong = "HAS FALLADO ! ERA ";
        const std::size_t won = probe.trace.rfind(bravo), lost = probe.trace.rfind(wrong);
        if (won != std::string::npos && (lost == std::string::npos || won > lost)) return 1;
        if (lost == std::string::npos) {
            ADD_FAILURE() << "the probe ended without a verdict:\n" << probe.trace;
            return 1;
        }
        const std::size_t name = lost + wrong.size();
        return characterNamed(probe.trace.substr(name, probe.trace.find('"', name) - name));
    }

    void expectGolden(const GameRun& run, const std::string& name) {
        test::expectGolden(run.dir / (name + ".png"), name);
    }

    test::TempDataDir scratch;
    int runs = 0;
};

// Level 1 won and lost, level 2 won: the panel shows 2, 1, 50 and 1, 1,
// 100, and 3, 2, 66 in all.
TEST_F(ScriptedGame, TheScoreCountsRoundsWonAndLostPerLevel) {
    const std::string level2 = piece("level", {{"LEVEL", buttonMiddle(8)}});
    std::string script = piece("start");
    const auto playRound = [&](const std::string& before, bool win) {
        const std::string prefix = script + before + piece("choose", {{"PICK", portrait(5)}});
        const int secret = secretAfter(prefix);
        const int guess = win ? secret : secret % kCharacters + 1;
        script = prefix + piece("guess", {{"GUESS", portrait(guess)}});
    };
    playRound("", true);
    playRound("", false);
    playRound(level2, true);
    const GameRun run = play(script + piece("score") + "wait 1\n");
    ASSERT_EQ(run.status, 0) << run.trace;
    EXPECT_EQ(run.lines("¡ BRAVO !   ¡ TU GANAS !").size(), 2u);
    EXPECT_EQ(run.lines("¡ OOHH ! ¡ HAS FALLADO ! ERA ").size(), 1u);
    const std::vector<std::string> expected = {
        R"(print 16 25 5 " 2 ")", R"(print 17 25 5 " 1 ")", R"(print 19 24 5 " 50 ")",
        R"(print 16 29 7 " 1 ")", R"(print 17 29 7 " 1 ")", R"(print 19 27 7 " 100 ")",
        R"(print 16 33 5 " 0 ")", R"(print 16 53 5 " 3 ")", R"(print 17 53 5 " 2 ")",
        R"(print 19 52 5 " 66 ")"};
    for (const std::string& line : expected) EXPECT_EQ(run.lines(line).size(), 1u) << line;
    expectGolden(run, "score");
}

// Character 3 turned down by hand, then viewed; then character 10, face up.
TEST_F(ScriptedGame, TheViewerShowsAFaceDownAndAFaceUpCharacter) {
    const GameRun run =
        play(piece("start") + piece("choose", {{"PICK", portrait(5)}}) +
             piece("fold", {{"PICK", portrait(3)}}) +
             piece("viewer", {{"PICK", portrait(3)}, {"SHOT", "viewer"}}) +
             piece("viewer", {{"PICK", portrait(10)}, {"SHOT", "viewer_face_up"}}) + "wait 1\n");
    ASSERT_EQ(run.status, 0) << run.trace;
    test::Rig rig;
    loadCharacterTable(rig.game);
    for (int i : {3, 10}) {
        SCOPED_TRACE(i);
        const CharacterRecord& c = rig.game.s.characterTable[i];
        const std::string name = utf8FromCp850(trimmedName(c));
        EXPECT_EQ(run.lines("14 \"" + name + "\"").size(), 1u);
        for (const auto& [row, column, field] : {std::tuple{10, 40, &c.sex},
                                                 {11, 40, &c.hair},
                                                 {12, 40, &c.eyes},
                                                 {13, 40, &c.subject},
                                                 {14, 40, &c.religious},
                                                 {16, 26, &c.beard},
                                                 {17, 26, &c.moustache},
                                                 {16, 35, &c.fat},
                                                 {17, 35, &c.veryShort},
                                                 {16, 44, &c.glasses},
                                                 {17, 44, &c.veteran},
                                                 {16, 53, &c.funny}})
            EXPECT_FALSE(run.lines("print " + std::to_string(row) + " " + std::to_string(column) +
                                   " 7 \"" + utf8FromCp850(*field) + "\"")
                             .empty())
                << row << " " << column;
    }
    // Only the face-down portrait is loaded, to be turned up for the panel.
    EXPECT_EQ(run.lines("pro3_1.GGP").size(), 1u);
    EXPECT_TRUE(run.lines("pro10_1.GGP").empty());
    EXPECT_EQ(run.lines("cua66_1.GGP").size(), 2u);
    expectGolden(run, "viewer");
    expectGolden(run, "viewer_face_up");
}

// The computer begins and asks, the player asks and hands back, the
// computer asks again: its board marks every character its two answers
// ruled out.
TEST_F(ScriptedGame, TheComputersBoardMarksWhatItsAnswersRuledOut) {
    const GameRun run = play(
        piece("start_computer") + piece("auto_answers") + piece("choose", {{"PICK", portrait(5)}}) +
        piece("ask", {{"QUESTION", buttonMiddle(15)}}) + piece("computer_board") + "wait 1\n");
    ASSERT_EQ(run.status, 0) << run.trace;
    test::Rig rig;
    loadCharacterTable(rig.game);

    // The computer's questions and the answers given for the player, as the
    // status line showed them.
    std::array<bool, kCharacters + 1> ruledOut{};
    int asked = 0;
    const std::vector<std::string> status = run.lines(" 14 \"");
    for (std::size_t k = 0; k + 2 < status.size(); ++k) {
        if (status[k].find("...ME TOCA A MI...") == std::string::npos) continue;
        const std::string question = status[k + 1].substr(status[k + 1].find('"'));
        const std::string answer = status[k + 2].substr(status[k + 2].find('"'));
        const int yes = answer == "\" ¡ SI ! \"" || answer == "\"HOMBRE\"" ? 1 : 0;
        for (int q = 1; q <= kQuestions; ++q) {
            if (question != "\"" + utf8FromCp850(questionText(q)) + "\"") continue;
            ++asked;
            for (int i = 1; i <= kCharacters; ++i)
                if (answerQuestion(rig.game, q, i) != yes)
                    ruledOut[static_cast<std::size_t>(i)] = true;
        }
    }
    ASSERT_EQ(asked, 2);
    ASSERT_NE(std::count(ruledOut.begin(), ruledOut.end(), true), 0);

    // The mark, as the panel itself shows it, on exactly those characters.
    const test::RgbPicture shot = test::readPng(run.dir / "computer_board.png");
    const auto patch = [&](int x, int y) {
        std::vector<std::uint8_t> pixels;
        for (int row = y; row < y + 45; ++row) {
            const auto from = shot.rgb.begin() + 3 * (row * shot.width + x);
            pixels.insert(pixels.end(), from, from + 3 * 32);
        }
        return pixels;
    };
    const auto mark = patch(403, 114);
    for (int i = 1; i <= kCharacters; ++i) {
        const int r = (i - 1) / 7, c = i - 7 * r;
        EXPECT_EQ(patch(96 + 35 * c, 114 + 48 * r) == mark, ruledOut[static_cast<std::size_t>(i)])
            << "character " << i;
    }
    expectGolden(run, "computer_board");
}

const std::string kTunesBox = "click 257 238\n", kSongsBox = "click 257 270\n";
const std::string kWon = "¡ BRAVO !   ¡ TU GANAS !", kLost = "¡ OOHH ! ¡ HAS FALLADO ! ERA ";

// Both switches off: the verdict of a guess stands two silent seconds, and
// leaving goes straight to the grid, the farewell picture and the end.
TEST_F(ScriptedGame, WithTheSoundSwitchedOffTheGuessAndTheFarewellAreSilent) {
    const GameRun run =
        play(piece("start") + piece("choose", {{"PICK", portrait(5)}}) +
             piece("sound_settings", {{"CLICKS", kTunesBox + kSongsBox}, {"SHOT", "sound"}}) +
             piece("guess", {{"GUESS", portrait(1)}}) + piece("leave") +
             "wait 1.6\nscreenshot farewell.png\nwait 30\n");
    ASSERT_EQ(run.status, 0) << run.trace;
    EXPECT_TRUE(run.lines("BRAVO.SND").empty());
    EXPECT_TRUE(run.lines("FALLO.SND").empty());
    const double verdict = run.msOf(run.has(kWon) ? kWon : kLost);
    EXPECT_EQ(run.msOf("DEJAME INTENTAR"), verdict + 2000);
    EXPECT_EQ(run.soundsBetween(verdict, verdict + 2000), 0u);
    EXPECT_TRUE(run.lines("ADIOS").empty());
    EXPECT_LT(run.msOf("cuafin01.GGP"), run.msOf("exit 0"));
    expectGolden(run, "sound");
    expectGolden(run, "farewell");
}

// Each switch turned off and on again: the guess plays its tune, and
// leaving sings the farewell song before the grid and the picture.
TEST_F(ScriptedGame, WithTheSoundOnTheGuessTuneAndTheSongAreHeard) {
    const GameRun run =
        play(piece("start") + piece("choose", {{"PICK", portrait(5)}}) +
             piece("sound_settings", {{"CLICKS", kTunesBox + kTunesBox + kSongsBox + kSongsBox},
                                      {"SHOT", "sound_on"}}) +
             piece("guess", {{"GUESS", portrait(1)}}) + piece("leave") +
             "wait 1\nscreenshot song.png\nwait 120\n");
    ASSERT_EQ(run.status, 0) << run.trace;
    const bool won = run.has(kWon);
    const double verdict = run.msOf(won ? kWon : kLost);
    EXPECT_EQ(run.lines(won ? "BRAVO.SND" : "FALLO.SND").size(), 1u);
    EXPECT_GT(run.soundsBetween(verdict, run.msOf("DEJAME INTENTAR")), 0u);

    // The song: every line of the words shown, and lit up syllable by
    // syllable, then the farewell picture.
    const double song = run.msOf("ADIOS.SND"), farewell = run.msOf("cuafin01.GGP");
    EXPECT_GT(run.soundsBetween(song, farewell), 0u);
    const SongWords words;
    for (const std::string& line : words.lines) {
        if (line.empty()) continue;
        EXPECT_EQ(run.lines(" 7 \"" + line + "\"").size(), 1u) << line;
    }
    EXPECT_EQ(run.syllablesBetween(song, farewell), words.syllables.size());
    EXPECT_TRUE(run.has(" exit 0"));
    expectGolden(run, "sound_on");
    expectGolden(run, "song");
}

// A key during the song ends it after the note it came in; the farewell
// follows and the program ends as usual.
TEST_F(ScriptedGame, AKeyCutsTheSongShort) {
    const GameRun run = play(piece("start") + piece("choose", {{"PICK", portrait(5)}}) +
                             piece("leave") + "wait 2\nkey Space\nwait 30\n");
    ASSERT_EQ(run.status, 0) << run.trace;
    const double key = run.msOf("done key Space", true);
    const double song = run.msOf("ADIOS.SND"), farewell = run.msOf("cuafin01.GGP");
    // Only the rest of the note that was sounding, and its syllable.
    EXPECT_GT(run.syllablesBetween(song, key), 0u);
    EXPECT_LE(run.syllablesBetween(key, farewell), 1u);
    EXPECT_LE(run.soundsBetween(key, farewell), 2u);
    EXPECT_LT(run.syllablesBetween(song, farewell), SongWords().syllables.size());
    EXPECT_TRUE(run.has(" exit 0"));
}

// All four pages, forward and back; leaving from the last page gives the
// screen and the whole of it back to the pointer.
TEST_F(ScriptedGame, TheHelpGoesForwardAndBackThroughItsFourPages) {
    const GameRun run = play(piece("start") + piece("choose", {{"PICK", portrait(5)}}) +
                             piece("help") + "wait 1\n");
    ASSERT_EQ(run.status, 0) << run.trace;
    std::vector<std::string> pages;
    for (const std::string& line : run.lines("ayu"))
        pages.push_back(line.substr(line.find("ayu"), 5));
    EXPECT_EQ(pages, (std::vector<std::string>{"ayu11", "ayu22", "ayu11", "ayu22", "ayu33", "ayu22",
                                               "ayu33", "ayu44", "ayu33", "ayu44"}));
    EXPECT_TRUE(test::readPng(run.dir / "before_help.png").rgb ==
                test::readPng(run.dir / "after_help.png").rgb);
    for (const char* page : {"help1", "help2", "help3", "help4"}) expectGolden(run, page);
}

// A key during the fade ends it at once: the text screen and the end come
// sooner than after the whole fade, a step a display frame.
TEST_F(ScriptedGame, AKeyCutsTheFadeShort) {
    const std::string toLeave =
        piece("start") + piece("choose", {{"PICK", portrait(5)}}) +
        piece("sound_settings", {{"CLICKS", kSongsBox}, {"SHOT", "unused"}}) + piece("leave");
    const GameRun whole = play(toLeave + "wait 30\n");
    const double left = whole.msOf("done click " + buttonMiddle(14), true),
                 fade = whole.msOf("velmarCO.ggp");
    const double keyAt = fade + 50;
    const GameRun cut =
        play(toLeave + "wait " + std::to_string((keyAt - left) / 1000) + "\nkey Space\nwait 30\n");
    ASSERT_EQ(cut.status, 0) << cut.trace;
    EXPECT_EQ(cut.msOf("velmarCO.ggp"), fade);

    test::Rig rig;
    int largest = 0;
    for (const std::int32_t entry : readPalette(rig.game, "C:\\IMAGENES\\velmarCO.ggp"))
        largest = std::max({largest, entry & 63, (entry >> 8) & 63, (entry >> 16) & 63});
    const int steps = largest / 5 + 1;
    EXPECT_GE(whole.msOf("exit 0") - fade, steps * 1000.0 / 60 - 1);
    EXPECT_LT(cut.msOf("exit 0"), keyAt + 20);
}

}  // namespace
}  // namespace zk
