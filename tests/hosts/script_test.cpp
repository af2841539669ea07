#include "hosts/support/script.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hosts/headless/headless_host.h"
#include "hosts/support/session.h"
#include "hosts/support/stop_signals.h"
#include "machine/errors.h"

namespace zk {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptLines, ParseEveryCommand) {
    struct Case {
        const char* line;
        Kind kind;
    };
    for (const auto& [line, kind] :
         {Case{"time 09:15:30", Kind::Time}, Case{"nomouse", Kind::NoMouse},
          Case{"move 10 20", Kind::Move}, Case{"press both", Kind::Press},
          Case{"release", Kind::Release}, Case{"click 1 2 right", Kind::Click},
          Case{"key ñ", Kind::Key}, Case{"key F10", Kind::Key}, Case{"wait 0.5", Kind::Wait},
          Case{"until \"¡ SI !\" 5", Kind::Until}, Case{"screenshot /tmp/a.png", Kind::Screenshot},
          Case{"close   # the end", Kind::Close}})
        EXPECT_EQ(parseScriptLine(line)->kind, kind) << line;
    EXPECT_FALSE(parseScriptLine("   # only a comment"));
    EXPECT_FALSE(parseScriptLine(""));
    EXPECT_EQ(parseScriptLine("click 5 6")->buttons, 1);
    EXPECT_EQ(parseScriptLine("until \"SAY \\\"HI\\\" # not a comment\"")->bytes,
              "SAY \"HI\" # not a comment");
    EXPECT_EQ(parseScriptLine("until \"¿ ES CASTAÑO ?\"")->bytes, "\xA8 ES CASTA\xA5O ?");
    EXPECT_EQ(parseScriptLine("key Enter")->bytes, "\r");
    EXPECT_EQ(parseScriptLine("key Right")->bytes, std::string("\0M", 2));
    for (const char* bad : {"jump", "move 1", "move a b", "press middle", "key Hyper", "wait -1",
                            "until nothing", "time 25:00:00", "click 1 2 3 4"})
        EXPECT_THROW(parseScriptLine(bad), ScriptLineError) << bad;
}

// Each bad line is answered with the line and what is wrong with it.
TEST(ScriptLines, RefuseWhatTheLanguageDoesNotSay) {
    struct Case {
        const char* line;
        const char* why;
    };
    const char* number = "is not a number of seconds from 0 to 86400";
    const char* words = "wrong number of words";
    const char* time = "a time is HH:MM:SS";
    const char* quote = "the text has no closing quote";
    const char* key = "not a key the game's keyboard has";
    const Case cases[] = {
        // Numbers that never end, end before they begin or are written otherwise.
        {"wait inf", number},
        {"wait nan", number},
        {"wait 1e400", number},
        {"wait -1", number},
        {"wait -0", number},
        {"wait 86400.001", number},
        {"wait 2s", number},
        {"wait 1e3", number},
        {"wait 0x10", number},
        {"wait +1", number},
        {"until \"x\" nan(0)", number},
        {"until \"x\" inf", number},
        {"until \"x\" -1", number},
        // Words after a command.
        {"wait 1 2", words},
        {"close now", words},
        {"release now", words},
        {"nomouse please", words},
        {"press left now", words},
        {"move 1 2 left", words},
        {"key a b", words},
        {"key", words},
        {"screenshot a.png b.png", words},
        {"time 12:00:00 13:00:00", words},
        {"until \"x\" 5 6", "too many words"},
        // Times of day that are none.
        {"time 24:00:00", time},
        {"time 12:60:00", time},
        {"time 12:00:60", time},
        {"time 1:02:03", time},
        {"time 12:00:00x", time},
        {"time -0:00:00", time},
        // Texts without their closing quote.
        {"until \"x", quote},
        {"until \"x\\\"", quote},
        {"until \"x\\", quote},
        // Keys the game's keyboard never gives.
        {"key F11", key},
        {"key F12", key},
        {"key f0", key},
        {"key f01", key},
        {"key f99999999999", key},
        {"key Hyper", key},
    };
    for (const auto& [line, why] : cases) {
        try {
            parseScriptLine(line);
            ADD_FAILURE() << line << " was taken";
        } catch (const ScriptLineError& error) {
            EXPECT_EQ(error.status, kExitBadInput);
            EXPECT_TRUE(error.message.starts_with("script line \"" + std::string(line) + "\": "))
                << error.message;
            EXPECT_TRUE(error.message.ends_with(why)) << error.message;
        } catch (const std::exception& error) {
            ADD_FAILURE() << line << ": " << error.what();
        }
    }
}

// The edges of the ranges are taken, and a comment may follow an until.
TEST(ScriptLines, TakeTheEdgesOfTheirRanges) {
    struct Case {
        const char* line;
        double seconds;
    };
    for (const auto& [line, seconds] :
         {Case{"wait 86400", 86400}, Case{"wait 0", 0}, Case{"wait .25", 0.25}, Case{"wait 3.", 3},
          Case{"until \"x\" 86400", 86400}, Case{"until \"x\" 2 # once it shows", 2},
          Case{"time 23:59:59", 86399}, Case{"time 00:00:00", 0}})
        EXPECT_EQ(parseScriptLine(line)->seconds, seconds) << line;
}

// Every key a host hands over has a name that gives it back: a recording
// can write each one.
TEST(ScriptLines, EveryKeyHasANameThatTypesIt) {
    std::vector<std::string> keys = {"\r", "\x1b", "\b", "\t", " ", "#", "\"", "\\"};
    for (int byte = 0x21; byte <= 0xFF; ++byte)
        if (byte != 0x7F) keys.emplace_back(1, static_cast<char>(byte));
    for (const char scan : {'H', 'P', 'K', 'M'}) keys.push_back({'\0', scan});
    for (int f = 0; f < 10; ++f) keys.push_back({'\0', static_cast<char>(59 + f)});
    for (const std::string& key : keys) {
        const auto name = keyName(key);
        ASSERT_TRUE(name) << int(static_cast<unsigned char>(key.back()));
        EXPECT_EQ(parseScriptLine("key " + *name)->bytes, key) << *name;
    }
    EXPECT_EQ(keyName("#"), "hash");
    EXPECT_FALSE(keyName(std::string("\0\x01", 2)));
}

// Records what the script does to the game.
struct Recorder final : InputSink, MachineView {
    void onPointerMove(int x, int y) override { stamp() << " move " << x << ' ' << y << '\n'; }
    void onButtons(int mask) override { stamp() << " buttons " << mask << '\n'; }
    void onKey(std::string_view bytes) override { stamp() << " key " << bytes << '\n'; }
    void onClose() override { throw ProgramEnd{0}; }
    Frame frame() const override { return {}; }
    bool textOnScreen(std::string_view text) const override { return text == shown; }
    int pointerX() const override { return 0; }
    int pointerY() const override { return 0; }
    std::ostream& stamp() { return events << (host ? host->nowMs() : 0); }
    const Host* host = nullptr;
    std::string shown;
    std::ostringstream events;
};

TEST(ScriptTimeline, CommandsFollowOneAnother) {
    std::istringstream in("time 08:00:00\nclick 5 6\nwait 1\nkey a\nwait 2\n");
    std::ostringstream trace;
    Trace writer(trace);
    ScriptPlayer player(in, &writer);
    HeadlessHost headless;
    Session host(headless, {&player, &writer});
    Recorder game;
    game.host = &host;
    EXPECT_EQ(host.startSecondsOfDay(), 8 * 3600);
    // The game waits without polling: every event still comes at its time.
    host.waitUntil(1100, false, game, game);
    EXPECT_EQ(host.nowMs(), 1100);
    EXPECT_EQ(game.events.str(), "0 move 5 6\n0 buttons 1\n50 buttons 0\n1100 key a\n");
    EXPECT_THROW(host.waitUntil(5000, false, game, game), ScriptEnd);
    host.finish(0, true);
    EXPECT_EQ(trace.str(),
              "0 done time 08:00:00\n100 done click 5 6\n1100 done wait 1\n1100 done key a\n"
              "3100 done wait 2\n3100 end\n3100 exit 0\n");
}

TEST(ScriptTimeline, UntilWaitsForTheTextOrFails) {
    std::istringstream in("until \"HOLA\" 2\nwait 1\nuntil \"ADIOS\" 3\n");
    ScriptPlayer player(in, nullptr);
    HeadlessHost headless;
    Session host(headless, {&player});
    Recorder game;
    while (host.nowMs() < 500) host.poll(game, game, 500);  // nothing shows meanwhile
    game.shown = "HOLA";
    host.poll(game, game, 501);  // 501 ms: the first until is met, the wait begins
    host.waitUntil(1400, false, game, game);
    EXPECT_EQ(host.nowMs(), 1400);
    try {
        host.waitUntil(100000, false, game, game);
        FAIL() << "the until should have failed";
    } catch (const ScriptFailure& failure) {
        EXPECT_EQ(failure.status, 3);
        EXPECT_NE(failure.message.find("until \"ADIOS\" 3"), std::string::npos);
        EXPECT_EQ(host.nowMs(), 4501);
    }
}

TEST(ScriptTimeline, KeyCutsAWaitShort) {
    std::istringstream in("wait 0.25\nkey x\nwait 10\n");
    ScriptPlayer player(in, nullptr);
    HeadlessHost headless;
    Session host(headless, {&player});
    Recorder game;
    host.waitUntil(2000, true, game, game);
    EXPECT_EQ(host.nowMs(), 250);
}

// SIGINT and SIGTERM close the game at the session's next poll or wait,
// whatever the script is doing, and are forgotten with their catcher.
TEST(ScriptTimeline, ASignalClosesTheGameAtTheNextPollOrWait) {
    for (const int signal : {SIGINT, SIGTERM}) {
        for (const bool polling : {true, false}) {
            SCOPED_TRACE(std::to_string(signal) + (polling ? " poll" : " wait"));
            std::istringstream in("wait 100\n");
            ScriptPlayer player(in, nullptr);
            HeadlessHost headless;
            Session host(headless, {&player});
            Recorder game;
            {
                const StopSignals stopSignals;
                std::raise(signal);
                EXPECT_THROW(polling ? host.poll(game, game, kNoDeadline)
                                     : host.waitUntil(200000, false, game, game),
                             ProgramEnd);
            }
            EXPECT_LT(host.nowMs(), 100000);  // before the end of the wait
            EXPECT_FALSE(StopSignals::raised());
        }
    }
}

// A script that cannot be read is a bad input, not an empty script.
TEST(ScriptReading, AScriptThatCannotBeReadIsABadInput) {
    // A stream whose reading fails, as a disk that cannot be read.
    struct FailingBuffer final : std::streambuf {
        int_type underflow() override { throw std::ios_base::failure("cannot read"); }
    } failing;
    std::istream failingStream(&failing);
    std::ifstream directory(std::filesystem::temp_directory_path());
    ASSERT_TRUE(directory.is_open());
    for (std::istream* in : {&failingStream, static_cast<std::istream*>(&directory)}) {
        ScriptPlayer player(*in, nullptr);
        try {
            player.startSecondsOfDay();
            ADD_FAILURE() << "the script was read";
        } catch (const ScriptUnreadable& error) {
            EXPECT_EQ(error.status, kExitBadInput);
            EXPECT_TRUE(error.message.starts_with("the script cannot be read")) << error.message;
        }
    }
}

// Lines are read up to a bound: one longer is a bad line, named by its
// number (a device that never ends a line is not read for ever).
TEST(ScriptReading, ALineLongerThanTheBoundIsABadLine) {
    const std::string longest = "#" + std::string(kLongestScriptLine - 1, 'x');
    std::istringstream in(longest + "\nnomouse\n" + longest + "x\n");
    ScriptPlayer player(in, nullptr);
    try {
        player.mousePresent();
        ADD_FAILURE() << "the long line was taken";
    } catch (const ScriptLineError& error) {
        EXPECT_EQ(error.message, "script line 3 is longer than 8192 bytes");
    }
}

// What only the host underneath knows reaches it through the session: a
// refusal to be shown, a frame to present.
TEST(Session, PassesTheHostsOwnCallsThrough) {
    struct OwnHost final : Host {
        double nowMs() const override { return 0; }
        double startSecondsOfDay() const override { return 0; }
        void poll(InputSink&, const MachineView&, double) override {}
        void waitUntil(double, bool, InputSink&, const MachineView&) override {}
        void sound(const ToneSegment&) override {}
        void refusalCue(const PictureArea& area) override { cued = area.x1; }
        void present(const Frame& frame) override { presented = frame.pointerX; }
        int cued = -1, presented = -1;
    } own;
    Session session(own, {});
    session.refusalCue({25, 12, 391, 32});
    EXPECT_EQ(own.cued, 25);
    session.present(Frame{.pointerX = 7});
    EXPECT_EQ(own.presented, 7);
}

}  // namespace
}  // namespace zk
