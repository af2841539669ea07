#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "machine/errors.h"
#include "support/rig.h"

namespace zk {
namespace {

using test::Rig;
using test::TempDataDir;

TEST(MachineText, PrintTextAdvancesAndTraces) {
    Rig rig;
    Machine& m = rig.machine;
    m.setGraphicsMode();
    m.moveTextCursor(2, 5);
    m.setTextColour(14);
    m.printText("HOLA", true);
    m.printText("X", false);
    EXPECT_EQ(m.screen().rowText(2).substr(4, 4), "HOLA");
    EXPECT_EQ(m.screen().cell(3, 1), 'X');
    EXPECT_EQ(rig.traceLines("print"),
              (std::vector<std::string>{"0 print 2 5 14 \"HOLA\"", "0 print 3 1 14 \"X\""}));
    EXPECT_NO_THROW(m.moveTextCursor(30, 80));  // the grid's last cell
    EXPECT_THROW(m.moveTextCursor(31, 1), BasicError);
    EXPECT_THROW(m.moveTextCursor(30, 81), BasicError);
}

TEST(MachineText, TeletypeRunsAreTracedAsOnePrint) {
    Rig rig;
    Machine& m = rig.machine;
    m.setGraphicsMode();
    m.fillBox(0, 0, 639, 479, 15);
    m.moveTextCursor(5, 10);
    for (char c : std::string("\xA8Qu\x82?")) m.teletypeChar(static_cast<std::uint8_t>(c), 150);
    m.moveTextCursor(6, 9);
    m.teletypeChar('a', 150);
    m.printText("", false);  // ends the run
    EXPECT_EQ(rig.traceLines("print 5")[0], "0 print 5 10 150 \"¿Qué?\"");
    EXPECT_EQ(rig.traceLines("print 6")[0], "0 print 6 9 150 \"a\"");
    // Glyph pixels of 'Q' are 15 xor 6; the cell's other pixels stay 15.
    bool sawXor = false;
    for (int y = 64; y < 80; ++y)
        for (int x = 80; x < 88; ++x) {
            const int p = m.screen().pixel(x, y);
            EXPECT_TRUE(p == 15 || p == 9);
            sawXor |= p == 9;
        }
    EXPECT_TRUE(sawXor);
}

// The mode switch leaves the screen as it was new: every pixel 0, no text,
// the start palette.
TEST(MachineDisplay, SwitchingToGraphicsAgainStartsAFreshScreen) {
    Rig rig;
    Machine& m = rig.machine;
    m.setGraphicsMode();
    const Screen fresh;
    m.fillBox(10, 10, 200, 100, 9);
    m.printText("HOLA", true);
    std::array<std::int32_t, 16> grey{};
    grey.fill(0x202020);
    m.setPalette(grey);
    m.setGraphicsMode();
    EXPECT_TRUE(std::equal(fresh.pixels(), fresh.pixels() + kScreenWidth * kScreenHeight,
                           m.screen().pixels()));
    EXPECT_EQ(m.screen().palette(), fresh.palette());
    EXPECT_EQ(m.screen().rowText(1), fresh.rowText(1));
}

TEST(MachineKeyboard, FifteenKeysAreKeptAndFlushed) {
    std::string script;
    for (int i = 0; i < 17; ++i)
        script += "key " + std::string(1, static_cast<char>('a' + i)) + "\n";
    Rig rig(script + "key Up\nwait 100\n");
    Machine& m = rig.machine;
    m.waitSeconds(0.001);  // lets the typing happen
    std::string typed;
    for (std::string k = m.readKey(); !k.empty(); k = m.readKey()) typed += k;
    EXPECT_EQ(typed, "abcdefghijklmno");  // the BIOS buffer holds 15; the rest are lost
    Rig arrows("wait 0.5\nkey Up\nkey F1\nkey ñ\nwait 100\n");
    arrows.machine.waitSeconds(1);
    EXPECT_EQ(arrows.machine.readKey(), std::string("\0H", 2));
    EXPECT_EQ(arrows.machine.readKey(), std::string("\0;", 2));
    EXPECT_EQ(arrows.machine.readKey(), "\xA4");
    arrows.machine.flushKeyboard();
    EXPECT_EQ(arrows.machine.readKey(), "");
}

TEST(MachineClock, WaitIsCutShortByAKeyThatStaysBuffered) {
    Rig rig("time 23:59:58\nwait 1.25\nkey x\nwait 100\n");
    Machine& m = rig.machine;
    EXPECT_EQ(m.timeOfDay(), "23:59:58");
    m.waitSeconds(5);
    EXPECT_DOUBLE_EQ(rig.host.nowMs(), 1250);
    EXPECT_EQ(m.timeOfDay(), "23:59:59");
    m.waitSeconds(1);
    EXPECT_EQ(m.timeOfDay(), "00:00:00");  // past midnight
    EXPECT_EQ(m.readKey(), "x");
}

TEST(MachineSound, TonesAreExactAndForegroundWaits) {
    Rig rig;
    Machine& m = rig.machine;
    m.playTone(440, 18.2);  // one second
    EXPECT_DOUBLE_EQ(rig.host.nowMs(), 1000);
    m.playTune("T120 L4 C");  // a quarter at 120 is 500 ms, 7/8 of it sounding
    EXPECT_EQ(rig.traceLines("sound"),
              (std::vector<std::string>{"0 sound 440 1000", "1000 sound 523.251 437.5",
                                        "1437 sound 0 62.5"}));
    EXPECT_NO_THROW(m.playTone(37, 1));  // the ends of the PC's range of tones
    EXPECT_NO_THROW(m.playTone(32767, 1));
    EXPECT_THROW(m.playTone(20, 1), BasicError);
    EXPECT_THROW(m.playTune("X"), BasicError);
}

// A host whose clock the test moves, keeping what the machine asks of it;
// its next poll brings the button masks and keys queued for it.
class ClockHost final : public Host {
public:
    double now = 0, startOfDay = 0;
    std::vector<double> wakes;  // wakeByMs of every poll
    std::vector<ToneSegment> sounds;
    std::vector<int> buttons;
    std::vector<std::string> keys;
    int tap = 0;  // the buttons of a tap the next poll or wait brings
    std::vector<bool> tapsAsKeys;

    double nowMs() const override { return now; }
    double startSecondsOfDay() const override { return startOfDay; }
    void poll(InputSink& sink, const MachineView&, double wakeByMs) override {
        wakes.push_back(wakeByMs);
        for (const int mask : std::exchange(buttons, {})) sink.onButtons(mask);
        for (const std::string& key : std::exchange(keys, {})) sink.onKey(key);
        tapNow(sink);
    }
    void waitUntil(double untilMs, bool, InputSink& sink, const MachineView&) override {
        tapNow(sink);
        now = std::max(now, untilMs);
    }
    void tapNow(InputSink& sink) {
        if (tap) tapsAsKeys.push_back(sink.onTap(std::exchange(tap, 0)));
    }
    void present(const Frame&) override {}
    void sound(const ToneSegment& segment) override { sounds.push_back(segment); }

    // Whether the last poll had to return at once.
    bool lastPollAwake() const { return wakes.back() <= now; }
};

// The polls of a game waiting in a loop that reads the keyboard, the mouse
// and the clock, until the loop has settled.
void settle(Machine& m) {
    for (int i = 0; i < 3; ++i) {
        (void)m.readKey();
        m.mousePoll();
        (void)m.timeOfDay();
    }
}

// A poll that finds nothing may sleep, but never past the next moment the
// time of day changes: the game's deadlines compare whole seconds.
TEST(MachineClock, APollWakesWhenTheTimeOfDayNextChanges) {
    const struct {
        double startOfDay, now, wake;
    } cases[] = {
        {0, 0, 1000},
        {0, 999.5, 1000},
        {100.25, 1500, 1750},
        {86399.5, 200, 500},  // the next second is midnight
    };
    for (const auto& c : cases) {
        ClockHost host;
        host.startOfDay = c.startOfDay;
        host.now = c.now;
        Machine m(host, std::filesystem::temp_directory_path());
        settle(m);
        EXPECT_NEAR(host.wakes.back(), c.wake, 1e-6) << c.startOfDay << " + " << c.now;
    }
}

// A poll of the old PC is an instant: a loop the game has just entered may
// end on what it sees now. Only once it has polled the keyboard and the
// mouse in a row and seen nothing new does a poll sleep; drawing, waiting, a
// changed mouse reading or a key start the count again. (Input arrives
// during a poll that sleeps, so that poll is asleep.)
TEST(MachineClock, APollSleepsOnlyOnceTheGameSpins) {
    ClockHost host;
    Machine m(host, std::filesystem::temp_directory_path());
    m.setGraphicsMode();
    settle(m);
    const struct {
        const char* what;
        std::function<void()> news;
        std::vector<bool> awake;  // the key poll and the mouse poll, three times
    } cases[] = {
        {"nothing", [] {}, {false, false, false, false, false, false}},
        {"a drawing", [&] { m.setPixel(1, 1, 4); }, {true, true, false, false, false, false}},
        {"a wait", [&] { m.waitFrame(); }, {true, true, false, false, false, false}},
        {"a changed reading", [&] { host.buttons = {1}; }, {false, true, true, true, false, false}},
        {"a key", [&] { host.keys = {"x"}; }, {false, true, true, false, false, false}},
    };
    for (const auto& c : cases) {
        c.news();
        std::vector<bool> awake;
        for (int i = 0; i < 3; ++i) {
            (void)m.readKey();
            awake.push_back(host.lastPollAwake());
            m.mousePoll();
            awake.push_back(host.lastPollAwake());
        }
        EXPECT_EQ(awake, c.awake) << c.what;
    }
}

// What waits for the game to read it keeps every poll awake: button
// changes queued in the driver, keys in the buffer, a second of the time of
// day the game has not seen; but a loop that never reads it lets the poll
// sleep after a few turns.
TEST(MachineClock, WhatWaitsUnreadKeepsPollsAwake) {
    ClockHost host;
    Machine m(host, std::filesystem::temp_directory_path());
    m.mouseReset();
    settle(m);
    host.buttons = {1, 0, 1, 0};
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        (void)m.readKey();
        EXPECT_TRUE(i == 0 || host.lastPollAwake()) << "a key poll with changes queued";
        seen.push_back(m.mousePoll().buttons);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0, 0}));

    // The first poll brings them; a loop that never reads them sleeps after
    // four more.
    const std::vector<bool> unreadForAWhile = {false, true, true, true, true, false, false, false};
    settle(m);
    host.keys = {"a", "b"};
    std::vector<bool> awake;
    for (int i = 0; i < 8; ++i) {
        m.mousePoll();  // a loop that reads only the mouse
        awake.push_back(host.lastPollAwake());
    }
    EXPECT_EQ(awake, unreadForAWhile);
    EXPECT_EQ(m.readKey(), "a");
    EXPECT_TRUE(host.lastPollAwake()) << "the loop that reads keys takes the next at once";

    settle(m);
    host.buttons = {1, 0};
    awake.clear();
    for (int i = 0; i < 8; ++i) {
        (void)m.readKey();  // a loop that reads only the keyboard
        awake.push_back(host.lastPollAwake());
    }
    EXPECT_EQ(awake, unreadForAWhile);
    EXPECT_EQ(m.mousePoll().buttons, 1);
    EXPECT_TRUE(host.lastPollAwake()) << "the loop that reads the mouse takes the change at once";

    settle(m);
    host.now = host.wakes.back();  // the poll slept to the next second
    m.mousePoll();
    EXPECT_TRUE(host.lastPollAwake()) << "the new second is seen before the next sleep";
    (void)m.timeOfDay();
    m.mousePoll();
    m.mousePoll();
    m.mousePoll();
    EXPECT_FALSE(host.lastPollAwake());
}

// Read to the fraction, the clock can show any moment: the poll after it
// returns at once.
TEST(MachineClock, APollAfterAFractionalReadingReturnsAtOnce) {
    ClockHost host;
    host.now = 1234;
    Machine m(host, std::filesystem::temp_directory_path());
    settle(m);
    EXPECT_EQ(host.wakes.back(), 2000);
    (void)m.secondsSinceMidnight();
    m.mousePoll();
    EXPECT_EQ(host.wakes.back(), 1234);
    m.mousePoll();
    EXPECT_EQ(host.wakes.back(), 2000);
}

// Drawing between the notes of a song makes the game late for the next:
// within the tone slack the note still starts where the last ended, and
// polls meanwhile do not sleep; later than that, it starts when given. The
// same on every host, heard or not. The first tone has none before it: it
// starts when given, and polls before it may sleep.
TEST(MachineSound, ALateToneKeepsTheWrittenTimelineWithinTheSlack) {
    constexpr double kTicksFor100Ms = 1.82;
    const struct {
        double firstAt, lateBy, start;
    } cases[] = {
        {0, 5, 100},
        {0, kToneSlackMs - 1, 100},
        {0, kToneSlackMs + 1, 100 + kToneSlackMs + 1},
        {10, 5, 110},
    };
    for (const auto& c : cases) {
        ClockHost host;
        host.now = c.firstAt;
        Machine m(host, std::filesystem::temp_directory_path());
        settle(m);
        EXPECT_GT(host.wakes.back(), host.now) << "before the first tone";
        m.playTone(440, kTicksFor100Ms);
        EXPECT_NEAR(host.sounds[0].startMs, c.firstAt, 1e-9);
        host.now += c.lateBy;
        settle(m);
        if (c.lateBy < kToneSlackMs) {
            EXPECT_EQ(host.wakes.back(), host.now) << c.lateBy;
        }
        m.playTone(440, kTicksFor100Ms);
        ASSERT_EQ(host.sounds.size(), 2u);
        EXPECT_NEAR(host.sounds[1].startMs, c.start, 1e-9) << "late " << c.lateBy;
        // The joined note ends where it was written to, so the game waits
        // for that and the next late note joins it in turn.
        host.now += c.lateBy;
        m.playTone(440, kTicksFor100Ms);
        ASSERT_EQ(host.sounds.size(), 3u);
        const double third = c.start + 100 + (c.lateBy < kToneSlackMs ? 0 : c.lateBy);
        EXPECT_NEAR(host.sounds[2].startMs, third, 1e-9) << "late " << c.lateBy;
    }
}

// A tune in the background goes on while the game polls: a poll sleeps
// until the queued tones run out (when the next may follow without a gap),
// never returning at once all through the tune.
TEST(MachineSound, PollsSleepThroughABackgroundTuneUntilItsEnd) {
    ClockHost host;
    Machine m(host, std::filesystem::temp_directory_path());
    m.playTune("MB T120 L4 C D");  // two quarters at 120: a second
    settle(m);
    EXPECT_DOUBLE_EQ(host.wakes.back(), 1000);
    host.now = 1000;
    settle(m);
    EXPECT_TRUE(host.lastPollAwake()) << "the next tune may follow at once";
    host.now = 1000 + kToneSlackMs;
    settle(m);
    EXPECT_DOUBLE_EQ(host.wakes.back(), 2000);
}

// A touch screen has no keys: a tap is a click where the game reads the
// mouse and Enter where it waits on the keys alone (a wait a key cuts, or a
// loop that reads only the keys, as the farewell song does between notes).
// Where the game has not yet shown which, the tap waits for its next reading.
TEST(MachineInput, ATapIsAClickOrAKeyAsTheGameReads) {
    // What the game reads, kept: the keys it got and the buttons it saw.
    struct Reader {
        Machine& m;
        std::string keys;
        int clicks = 0;
        void key() { keys += m.readKey(); }
        void mouse() { clicks += m.mousePoll().buttons; }
    };
    const struct {
        const char* what;
        std::function<void(Reader&)> before, after;
        bool asKey;
    } cases[] = {
        {"polling the mouse", [](Reader& r) { r.mouse(); },
         [](Reader& r) {
             r.mouse();
             r.mouse();
         },
         false},
        {"a wait a key cuts", [](Reader&) {}, [](Reader& r) { r.m.waitSeconds(1); }, true},
        {"reading the keys alone", [](Reader& r) { r.key(); },
         [](Reader& r) {
             r.key();
             r.key();
         },
         true},
        {"one key read, then the mouse", [](Reader&) {},
         [](Reader& r) {
             r.key();
             r.mouse();
         },
         false},
    };
    for (const auto& c : cases) {
        ClockHost host;
        Machine m(host, std::filesystem::temp_directory_path());
        m.mouseReset();
        settle(m);
        Reader r{m};
        c.before(r);
        host.tap = 1;
        c.after(r);
        for (int i = 0; i < 2; ++i) r.mouse(), r.key();  // nothing more comes of it
        EXPECT_EQ(host.tapsAsKeys, std::vector<bool>{c.asKey}) << c.what;
        EXPECT_EQ(r.keys, c.asKey ? "\r" : "") << c.what;
        EXPECT_EQ(r.clicks, c.asKey ? 0 : 1) << c.what;
    }
}

TEST(MouseDriver, LevelsNestAndNeverRiseAboveZero) {
    Rig rig;
    Machine& m = rig.machine;
    ASSERT_NE(m.mouseReset(), 0);
    EXPECT_EQ(m.mouseLevel(), -1);
    m.mouseShow();
    m.mouseShow();
    EXPECT_EQ(m.mouseLevel(), 0);
    m.mouseHide();
    m.mouseHide();
    m.mouseShow();
    EXPECT_EQ(m.mouseLevel(), -1);  // shown again only at the outermost show
    m.mouseShow();
    EXPECT_EQ(m.mouseLevel(), 0);
}

TEST(MouseDriver, LimitsHoldThePointerWhateverTheOrder) {
    Rig rig(
        "move 600 400\nwait 1\nmove 0 0\nwait 1\nmove 639 479\nwait 1\nmove 700 300\nwait 100\n");
    Machine& m = rig.machine;
    m.mouseReset();
    m.mouseLimitX(383, 183);
    m.mouseLimitY(321, 200);
    m.waitSeconds(0.5);
    EXPECT_EQ(m.mousePoll(), (MouseReading{383, 321, 0}));
    m.waitSeconds(1);
    EXPECT_EQ(m.mousePoll(), (MouseReading{183, 200, 0}));
    m.mouseLimitX(0, 640);
    m.mouseLimitY(0, 480);
    m.waitSeconds(1);
    EXPECT_EQ(m.mousePoll(), (MouseReading{639, 479, 0}));
    m.waitSeconds(1);  // past the screen's right edge: held on its last column
    EXPECT_EQ(m.mousePoll(), (MouseReading{639, 300, 0}));
}

TEST(MouseDriver, NoClickIsLostBetweenPolls) {
    Rig rig("click 10 20\nclick 30 40 right\nwait 100\n");
    Machine& m = rig.machine;
    m.mouseReset();
    m.waitSeconds(1);  // both clicks happen while nobody polls
    EXPECT_EQ(m.mousePoll(), (MouseReading{10, 20, 1}));
    EXPECT_EQ(m.mousePoll(), (MouseReading{10, 20, 0}));
    EXPECT_EQ(m.mousePoll(), (MouseReading{30, 40, 2}));
    EXPECT_EQ(m.mousePoll(), (MouseReading{30, 40, 0}));
    EXPECT_EQ(m.mousePoll(), (MouseReading{30, 40, 0}));
}

TEST(MachineFiles, ErrorsReportAndExitWithStatusOne) {
    TempDataDir dir;
    Rig rig("wait 1\nkey a\nwait 100\n", dir.path());
    Machine& m = rig.machine;
    m.setGraphicsMode();
    int status = 0;
    try {
        m.openTextFile("C:\\\\GENTE.DAT");
    } catch (const BasicError& e) {
        testing::internal::CaptureStderr();
        status = m.reportError(e);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "zurbalikondera: File not found: C:\\\\GENTE.DAT\n");
    }
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(rig.machine.screen().rowText(1).starts_with("File not found"));
    EXPECT_TRUE(rig.machine.screen().rowText(2).starts_with("Hit any key to return to system"));
    EXPECT_EQ(rig.traceLines("open")[0], "0 open \"C:\\\\\\\\GENTE.DAT\"");
    EXPECT_EQ(rig.traceLines("error")[0], "0 error \"File not found\"");
    EXPECT_GE(rig.host.nowMs(), 1000);  // it waited for the key
}

// Whatever ends the wait for a key (the end of the script, an until that
// runs out) passes through the report to the program's one way out.
TEST(MachineFiles, WhateverEndsTheReportsWaitPassesThrough) {
    const auto endingOf = [](const char* script) -> std::optional<ProgramEnd> {
        Rig rig(script);
        rig.machine.setGraphicsMode();
        testing::internal::CaptureStderr();
        std::optional<ProgramEnd> ending;
        try {
            rig.machine.reportError(BasicError(kIllegalFunctionCall, "x.ggp"));
        } catch (const ProgramEnd& end) {
            ending = end;
        }
        testing::internal::GetCapturedStderr();
        return ending;
    };
    const std::optional<ProgramEnd> scriptEnd = endingOf("wait 1\n");
    ASSERT_TRUE(scriptEnd);
    EXPECT_TRUE(scriptEnd->scriptEnded);
    const std::optional<ProgramEnd> untilFailed = endingOf("until \"never shown\" 1\n");
    ASSERT_TRUE(untilFailed);
    EXPECT_EQ(untilFailed->status, kExitUntilFailed);
}

TEST(Random, OneSeedOneSequenceInRange) {
    Rig a, b;
    a.machine.seedRandom(43200);
    b.machine.seedRandom(43200);
    int low = 0;
    for (int i = 0; i < 10000; ++i) {
        const float u = a.machine.randomUnit();
        ASSERT_EQ(u, b.machine.randomUnit());
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        low += u < 0.5f;
    }
    EXPECT_NEAR(low, 5000, 200);
    b.machine.seedRandom(43201);
    EXPECT_NE(a.machine.randomUnit(), b.machine.randomUnit());
}

}  // namespace
}  // namespace zk
