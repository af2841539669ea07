// The command line in the GNU forms players and scripts expect.
#include "options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/rig.h"

namespace {

using zk::Options;

// One command line that must parse. args leaves out the program's name, and what labels the row in
// a failure message.
struct Accepted {
    std::vector<std::string> args;
    // A check for each row instead of a whole expected Options, so a row looks only at the fields
    // it is about and a new option leaves the old rows alone.
    std::function<bool(const Options&)> holds;
    const char* what;
};

TEST(Options, AcceptsEveryFormOfEveryOption) {
    // The --data=a=b row holds that only the first = splits name from value, giving "a=b". The
    // rows with --headless --help and with -V beside --wav would be refused without the help or
    // version switch: --headless needs a script, and --wav needs --headless.
    const Accepted cases[] = {
        {{}, [](const Options& o) { return !o.headless && o.scale == 0 && !o.mute; }, "nothing"},
        {{"--scale", "3"}, [](const Options& o) { return o.scale == 3; }, "--scale N"},
        {{"--scale=2"}, [](const Options& o) { return o.scale == 2; }, "--scale=N"},
        {{"--scale", "1"}, [](const Options& o) { return o.scale == 1; }, "the least scale"},
        {{"--scale=16"}, [](const Options& o) { return o.scale == 16; }, "the greatest scale"},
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
        {{"--headless", "--version"},
         [](const Options& o) { return o.version; },
         "the version before the checks between options"},
        {{"--mute", "-V", "--wav", "w.wav"},
         [](const Options& o) { return o.version && o.mute; },
         "the version among other options"},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the macro, whose block would end its life before the check below. A
        // throw ends the whole test here, while a failed check lets the next rows run.
        Options options;
        ASSERT_NO_THROW(options = zk::parseOptions(c.args));
        EXPECT_TRUE(c.holds(options));
    }
}

TEST(Options, RefusesWithOneLineNamingTheOption) {
    // Messages are compared whole. --bogus=1 is reported without its value, and -hV is refused as
    // one unknown option, not split into -h and -V. A bare --scale has no value at all, while
    // --scale= has an empty one that fails the range check, hence their different messages.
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
            // Reached only when the parser returned without throwing. It records the failure and
            // goes on to the next row.
            ADD_FAILURE() << "accepted";
        } catch (const zk::UsageError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

// An output that names the script or another output would overwrite it:
// the same file however it is spelled, linked or not yet made.
TEST(Options, RefusesAnOutputNamedLikeTheScriptOrAnotherOutput) {
    namespace fs = std::filesystem;
    const zk::test::TempDataDir dir;
    dir.write("s.zks", "wait 1\n");
    dir.write("sub/other.txt", "");
    const fs::path script = dir.path() / "s.zks";
    // A symbolic link can be followed back to the script's path, but a hard link is an equal
    // second name for the file, so only the identity of the file itself gives it away.
    fs::create_symlink(script, dir.path() / "link.zks");
    fs::create_hard_link(script, dir.path() / "hard.zks");
    // Joining paths this way keeps "." and ".." as written, so the parser receives the odd
    // spellings the rows are meant to try.
    const auto at = [&](const char* name) { return (dir.path() / name).string(); };
    // Begins each row's arguments. --headless has to be there, or the --wav rows would be refused
    // for recording a run that is not headless.
    const std::string run[] = {"--headless", "--script", script.string()};
    struct Case {
        std::vector<std::string> outputs;
        const char* refusal;  // null: accepted
    };
    // new.txt and sub/new.wav do not exist when parsed, so those clashes must be found from the
    // paths alone. In the accepted rows, sub/other.txt exists but is no other option's file, and
    // sub/s.zks shares just its last name with the script.
    const Case cases[] = {
        {{"--trace", script.string()}, "--trace names the same file as --script"},
        {{"--record", at("sub/../s.zks")}, "--record names the same file as --script"},
        {{"--wav", at("./link.zks")}, "--wav names the same file as --script"},
        {{"--trace", at("hard.zks")}, "--trace names the same file as --script"},
        {{"--trace", at("new.txt"), "--record", at("sub/../new.txt")},
         "--record names the same file as --trace"},
        {{"--record", at("sub/new.wav"), "--wav", at("sub/./new.wav")},
         "--record names the same file as --wav"},
        {{"--trace", at("t.txt"), "--record", at("r.zks"), "--wav", at("sub/other.txt")}, nullptr},
        {{"--trace", "-", "--record", at("sub/s.zks")}, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args(std::begin(run), std::end(run));
        args.insert(args.end(), c.outputs.begin(), c.outputs.end());
        SCOPED_TRACE(testing::PrintToString(args));
        // The accepted rows must leave here, since the code below counts a normal return as a
        // failure.
        if (!c.refusal) {
            EXPECT_NO_THROW(zk::parseOptions(args));
            continue;
        }
        try {
            zk::parseOptions(args);
            ADD_FAILURE() << "accepted";
        } catch (const zk::UsageError& e) {
            // The std::string makes this compare the text; two plain char pointers would be
            // compared by address.
            EXPECT_EQ(e.what(), std::string(c.refusal));
        }
    }
    // Both values are "-", equal as text yet not one file, so the comparison must not treat them
    // as a clash.
    EXPECT_NO_THROW(zk::parseOptions({"--headless", "--script", "-", "--trace", "-"}));
}

TEST(Options, HelpListsEveryOptionOnItsOwnLine) {
    const std::string help = zk::usage();
    // The leading newline ties each option to the start of a line, so a mention inside another
    // option's text does not count. Options without a short form are indented by six spaces, which
    // lines their names up with those after "-h, ".
    for (const char* line : {"\n  -h, --help ", "\n  -V, --version ", "\n      --scale N ",
                             "\n      --data DIR ", "\n      --mute "})
        EXPECT_NE(help.find(line), std::string::npos) << line << "\n" << help;
}

}  // namespace
