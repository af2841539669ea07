// The session between the machine and a host: the host's clock, which does
// not start at the game's 0, its waiting, which the script's moments cut
// short, and the way out, which finishes the recording.
#include "hosts/support/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/machine.h"
#include "support/rig.h"

namespace zk {
namespace {

constexpr double kHostMsAtTheGamesZero = 7000;
// Seven seconds before noon: the game's clock starts on noon itself.
constexpr double kHostStartOfDay = 12 * 3600 - 7;
constexpr double kNever = std::numeric_limits<double>::infinity();

// A host whose clock reads 7000 when the game first reads its own and moves
// only when the test or a wait moves it, keeping what the session asks of it.
// Its own keys come when its clock has reached their moment.
class WallHost final : public Host {
public:
    double now = kHostMsAtTheGamesZero;
    bool mouse = true;
    std::vector<double> wakes;                         // wakeByMs of every poll
    std::vector<ToneSegment> sounds;                   // as the host was given them
    std::vector<std::pair<double, std::string>> keys;  // the host's own, at their moment
    double closeAt = kNever;

    double nowMs() const override { return now; }
    double startSecondsOfDay() const override { return kHostStartOfDay; }
    bool mousePresent() const override { return mouse; }
    void poll(InputSink& sink, const MachineView&, double wakeByMs) override {
        wakes.push_back(wakeByMs);
        deliverUpTo(now, sink);
        if (closeAt <= now) sink.onClose();
    }
    void waitUntil(double untilMs, bool stopOnKey, InputSink& sink, const MachineView&) override {
        if (stopOnKey && !keys.empty() && keys.front().first <= untilMs)
            untilMs = keys.front().first;
        now = std::max(now, untilMs);
        deliverUpTo(now, sink);
    }
    void present(const Frame&) override {}
    void sound(const ToneSegment& segment) override { sounds.push_back(segment); }

private:
    void deliverUpTo(double ms, InputSink& sink) {
        while (!keys.empty() && keys.front().first <= ms) {
            sink.onKey(keys.front().second);
            keys.erase(keys.begin());
        }
    }
};

// The game's side: what reaches it, with nothing on its screen.
struct Game final : InputSink, MachineView {
    void onPointerMove(int x, int y) override {
        got.push_back("move " + std::to_string(x) + ' ' + std::to_string(y));
    }
    void onButtons(int mask) override { got.push_back("buttons " + std::to_string(mask)); }
    void onKey(std::string_view bytes) override { got.push_back("key " + std::string(bytes)); }
    void onClose() override { got.push_back("close"); }
    Frame frame() const override { return {}; }
    bool textOnScreen(std::string_view) const override { return false; }
    int pointerX() const override { return 0; }
    int pointerY() const override { return 0; }
    std::vector<std::string> got;
};

// A poll may sleep until the game's wake-by moment or the script's next,
// whichever comes first, each on the host's clock.
TEST(Session, APollNeverSleepsPastTheScriptsNextMoment) {
    struct Case {
        const char* what;
        const char* script;  // null: none
        double wakeByMs;     // the game's, for both polls
        std::vector<double> hostWakes;
    };
    const double zero = kHostMsAtTheGamesZero;
    const Case cases[] = {
        // The first command is due at once; then the end of its wait.
        {"a wait", "wait 0.25\n", kNoDeadline, {zero, zero + 250}},
        {"a wait beyond the game's moment", "wait 0.25\n", 100, {zero, zero + 100}},
        {"the second half of a click", "click 5 6\n", kNoDeadline, {zero, zero + 50}},
        {"the timeout of an until", "until \"NEVER\" 2\n", kNoDeadline, {zero, zero + 2000}},
        {"no script", nullptr, 300, {zero + 300, zero + 300}},
        {"no script, no deadline", nullptr, kNoDeadline, {kNoDeadline, kNoDeadline}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.script ? c.script : "");
        ScriptPlayer player(in, nullptr);
        WallHost host;
        Session session(host, {c.script ? &player : nullptr});
        Game game;
        EXPECT_EQ(session.nowMs(), 0);
        session.poll(game, game, c.wakeByMs);
        session.poll(game, game, c.wakeByMs);
        EXPECT_EQ(host.wakes, c.hostWakes);
    }
}

// A key cuts short only a wait that asks to stop on one, whether the
// script types it or the host's player does; other waits run to their end
// with the key delivered.
TEST(Session, OnlyAWaitThatStopsOnAKeyIsCutShortByOne) {
    struct Case {
        const char* what;
        const char* script;  // null: none
        double hostKeyAtMs;  // on the host's clock
        bool stopOnKey;
        double endsAtMs;
    };
    const char* typing = "wait 0.25\nkey x\nwait 10\n";
    const double keyAt = kHostMsAtTheGamesZero + 300;
    const Case cases[] = {
        {"the script's key, stopping", typing, kNever, true, 250},
        {"the script's key, not stopping", typing, kNever, false, 2000},
        {"the host's key, stopping", nullptr, keyAt, true, 300},
        {"the host's key, not stopping", nullptr, keyAt, false, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.script ? c.script : "");
        ScriptPlayer player(in, nullptr);
        WallHost host;
        if (c.hostKeyAtMs != kNever) host.keys = {{c.hostKeyAtMs, "x"}};
        Session session(host, {c.script ? &player : nullptr});
        Game game;
        session.waitUntil(2000, c.stopOnKey, game, game);
        EXPECT_EQ(session.nowMs(), c.endsAtMs);
        EXPECT_EQ(game.got, std::vector<std::string>{"key x"});
    }
}

// The machine's waits: a wait of seconds ends at a key, as the game's
// "press a key or wait" pauses want; a frame's wait and a tone played in the
// foreground run to their end.
TEST(Session, OnlyTheMachinesWaitOfSecondsIsCutShortByAKey) {
    struct Case {
        const char* what;
        std::function<void(Machine&)> wait;
        double endsAtMs;
    };
    const Case cases[] = {
        {"a wait of seconds", [](Machine& m) { m.waitSeconds(1); }, 5},
        {"a frame's wait", [](Machine& m) { m.waitFrame(); }, 1000.0 / 60},
        {"a tone", [](Machine& m) { m.playTone(440, 18.2); }, 1000},  // 18.2 ticks: a second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Rig rig("wait 0.005\nkey x\nwait 100\n");
        c.wait(rig.machine);
        EXPECT_DOUBLE_EQ(rig.host.nowMs(), c.endsAtMs);
        EXPECT_EQ(rig.machine.readKey(), "x");
    }
}

// The host sounds a tone on its own clock; the trace writes it on the
// game's.
TEST(Session, TonesReachTheHostOnItsOwnClock) {
    WallHost host;
    std::ostringstream traceText;
    Trace trace(traceText);
    Session session(host, {nullptr, &trace});
    EXPECT_EQ(session.nowMs(), 0);
    host.now = kHostMsAtTheGamesZero + 400;
    session.sound({400, 440, 100});
    session.sound({500, 0, 50});
    ASSERT_EQ(host.sounds.size(), 2u);
    EXPECT_EQ(host.sounds[0].startMs, kHostMsAtTheGamesZero + 400);
    EXPECT_EQ(host.sounds[0].hz, 440);
    EXPECT_EQ(host.sounds[0].lengthMs, 100);
    EXPECT_EQ(host.sounds[1].startMs, kHostMsAtTheGamesZero + 500);
    EXPECT_EQ(traceText.str(), "400 sound 440 100\n500 sound 0 50\n");
}

// The way out ends the recording where the run ended: a run that was not
// closed waits its grace second more, a closed one ends on its close.
TEST(Session, TheWayOutFinishesTheRecording) {
    struct Case {
        const char* what;
        bool closed;
        const char* recorded;
    };
    const Case cases[] = {
        {"ended by itself", false, "time 12:00:00\nwait 0.300000\nkey a\nwait 2.700000\n"},
        {"closed", true, "time 12:00:00\nwait 0.300000\nkey a\nwait 1.700000\nclose\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WallHost host;
        host.keys = {{kHostMsAtTheGamesZero + 300, "a"}};
        if (c.closed) host.closeAt = kHostMsAtTheGamesZero + 2000;
        std::ostringstream recorded;
        Recording recording(recorded);
        Session session(host, {nullptr, nullptr, &recording});
        Game game;
        EXPECT_EQ(session.nowMs(), 0);
        host.now = kHostMsAtTheGamesZero + 300;
        session.poll(game, game, kNoDeadline);
        host.now = kHostMsAtTheGamesZero + 2000;
        session.poll(game, game, kNoDeadline);
        session.finish(0, false);
        EXPECT_EQ(recorded.str(), c.recorded);
    }
}

// The recording says whether the run had a mouse, as the script or the
// host tells it.
TEST(Session, ARunWithoutAMouseRecordsNomouse) {
    struct Case {
        const char* what;
        const char* script;  // null: none
        bool hostMouse;
        const char* recorded;
    };
    const Case cases[] = {
        {"the host's mouse", nullptr, true, "time 12:00:00\n"},
        {"a host without a mouse", nullptr, false, "time 12:00:00\nnomouse\n"},
        {"a script without a mouse", "nomouse\n", true, "time 12:00:00\nnomouse\n"},
        {"a script with a mouse", "time 08:00:00\n", false, "time 08:00:00\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.script ? c.script : "");
        ScriptPlayer player(in, nullptr);
        WallHost host;
        host.mouse = c.hostMouse;
        std::ostringstream recorded;
        Recording recording(recorded);
        Session session(host, {c.script ? &player : nullptr, nullptr, &recording});
        EXPECT_EQ(session.nowMs(), 0);
        EXPECT_EQ(recorded.str(), c.recorded);
    }
}

}  // namespace
}  // namespace zk
