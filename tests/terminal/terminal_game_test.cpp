// The game in a real terminal, driven from outside as a player drives it:
// tmux runs `zurbalikondera --terminal` (with no display, so no window can
// be what answers), the test types and clicks into it with send-keys and
// reads its cells with capture-pane.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>

#include "characters/characters.h"
#include "hosts/terminal/cell_picture.h"
#include "support/command.h"
#include "support/layout.h"
#include "support/live_player.h"
#include "support/png_reader.h"
#include "support/rig.h"
#include "terminal/tmux_terminal.h"

namespace zk {
namespace {

namespace fs = std::filesystem;
using test::readText;

constexpr int kColumns = 162, kRows = 62;
constexpr const char* kWelcome = "BIENVENIDOS A ¿ZURBALIKONDERA? 1.0";
// The last file the start opens before the starting-side panel waits.
constexpr const char* kPanelShown = "cua77_1.GGP";
constexpr const char* kPickYours = "...ELIGE TU PERSONAJE...";
constexpr const char* kYourTurn = "...TE TOCA A TI...";

// The terminal's modes, as tmux keeps them for the pane.
constexpr const char* kModes =
    "alternate #{alternate_on} cursor #{cursor_flag} mouse #{mouse_any_flag}#{mouse_button_flag}"
    "#{mouse_standard_flag} sgr #{mouse_sgr_flag}";
constexpr const char* kModesAsGiven = "alternate 0 cursor 1 mouse 000 sgr 0";
// Every move reported (tmux keeps the widest of the mouse modes asked for).
constexpr const char* kModesInGame = "alternate 1 cursor 0 mouse 100 sgr 1";

class InTerminal : public testing::Test {
protected:
    void SetUp() override {
        if (!test::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    }

    // The game in a terminal of its own. The shell around it notes the
    // terminal's settings before and after, and the status; the game writes
    // its process id, its trace and its recording.
    void start(const std::string& colorterm = "truecolor", const std::string& options = "") {
        const std::string script =
            "trap : INT\n"
            "stty -g > before.txt\n"
            "env -u DISPLAY -u WAYLAND_DISPLAY COLORTERM='" +
            colorterm + "' sh -c 'echo $$ > game.pid; exec \"$0\" \"$@\"' '" + ZK_GAME_EXE +
            "' --terminal --data '" + test::gameDataDir().string() +
            "' --trace trace.txt --record record.zks " + options +
            "\n"
            "echo $? > status.txt\n"
            "stty -g > after.txt\n"
            "exec sleep 600\n";
        terminal.emplace(kColumns, kRows, scratch.path(), script);
    }

    // Waits, a minute at most, until the trace holds the text `times` times.
    bool traceHolds(const std::string& text, int times = 1) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string trace = file("trace.txt");
            int found = 0;
            for (std::size_t at = 0; (at = trace.find(text, at)) != std::string::npos; ++at)
                ++found;
            if (found >= times) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // The status the game ended with, once it has.
    std::string status() const {
        if (!test::PipedGame::waitUntilFileHolds(scratch.path() / "status.txt", "\n")) return "";
        std::string text = readText(scratch.path() / "status.txt");
        return text.substr(0, text.size() - 1);
    }
    std::string file(const char* name) const { return readText(scratch.path() / name); }

    // The cell whose centre points nearest to a place of the picture.
    static std::pair<int, int> cellAt(Point place) {
        const DotLayout layout = fitDots(kColumns, kRows);
        std::pair<int, int> best{0, 0};
        int bestDistance = std::numeric_limits<int>::max();
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const PicturePixel at = pixelOfCell(layout, column, row);
                const int distance = std::abs(at.x - place.x) + std::abs(at.y - place.y);
                if (distance < bestDistance) best = {column, row}, bestDistance = distance;
            }
        return best;
    }
    // Clicks there in the terminal; the picture's pixel it lands on, as a
    // script names it.
    std::string click(Point place, int button = 0) const {
        const auto [column, row] = cellAt(place);
        terminal->click(column, row, button);
        const PicturePixel at = pixelOfCell(fitDots(kColumns, kRows), column, row);
        return std::to_string(at.x) + " " + std::to_string(at.y);
    }

    test::TempDataDir scratch;
    std::optional<test::TmuxTerminal> terminal;
};

// --- The picture ------------------------------------------------------------

// The start screen as the headless game shows it, in 640x480 pixels.
test::RgbPicture headlessStartScreen(const fs::path& dir) {
    const test::ProgramRun run = test::playProgram(
        "until \"" + std::string(kWelcome) + "\" 10\nwait 12\nscreenshot start.png\n", dir);
    EXPECT_EQ(run.status, 0) << run.errors;
    return test::readPng(dir / "start.png");
}

// The cells of that picture scaled to a terminal of columns x rows: each dot
// the mean of the pixels it stands for, as the terminal names the colour.
using Cells = std::vector<std::vector<test::CapturedCell>>;
Cells expectedCells(const test::RgbPicture& picture, ColourDepth depth, int columns, int rows) {
    const DotLayout layout = fitDots(columns, rows);
    const auto dot = [&](int column, int halfRow) {
        std::array<int, 3> mean{};
        if (const auto area = areaOfDot(layout, column, halfRow)) {
            const int count = (area->x2 - area->x1 + 1) * (area->y2 - area->y1 + 1);
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                for (int y = area->y1; y <= area->y2; ++y)
                    for (int x = area->x1; x <= area->x2; ++x)
                        sum += picture.rgb[static_cast<std::size_t>((y * picture.width + x) * 3 +
                                                                    channel)];
                mean[channel] = (sum + count / 2) / count;
            }
        }
        if (depth == ColourDepth::Palette256)
            return "5;" + std::to_string(nearestOf256(
                              static_cast<std::uint32_t>(mean[0] << 16 | mean[1] << 8 | mean[2])));
        return "2;" + std::to_string(mean[0]) + ";" + std::to_string(mean[1]) + ";" +
               std::to_string(mean[2]);
    };
    Cells cells(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cells[row].push_back({dot(column, 2 * row), dot(column, 2 * row + 1)});
    return cells;
}

// What COLORTERM says, and the colours the terminal is then given.
struct Colours {
    const char* colorterm;
    ColourDepth depth;
};

void PrintTo(const Colours& colours, std::ostream* out) {
    *out << "COLORTERM=" << colours.colorterm;
}

class TerminalPicture : public InTerminal, public testing::WithParamInterface<Colours> {
protected:
    // How many cells differ from the expected ones once the pane has settled
    // on them: it shows the game's next frame within a frame of the
    // terminal's, and a new size when the game next polls.
    int cellsApartOnceSettled(const Cells& expected) const {
        std::size_t apart = 0;
        for (int tries = 0; tries < 600; ++tries) {
            const Cells shown = test::capturedCells(terminal->capture());
            apart =
                std::max(shown.size(), expected.size()) - std::min(shown.size(), expected.size());
            for (std::size_t row = 0; row < std::min(shown.size(), expected.size()); ++row)
                for (std::size_t column = 0; column < expected[row].size(); ++column)
                    apart +=
                        column >= shown[row].size() || shown[row][column] != expected[row][column];
            if (apart == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return static_cast<int>(apart);
    }
};

// The start screen, then the same on the terminal made smaller.
TEST_P(TerminalPicture, TheStartScreenIsTheHeadlessFrameScaledToTheTerminal) {
    const auto [colorterm, depth] = GetParam();
    const test::RgbPicture headless = headlessStartScreen(scratch.path() / "headless");
    start(colorterm);
    ASSERT_TRUE(traceHolds(kPanelShown)) << file("trace.txt");
    EXPECT_EQ(cellsApartOnceSettled(expectedCells(headless, depth, kColumns, kRows)), 0)
        << terminal->capture();
    terminal->resize(100, 30);
    EXPECT_EQ(cellsApartOnceSettled(expectedCells(headless, depth, 100, 30)), 0)
        << terminal->capture();
}

INSTANTIATE_TEST_SUITE_P(Colours, TerminalPicture,
                         testing::Values(Colours{"truecolor", ColourDepth::Truecolor},
                                         Colours{"", ColourDepth::Palette256}),
                         [](const auto& info) {
                             return *info.param.colorterm ? "Truecolor" : "Palette256";
                         });

// --- Playing ----------------------------------------------------------------

// The trace's prints, tones and opened files, without their moments, up to
// the last line that holds `until`: what the game did, which a headless run
// of the same actions does the same.
std::vector<std::string> shownUpTo(const std::string& trace, const std::string& until) {
    std::vector<std::string> shown, upTo;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const std::string event = line.substr(line.find(' ') + 1);
        if (event.starts_with("print ") || event.starts_with("open ") ||
            event.starts_with("sound "))
            shown.push_back(event);
        if (event.find(until) != std::string::npos) upTo = shown;
    }
    return upTo;
}

// The last question the trace shows on the status line.
std::optional<int> lastQuestionIn(const std::string& trace) {
    std::optional<int> last;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t quote = line.find('"');
        if (line.find(" print ") == std::string::npos || quote == std::string::npos) continue;
        if (const auto q = test::questionOfText(line.substr(quote + 1, line.size() - quote - 2)))
            last = q;
    }
    return last;
}

// A round as a player plays it, with the mouse and a key: the starting
// side chosen, a face clicked into the card slot, a question asked with a
// click, the computer's question answered with a key, a guess. A headless run
// of the same actions at the same time of day shows the same.
TEST_F(InTerminal, ARoundPlaysAsTheSameActionsPlayHeadless) {
    const test::Layout& layout = test::gameLayout();
    test::Rig characters;
    loadCharacterTable(characters.game);
    start();
    std::string actions;  // the same, as a script
    const auto until = [&](const std::string& text, int times = 1) {
        EXPECT_TRUE(traceHolds(text, times)) << "no " << text << " in\n" << file("trace.txt");
        actions += "until \"" + text + "\" 60\n";
    };
    std::vector<std::string> clicked;  // the pixels, as "X Y"
    const auto clickOn = [&](Point place, int button = 0) {
        clicked.push_back(click(place, button));
        actions += "click " + clicked.back() + (button ? " right\n" : "\n");
    };
    // The first of the texts the trace shows; a text quoted as the trace
    // quotes a print, where it could stand inside another.
    const auto untilOneOf = [&](const std::vector<std::string>& texts) {
        for (int tries = 0; tries < 6000; ++tries) {
            const std::string trace = file("trace.txt");
            for (const std::string& text : texts)
                if (trace.find(text) != std::string::npos) {
                    const std::string bare =
                        text.starts_with('"') ? text.substr(1, text.size() - 2) : text;
                    actions += "until \"" + bare + "\" 60\n";
                    return;
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "none of the texts in\n" << file("trace.txt");
    };

    until(kWelcome);
    ASSERT_TRUE(traceHolds(kPanelShown));
    actions += "wait 10\n";
    clickOn(layout.startOption(40));  // the player begins
    clickOn(layout.startOption(44));
    until(kPickYours);
    clickOn(test::Layout::portrait(5));
    until(kYourTurn);
    clickOn(layout.button(115));
    untilOneOf({"\"\u00a1 SI !\"", "\"NO\"", "\"HOMBRE\"", "\"MUJER\""});
    clickOn({300, 300}, 2);  // the right button ends the turn
    until("...ME TOCA A MI...");
    // The computer asks; the player answers truly, by key.
    untilOneOf({"SI          -          NO", "HOMBRE      -       MUJER"});
    const auto asked = lastQuestionIn(file("trace.txt"));
    ASSERT_TRUE(asked) << file("trace.txt");
    const std::string key = answerQuestion(characters.game, *asked, 5).value() == 1 ? "s" : "n";
    terminal->keys(key);
    actions += "key " + key + "\n";
    until(kYourTurn, 2);
    clickOn(layout.button(137));
    until("...INDICA CUAL ES MI PERSONAJE...");
    clickOn(test::Layout::portrait(3));
    until("DEJAME INTENTAR ADIVINAR EL TUYO");
    until(kPickYours, 2);
    terminal->keys("C-c");
    EXPECT_EQ(status(), "0");

    // The clicks reached the game where the cells show the picture.
    const std::string recording = file("record.zks");
    for (const std::string& at : clicked)
        EXPECT_NE(recording.find("move " + at + "\n"), std::string::npos) << at;

    const std::string time = recording.substr(0, recording.find('\n') + 1);
    ASSERT_TRUE(time.starts_with("time ")) << recording;
    const test::ProgramRun headless =
        test::playProgram(time + actions, scratch.path() / "headless");
    EXPECT_EQ(headless.status, 0) << headless.errors;
    const auto shown = shownUpTo(file("trace.txt"), kPickYours);
    EXPECT_GT(shown.size(), 20u);
    EXPECT_EQ(shown, shownUpTo(headless.trace, kPickYours));
}

// --- Ending -----------------------------------------------------------------

struct WayOut {
    const char* name;
    const char* options;
    std::string status;
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class TerminalWayOut : public InTerminal, public testing::WithParamInterface<WayOut> {
protected:
    // Ends the game the way the case names, once it has started.
    void end(const std::string& way) {
        if (way == "Farewell") {
            ASSERT_TRUE(traceHolds(kPanelShown));
            const test::Layout& layout = test::gameLayout();
            click(layout.startOption(40));
            click(layout.startOption(44));
            ASSERT_TRUE(traceHolds(kPickYours));
            click(layout.button(114));
        } else if (way == "ErrorReport") {
            ASSERT_TRUE(traceHolds("Hit any key to return to system"));
            terminal->keys("x");
        } else {
            ASSERT_TRUE(traceHolds(kWelcome));
            if (way == "CtrlC") terminal->keys("C-c");
            if (way == "Sigterm") kill(std::stoi(file("game.pid")), SIGTERM);
        }
    }
};

// However the game ends, the terminal is as it was: its settings, the
// screen it showed, the cursor, no mouse reports; and what the program said
// on standard error meanwhile shows there.
TEST_P(TerminalWayOut, TheTerminalIsGivenBack) {
    const WayOut& way = GetParam();
    start("truecolor", way.options);
    ASSERT_TRUE(traceHolds(" print "));
    EXPECT_EQ(terminal->show(kModes), kModesInGame);
    const std::string tty = terminal->show("#{pane_tty}");
    EXPECT_NE(test::runCommand("stty -g -F " + tty).out, file("before.txt"));
    end(way.name);
    EXPECT_EQ(status(), way.status);
    EXPECT_TRUE(file("trace.txt").ends_with(" exit " + way.status + "\n")) << file("trace.txt");
    ASSERT_TRUE(test::PipedGame::waitUntilFileHolds(scratch.path() / "after.txt", "\n"));
    EXPECT_EQ(file("after.txt"), file("before.txt"));
    EXPECT_EQ(terminal->show(kModes), kModesAsGiven);
    if (way.status == "1") {
        EXPECT_NE(terminal->capture().find("zurbalikondera: Data directory not found"),
                  std::string::npos)
            << terminal->capture();
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, TerminalWayOut,
                         testing::Values(WayOut{"Farewell", "", "0"}, WayOut{"CtrlC", "", "0"},
                                         WayOut{"Sigterm", "", "0"},
                                         WayOut{"ErrorReport", "--data /nowhere", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The game refuses a right click while the player picks a face: the
// terminal rings its bell.
TEST_F(InTerminal, ARefusalRingsTheBell) {
    start();
    ASSERT_TRUE(traceHolds(kPanelShown));
    const test::Layout& layout = test::gameLayout();
    click(layout.startOption(40));
    click(layout.startOption(44));
    ASSERT_TRUE(traceHolds(kPickYours));
    EXPECT_EQ(terminal->show("#{window_bell_flag}"), "0");
    click({300, 300}, 2);
    ASSERT_TRUE(traceHolds(" sound 130 ")) << file("trace.txt");
    for (int tries = 0; tries < 600 && terminal->show("#{window_bell_flag}") != "1"; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(terminal->show("#{window_bell_flag}"), "1");
    terminal->keys("C-c");
    EXPECT_EQ(status(), "0");
    EXPECT_EQ(test::refusalsIn(file("trace.txt")), 1);
}

// Without a terminal to play in the program says so, as it does without a
// display, and the outputs asked for are finished all the same.
TEST(TerminalAbsent, TheProgramSaysThereIsNoTerminal) {
    const test::TempDataDir scratch;
    const fs::path trace = scratch.path() / "trace.txt";
    const test::CommandRun run =
        test::runCommand("setsid -w '" + std::string(ZK_GAME_EXE) + "' --terminal --trace '" +
                         trace.string() + "' </dev/null 2>&1; echo \"status $?\"");
    EXPECT_NE(run.out.find("zurbalikondera: no terminal to play in: "), std::string::npos)
        << run.out;
    EXPECT_TRUE(run.out.ends_with("status 2\n")) << run.out;
    EXPECT_TRUE(readText(trace).ends_with(" exit 2\n")) << readText(trace);
}

}  // namespace
}  // namespace zk
