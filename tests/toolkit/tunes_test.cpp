/*
 * Checks the playing of tune files and the fixed refusal sound by the tones that reach the
 * speaker. Tests compare the tones in the trace with those the same strings give when handed
 * straight to the machine, so they do not spell out frequencies. Scripts press keys or buttons at
 * set times to show that a tune is stopped only between strings, whereas the refusal sound always
 * runs to its end. A small host of its own records the order of cue and tones.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "sound/sound.h"
#include "support/rig.h"
#include "ui/pointer.h"

namespace zk {
namespace {

using test::Rig;
using test::TempDataDir;

// "<ms> sound <hz> <length>" without its time, so runs can be compared.
std::vector<std::string> tones(const Rig& rig) {
    // The time in front of each entry is cut off, since the same tones may start at different
    // moments in two runs.
    std::vector<std::string> out;
    for (const std::string& line : rig.traceLines(" sound "))
        out.push_back(line.substr(line.find("sound")));
    return out;
}

// What the speaker gives for these strings played one after the other.
std::vector<std::string> tonesOf(const std::vector<std::string>& strings) {
    // All strings go to one machine in turn, so tempo and length set by one carry over to the
    // next, as they do within a tune file.
    Rig rig;
    for (const auto& s : strings) rig.machine.playTune(s);
    return tones(rig);
}

const std::string kQuarterC = "T120 L4 C";  // 500 ms

std::string tuneOf(int strings) {
    // The first item is the title and is not played, so the argument counts only the strings that
    // sound.
    std::string text = "Bienvenida\n";
    for (int i = 0; i < strings; ++i) text += kQuarterC + "\n";
    return text;
}

struct TuneRig {
    explicit TuneRig(const std::string& tune, const std::string& script = "wait 3600\n")
        : rig(script, dir.path()) {
        dir.write("PRESEN.SND", tune);
        rig.machine.mouseReset();
    }
    // Declared before rig, whose initialiser needs the directory's path.
    TempDataDir dir;
    Rig rig;
};

TEST(Tunes, TheExtensionIsAddedOnlyWhenMissing) {
    // The ending counts only with its dot and in full, in any case: "SND" and "X.SN" both get one
    // added. The files hold a title only, so nothing sounds and the open is all that matters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"PRESEN", "PRESEN.SND"}, {"bravo.snd", "bravo.snd"}, {"FALLO.SND", "FALLO.SND"},
        {"X.SN", "X.SN.SND"},     {"SND", "SND.SND"},         {"fallo.Snd", "fallo.Snd"}};
    for (const auto& [name, file] : cases) {
        TempDataDir dir;
        dir.write(file, "solo\n");
        Rig rig("wait 3600\n", dir.path());
        playTuneFile(rig.game, name);
        EXPECT_EQ(rig.traceLines("open"),
                  std::vector<std::string>{"0 open \"C:\\\\\\\\" + file + "\""})
            << name;
    }
}

TEST(Tunes, TheFirstItemIsATitleAndTheRestArePlayed) {
    // Items are separated by line ends and by commas, and quotes around an item are dropped: "D,E"
    // gives two strings and the quoted one plays as MS F.
    TuneRig t("Bienvenida\nT120 L4 C\nD,E\n\"MS F\"\n");
    playTuneFile(t.rig.game, "PRESEN");
    EXPECT_EQ(tones(t.rig), tonesOf({"T120 L4 C", "D", "E", "MS F"}));
}

TEST(Tunes, ASingleItemPlaysNothing) {
    TuneRig t("solo el titulo\n");
    playTuneFile(t.rig.game, "PRESEN");
    EXPECT_TRUE(tones(t.rig).empty());
}

TEST(Tunes, AKeyStopsTheTuneAfterTheStringSoundingAndIsTaken) {
    // The key comes at 0.2 s, inside the first 500 ms string, which still sounds to its end. Only
    // that key is taken, so "b" is left for the next reader.
    TuneRig t(tuneOf(5), "wait 0.2\nkey a\nkey b\nwait 3600\n");
    playTuneFile(t.rig.game, "PRESEN");
    EXPECT_EQ(tones(t.rig), tonesOf({kQuarterC}));
    EXPECT_EQ(t.rig.machine.readKey(), "b");
    EXPECT_EQ(t.rig.machine.readKey(), "");
}

TEST(Tunes, AMouseButtonStopsTheTuneAndStaysInTheMouseState) {
    // 0.7 s lies in the second string, so two strings sound. The button remains in the game state
    // for the caller to see.
    TuneRig t(tuneOf(5), "wait 0.7\npress right\nwait 3600\n");
    playTuneFile(t.rig.game, "PRESEN");
    EXPECT_EQ(tones(t.rig), tonesOf({kQuarterC, kQuarterC}));
    EXPECT_EQ(t.rig.game.s.mouse.buttons, 2);
}

TEST(Tunes, AButtonDownAtTheLastPollPlaysNothing) {
    TuneRig t(tuneOf(5));
    // Set only in the game state while the scripted mouse has nothing pressed, so the tune must
    // look at the last poll before making a new one. The file is opened all the same.
    t.rig.game.s.mouse.buttons = 1;
    playTuneFile(t.rig.game, "PRESEN");
    EXPECT_TRUE(tones(t.rig).empty());
    EXPECT_EQ(t.rig.traceLines("open").size(), 1u);
}

TEST(Tunes, AnUntilTheEndTuneSoundsWhole) {
    TuneRig t(tuneOf(3));
    playTuneFile(t.rig.game, "PRESEN");
    EXPECT_EQ(tones(t.rig), tonesOf({kQuarterC, kQuarterC, kQuarterC}));
    EXPECT_NEAR(t.rig.host.nowMs(), 1500, 10);
}

TEST(Tunes, AMissingOrEmptyFileEndsWithTheMachinesReport) {
    // nullopt writes no file at all; the other case writes an empty one, where already the title
    // runs past the end.
    for (const auto& [content, error] :
         {std::pair<std::optional<std::string>, std::string>{std::nullopt, kFileNotFound},
          {"", kInputPastEnd}}) {
        TempDataDir dir;
        if (content) dir.write("BRAVO.SND", *content);
        Rig rig("wait 3600\n", dir.path());
        try {
            playTuneFile(rig.game, "BRAVO");
            ADD_FAILURE() << "played";
        } catch (const BasicError& e) {
            EXPECT_EQ(e.text, error);
            EXPECT_EQ(e.file, "C:\\\\BRAVO.SND");
        }
    }
}

TEST(Refusal, SixtyFiveTonesUpAndDown) {
    std::vector<std::string> expected;
    // 33 tones from 130 to 770 and 32 from 770 down to 150 make 65, with 770 sounding twice. Each
    // lasts 0.3 of a clock tick at 18.2 ticks a second, 300 / 18.2 = 16.484 ms.
    for (int hz = 130; hz <= 770; hz += 20)
        expected.push_back("sound " + std::to_string(hz) + " 16.484");
    for (int hz = 770; hz >= 150; hz -= 20)
        expected.push_back("sound " + std::to_string(hz) + " 16.484");
    ASSERT_EQ(expected.size(), 65u);

    Rig rig;
    playRefusal(rig.game);
    EXPECT_EQ(tones(rig), expected);
    EXPECT_NEAR(rig.host.nowMs(), 65 * 0.3 * 1000 / 18.2, 0.01);
}

// A host that writes down the cue and the tones in the order they come.
struct CueHost final : Host {
    double now = 0;
    std::vector<std::string> events;
    double nowMs() const override { return now; }
    double startSecondsOfDay() const override { return 0; }
    // Every poll moves the clock on by 1 ms, so a loop that polls until some time has passed can
    // end.
    void poll(InputSink&, const MachineView&, double) override { now += 1; }
    void waitUntil(double untilMs, bool, InputSink&, const MachineView&) override {
        now = std::max(now, untilMs);
    }
    void present(const Frame&) override {}
    void sound(const ToneSegment&) override { events.push_back("tone"); }
    void refusalCue(const PictureArea& a) override {
        events.push_back("cue " + std::to_string(a.x1) + " " + std::to_string(a.y1) + " " +
                         std::to_string(a.x2) + " " + std::to_string(a.y2));
    }
};

TEST(Refusal, TellsTheHostOnceBeforeItsFirstToneWhereTheStatusStripIs) {
    CueHost host;
    Machine machine(host, test::gameDataDir());
    Game game(machine);
    playRefusal(game);
    ASSERT_FALSE(host.events.empty());
    // The cue has to be the first event, with the corners of the status strip. One cue and 65
    // tones make the 66 events checked below, so it cannot come twice.
    EXPECT_EQ(host.events.front(), "cue 25 12 391 32");
    EXPECT_EQ(std::ranges::count(host.events, "tone"), 65);
    EXPECT_EQ(host.events.size(), 66u);
}

TEST(Refusal, ItCannotBeCutShort) {
    Rig rig("key a\npress left\nwait 3600\n");
    rig.machine.mouseReset();
    // Puts the pressed button into the game state, which would keep a tune file from playing. The
    // refusal still gives its 65 tones and leaves the waiting key unread.
    pollMouse(rig.game);
    playRefusal(rig.game);
    EXPECT_EQ(tones(rig).size(), 65u);
    EXPECT_EQ(rig.machine.readKey(), "a");
}

}  // namespace
}  // namespace zk
