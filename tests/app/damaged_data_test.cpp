// Damaged copies of the data directory, each played through one tour that
// reaches every reader of the game's files. Every case ends with the
// game's error, "Hit any key to return to system" and status 1, or plays
// on; none crashes, hangs or trips a sanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <thread>

#include "data_lookup.h"
#include "support/command.h"
#include "support/layout.h"
#include "support/rig.h"
#include "support/script_pieces.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// The start panel, the pick, idle chatter, the chain of question panels, a
// question and the computer's turn, the viewer, the score, the computer's
// board, the sound settings, the help, every portrait folded and turned up
// again, a round won and one lost, and the farewell with its song.
std::string tour(int firstGuess, int secondGuess) {
    const Layout& l = gameLayout();
    const auto panel = [&](int entry, int top) { return click(l.panelOption(entry, top)); };
    const std::string right = click({300, 300}, "right") + "wait 0.5\n";
    std::string folds;
    for (int i = 1; i <= kCharacters; ++i) folds += "click " + portrait(i) + "\nwait 0.1\n";
    std::string script =
        piece("start") + piece("auto_answers") + piece("choose", {{"PICK", portrait(5)}}) +
        "wait 12\nkey x\nwait 0.5\n" + right + panel(1, 200) + panel(6, 95) + right + panel(7, 95) +
        right + panel(16, 95) + panel(1, 200) + "wait 2.5\n" + right +
        "until \"...TE TOCA A TI...\" 30\n" +
        piece("viewer", {{"PICK", portrait(3)}, {"SHOT", "x"}}) + piece("score") +
        piece("computer_board") + piece("sound_settings", {{"CLICKS", ""}, {"SHOT", "x"}}) +
        piece("help") + folds + piece("guess", {{"GUESS", portrait(firstGuess)}}) +
        piece("choose", {{"PICK", portrait(5)}}) +
        piece("guess", {{"GUESS", portrait(secondGuess)}}) + piece("leave") + "wait 300\n";
    // Nothing is looked at: screenshots only cost time here.
    return std::regex_replace(script, std::regex("screenshot [^\n]*\n"), "");
}

using TourRun = ProgramRun;

// The program on the tour over a data directory, in a directory of its own.
TourRun playTour(const std::string& script, const fs::path& data, const fs::path& dir) {
    return playProgram(script, dir, "--data '" + data.string() + "'");
}

bool isBlockFile(const Bytes& bytes) {
    return !bytes.empty() && static_cast<unsigned char>(bytes[0]) == 0xFD;
}
bool hasExtension(const fs::path& file, const char* extension) {
    std::string e = file.extension().string();
    std::transform(e.begin(), e.end(), e.begin(), ::tolower);
    return e == extension;
}

// Every run of digits replaced: hostile numbers in a text file.
Bytes numbersAs(const Bytes& bytes, const char* number) {
    return std::regex_replace(bytes, std::regex("[0-9]+"), number);
}
Bytes withBytes(Bytes bytes, std::size_t at, std::initializer_list<unsigned char> values) {
    for (const unsigned char v : values)
        if (at < bytes.size()) bytes[at++] = static_cast<char>(v);
    return bytes;
}

struct Damage {
    std::string name;
    // The damaged contents, or nullopt to remove the file.
    std::function<std::optional<Bytes>(const Bytes&)> apply;
};

// The damages that fit a file: every file missing, empty, cut short and
// with bytes flipped; more for what each kind of file holds.
std::vector<Damage> damagesFor(const fs::path& file, const Bytes& bytes) {
    std::vector<Damage> damages = {
        {"missing", [](const Bytes&) { return std::nullopt; }},
        {"empty", [](const Bytes&) { return Bytes{}; }},
        {"cut_in_half", [](const Bytes& b) { return b.substr(0, b.size() / 2); }},
        {"bytes_flipped",
         [](Bytes b) {
             for (std::size_t i = 3; i < b.size(); i += 11) b[i] = static_cast<char>(~b[i]);
             return b;
         }},
    };
    const auto add = [&](std::string name, std::function<Bytes(const Bytes&)> change) {
        damages.push_back({std::move(name), [change](const Bytes& b) { return change(b); }});
    };
    if (isBlockFile(bytes)) {
        add("length_word_65535", [](const Bytes& b) { return withBytes(b, 5, {0xFF, 0xFF}); });
        add("size_words_65535", [](const Bytes& b) {
            return withBytes(b, 7, {0xFF, 0xFF, 0xFF, 0xFF});
        });
        add("size_words_1x65535", [](const Bytes& b) {
            return withBytes(b, 7, {1, 0, 0xFF, 0xFF});
        });
    } else if (hasExtension(file, ".ggp")) {  // a picture header of 4-byte records
        add("width_huge", [](const Bytes& b) { return withBytes(b, 0, {0xFF, 0xFF, 0xFF, 0x7F}); });
        add("height_huge", [](const Bytes& b) {
            return withBytes(b, 4, {0xFF, 0xFF, 0xFF, 0x7F});
        });
        add("palette_huge", [](const Bytes& b) {
            return withBytes(b, 12 + 4 * 5, {0xFF, 0xFF, 0xFF, 0x7F});
        });
        add("palette_negative", [](const Bytes& b) {
            return withBytes(b, 12, {0xFF, 0xFF, 0xFF, 0xFF});
        });
    } else if (hasExtension(file, ".dat") && file.filename() != "GENTE.DAT" &&
               file.filename() != "bocatas.dat") {  // rectangles of 2-byte records
        add("words_32767", [](const Bytes& b) {
            Bytes d = b;
            for (std::size_t i = 0; i + 1 < d.size(); i += 2) d[i] = '\xFF', d[i + 1] = '\x7F';
            return d;
        });
        add("words_-32768", [](const Bytes& b) {
            Bytes d = b;
            for (std::size_t i = 0; i + 1 < d.size(); i += 2) d[i] = 0, d[i + 1] = '\x80';
            return d;
        });
    } else {  // text: numbers, tunes, words
        for (const char* number : {"1e12", "-1e12", "nan", "0x1p40", "99999", "640"})
            add(std::string("numbers_") + number,
                [number](const Bytes& b) { return numbersAs(b, number); });
        add("no_line_ends",
            [](const Bytes& b) { return std::regex_replace(b, std::regex("[\r\n]+"), ""); });
    }
    return damages;
}

struct Case {
    fs::path file;  // relative to the data directory
    Damage damage;
    std::string name() const { return file.string() + " " + damage.name; }
};

// Every file of the data directory the game reads, relative to it: all but
// the window's icon, which only the window host reads (and goes without
// when it is damaged).
std::vector<fs::path> gameFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(gameDataDir()))
        if (entry.is_regular_file() && entry.path().filename() != kWindowIconFile)
            files.push_back(fs::relative(entry.path(), gameDataDir()));
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const fs::path& file : gameFiles())
        for (Damage& damage : damagesFor(file, readText(gameDataDir() / file)))
            cases.push_back({file, std::move(damage)});
    return cases;
}

// The computer's character in round `round` (from 0) of a run in which
// the player guessed `guess` there: the verdict says it.
int secretOf(const std::string& trace, int round, int guess) {
    const std::regex verdict("(BRAVO !)|HAS FALLADO ! ERA ([^\"]*)\"");
    auto found = std::sregex_iterator(trace.begin(), trace.end(), verdict);
    std::advance(found, round);
    if (found == std::sregex_iterator()) {
        ADD_FAILURE() << "round " << round << " has no verdict";
        return 1;
    }
    return (*found)[1].matched ? guess : characterNamed((*found)[2].str());
}

// The tour with the first round won and the second lost, found by trial
// runs: a guess does not change the secret of its own round.
std::string winningTour(const fs::path& scratch) {
    const int first = secretOf(playTour(tour(1, 1), gameDataDir(), scratch / "probe1").trace, 0, 1);
    const int second =
        secretOf(playTour(tour(first, 1), gameDataDir(), scratch / "probe2").trace, 1, 1);
    return tour(first, second == 1 ? 2 : 1);
}

struct Outcome {
    TourRun run;
    bool failed = false;  // ended with the game's error
};

Outcome damagedRun(const std::string& script, const Case& c, const fs::path& dir) {
    const fs::path data = dir / "data";
    fs::create_directories(dir);
    fs::copy(gameDataDir(), data, fs::copy_options::recursive);
    const std::optional<Bytes> damaged = c.damage.apply(readText(data / c.file));
    if (damaged)
        std::ofstream(data / c.file, std::ios::binary | std::ios::trunc) << *damaged;
    else
        fs::remove(data / c.file);
    Outcome outcome{playTour(script, data, dir / "run")};
    outcome.failed = outcome.run.trace.find(" error \"") != std::string::npos;
    fs::remove_all(dir);
    return outcome;
}

// The report's first line names the file the error came from, "TEXT: FILE",
// but where the damage leaves no data directory at all: without its
// character table a directory is not one.
bool namesAFile(const Case& c, const std::string& errors) {
    if (c.file == "GENTE.DAT" && c.damage.name == "missing") return true;
    const std::string line = errors.substr(0, errors.find('\n'));
    return std::regex_search(line, std::regex("^zurbalikondera: [^:]+: ."));
}

void expectErrorOrPlayOn(const Case& c, const Outcome& o) {
    SCOPED_TRACE(c.name());
    const TourRun& run = o.run;
    ASSERT_NE(run.status, 124) << "hangs";
    EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
    if (o.failed) {
        // The tour's next until may run out while the report waits for its
        // key; the run may then end with the script's status instead.
        const bool untilRanOut = run.errors.find("until") != std::string::npos;
        EXPECT_TRUE(run.status == 1 || (run.status == 3 && untilRanOut)) << run.errors;
        EXPECT_NE(run.trace.find("\"Hit any key to return to system\""), std::string::npos);
        EXPECT_TRUE(run.errors.starts_with("zurbalikondera: ")) << run.errors;
        EXPECT_TRUE(namesAFile(c, run.errors)) << run.errors;
    } else {
        // Played on: to the end of the tour, or off its path (an until ran out).
        EXPECT_TRUE(run.status == 0 || run.status == 3) << run.status << "\n" << run.errors;
    }
}

// The tour on the whole data reads every file of it, so each damage is met
// by the code that reads its file; then every damage, a few runs at a time.
TEST(DamagedData, EveryCaseEndsWithTheGamesErrorOrPlaysOn) {
    TempDataDir scratch;
    const std::string script = winningTour(scratch.path());
    const TourRun intact = playTour(script, gameDataDir(), scratch.path() / "intact");
    ASSERT_EQ(intact.status, 0) << intact.errors;
    EXPECT_EQ(intact.errors, "");
    EXPECT_NE(intact.trace.find("BRAVO !"), std::string::npos);
    EXPECT_NE(intact.trace.find("HAS FALLADO !"), std::string::npos);
    std::string opened = intact.trace;  // each file named as the game spelled it
    std::transform(opened.begin(), opened.end(), opened.begin(), ::tolower);
    for (const fs::path& file : gameFiles()) {
        std::string name = file.filename().string();
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        EXPECT_NE(opened.find(name + "\""), std::string::npos) << name << " is never read";
    }

    const std::vector<Case> cases = allCases();
    std::vector<Outcome> outcomes(cases.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> workers(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    for (std::thread& worker : workers)
        worker = std::thread([&] {
            for (std::size_t k; (k = next++) < cases.size();)
                outcomes[k] = damagedRun(script, cases[k], scratch.path() / std::to_string(k));
        });
    for (std::thread& worker : workers) worker.join();

    std::size_t failed = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        expectErrorOrPlayOn(cases[k], outcomes[k]);
        failed += outcomes[k].failed;
        const TourRun& run = outcomes[k].run;
        std::cout << "  " << cases[k].name() << ": "
                  << (outcomes[k].failed ? run.errors.substr(0, run.errors.find('\n'))
                                         : "played on, status " + std::to_string(run.status))
                  << "\n";
    }
    std::cout << cases.size() << " cases: " << failed << " ended with the error and status 1, "
              << cases.size() - failed << " played on\n";
}

}  // namespace
}  // namespace zk::test
