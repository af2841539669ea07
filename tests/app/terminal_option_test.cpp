// --terminal: the game in the terminal it was started from, which a
// headless run has none of.
#include <gtest/gtest.h>

#include "options.h"

namespace {

// The usage text is searched for the option after a line break and six blanks, so --terminal has
// to start its own line there.
TEST(TerminalOption, PlaysInTheTerminalWithTheOtherOptions) {
    const zk::Options options = zk::parseOptions({"--terminal", "--data", "d", "--trace", "-"});
    EXPECT_TRUE(options.terminal);
    EXPECT_EQ(options.data, "d");
    EXPECT_FALSE(zk::parseOptions({}).terminal);
    EXPECT_NE(zk::usage().find("\n      --terminal "), std::string::npos) << zk::usage();
}

// Both orders are tried, since the clash must be found whichever option is read first.
TEST(TerminalOption, ClashesWithAHeadlessRun) {
    const std::vector<std::string> lines[] = {
        {"--terminal", "--headless", "--script", "s.zks"},
        {"--headless", "--script=s.zks", "--terminal"},
    };
    for (const auto& args : lines) {
        SCOPED_TRACE(testing::PrintToString(args));
        try {
            zk::parseOptions(args);
            // Reached when parseOptions returns normally; an exception of another type leaves the
            // test and fails it.
            ADD_FAILURE() << "accepted";
        } catch (const zk::UsageError& e) {
            EXPECT_STREQ(e.what(), "--terminal and --headless exclude each other");
        }
    }
}

}  // namespace
