// A recording of real play, written as the script that replays it.
#include "hosts/support/recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace zk {
namespace {

// The waits of a recording, added up in whole microseconds.
long long recordedMicroseconds(const std::string& recorded) {
    long long total = 0;
    std::istringstream lines(recorded);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("wait ")) total += std::llround(std::stod(line.substr(5)) * 1e6);
    return total;
}

// Each moment is written in whole microseconds rounded up, counted from the
// start: a replay never acts before the game received the input, nor a
// microsecond later than that rounding, however many inputs came before.
TEST(Recording, MomentsAreRoundedUpSoThatAReplayNeverActsEarly) {
    struct Case {
        const char* what;
        std::vector<double> keyMs;
        const char* waits;  // the recording after its time line, keys as "key a"
    };
    const Case cases[] = {
        {"a fraction of a microsecond", {0.0004}, "wait 0.000001\nkey a\n"},
        {"a whole microsecond", {0.001}, "wait 0.000001\nkey a\n"},
        {"half a millisecond and a bit", {0.5004}, "wait 0.000501\nkey a\n"},
        {"a sum that misses its microsecond by rounding", {0.1 + 0.2}, "wait 0.000300\nkey a\n"},
        {"two in one microsecond", {0.0002, 0.0007}, "wait 0.000001\nkey a\nkey a\n"},
        {"rounded from the start, not from the last",
         {0.0004, 0.0008, 0.0012},
         "wait 0.000001\nkey a\nkey a\nwait 0.000001\nkey a\n"},
        {"an hour", {3600000.0005}, "wait 3600.000001\nkey a\n"},
        {"at the start", {0}, "key a\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out;
        Recording recording(out);
        recording.start(0, true);
        for (const double ms : c.keyMs) recording.key(ms, "a");
        EXPECT_EQ(out.str(), std::string("time 00:00:00\n") + c.waits);
        const double last = c.keyMs.back() * 1000;
        EXPECT_GE(static_cast<double>(recordedMicroseconds(out.str())), last - 1e-6);
        EXPECT_LT(static_cast<double>(recordedMicroseconds(out.str())), last + 1);
    }
}

// A recording that was not closed waits a second past the end, so that a
// replay a little behind still sees the game end by itself; a closed one
// ends on its close.
TEST(Recording, ARecordingNotClosedEndsWithItsGraceSecond) {
    struct Case {
        const char* what;
        bool closed;
        const char* recorded;
    };
    const Case cases[] = {
        {"not closed", false, "time 10:00:00\nwait 0.500000\nkey a\nwait 3.000000\n"},
        {"closed", true, "time 10:00:00\nwait 0.500000\nkey a\nwait 2.000000\nclose\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out;
        Recording recording(out);
        recording.start(10 * 3600, true);
        recording.key(500, "a");
        if (c.closed) recording.close(2500);
        recording.end(2500);
        EXPECT_EQ(out.str(), c.recorded);
    }
}

// The settings come first: the time of day on a whole second, and
// `nomouse` for a run whose mouse driver did not answer.
TEST(Recording, StartsWithTheTimeOfDayAndTheMouse) {
    struct Case {
        double secondsOfDay;
        bool mouse;
        const char* recorded;
    };
    const Case cases[] = {
        {9 * 3600 + 5 * 60 + 7, true, "time 09:05:07\n"},
        {23 * 3600 + 59 * 60 + 59, false, "time 23:59:59\nnomouse\n"},
        {0, false, "time 00:00:00\nnomouse\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        Recording recording(out);
        recording.start(c.secondsOfDay, c.mouse);
        EXPECT_EQ(out.str(), c.recorded);
    }
}

}  // namespace
}  // namespace zk
