// The command line in the GNU forms players and scripts expect.
#include "options.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using zk::Options;

// Runs parseOptions over tables of argument lists, given without the program's name. An accepted
// row carries a predicate that judges the returned Options, a refused row the exact text of the
// UsageError. The last test reads the text of usage instead.
struct Accepted {
    std::vector<std::string> args;
    std::function<bool(const Options&)> holds;
    const char* what;
};

TEST(Options, AcceptsEveryFormOfEveryOption) {
    // A scale of 0 means none was given, since 0 is refused as a value. A value starts after the
    // first equals sign, so "--data=a=b" gives "a=b". In the last row --headless has no --script,
    // which is refused on its own, yet help lets it through.
    const Accepted cases[] = {
        {{}, [](const Options& o) { return !o.headless && o.scale == 0 && !o.mute; }, "nothing"},
        {{"--scale", "3"}, [](const Options& o) { return o.scale == 3; }, "--scale N"},
        {{"--scale=2"}, [](const Options& o) { return o.scale == 2; }, "--scale=N"},
        {{"--data=/x y"}, [](const Options& o) { return o.data == "/x y"; }, "--data=DIR"},
        {{"--data", "d"}, [](const Options& o) { return o.data == "d"; }, "--data DIR"},
        {{"--data=a=b"}, [](const Options& o) { return o.data == "a=b"; }, "= in a value"},
        {{"--mute", "--fullscreen"},
         [](const Options& o) { return o.mute && o.fullscreen; },
         "switches"},
        {{"--headless", "--script=-", "--trace", "-", "--wav", "w.wav"},
         [](const Options& o) { return o.headless && o.script == "-" && o.trace == "-" && o.wav; },
         "a scripted run"},
        {{"-h"}, [](const Options& o) { return o.help; }, "-h"},
        {{"--help"}, [](const Options& o) { return o.help; }, "--help"},
        {{"-V"}, [](const Options& o) { return o.version; }, "-V"},
        {{"--version"}, [](const Options& o) { return o.version; }, "--version"},
        {{"--headless", "--help"},
         [](const Options& o) { return o.help; },
         "help before the checks between options"},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.what);
        Options options;
        // Stops the test at a refused row, as its predicate would otherwise judge default options.
        ASSERT_NO_THROW(options = zk::parseOptions(c.args));
        EXPECT_TRUE(c.holds(options));
    }
}

TEST(Options, RefusesWithOneLineNamingTheOption) {
    // Short options cannot be joined, so "-hV" is unknown as a whole. "--scale=" does carry a
    // value, an empty one, and gets the range message; "--scale" alone lacks one.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus=1"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"-hV"}, "unknown option -hV"},
        {{"stray"}, "unexpected argument stray"},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--scale"}, "--scale needs a value (N)"},
        {{"--scale", "0"}, "--scale wants a whole number from 1 to 16"},
        {{"--scale=17"}, "--scale wants a whole number from 1 to 16"},
        {{"--scale=2x"}, "--scale wants a whole number from 1 to 16"},
        {{"--scale="}, "--scale wants a whole number from 1 to 16"},
        {{"--headless"}, "--headless needs --script"},
        {{"--wav", "w.wav"}, "--wav records headless runs only"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        try {
            zk::parseOptions(args);
            // Does not end the test, so the remaining rows are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const zk::UsageError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST(Options, HelpListsEveryOptionOnItsOwnLine) {
    const std::string help = zk::usage();
    // The leading line end ties each option to the start of a line, and the closing space keeps a
    // longer name from matching.
    for (const char* line : {"\n  -h, --help ", "\n  -V, --version ", "\n      --scale N ",
                             "\n      --data DIR ", "\n      --mute "})
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
}

}  // namespace
