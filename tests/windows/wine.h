// The Windows build run under Wine beside the native program: where the
// cross build is, and a command line that runs one of its programs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zk::test {

// The cross build (cmake --preset windows): ZK_WINDOWS_BUILD, else
// build-windows in the source tree.
std::filesystem::path windowsBuild();

// Empty when Wine and the cross-built game are at hand, else why a test
// of them cannot run.
std::string whyWindowsRunsCannotBeTested();

// A shell command that runs `program` (a Windows path or a path on this
// machine) with `arguments` under Wine in a prefix kept in the cross build,
// from the directory `dir`; `environment` goes before it ("NAME=value ...").
std::string underWine(const std::filesystem::path& dir, const std::string& program,
                      const std::string& arguments, const std::string& environment = "");

// A command (underWine's) run in a process of its own; killed if the test
// leaves early.
class WineProgram {
public:
    explicit WineProgram(const std::string& command);
    ~WineProgram();
    WineProgram(const WineProgram&) = delete;
    WineProgram& operator=(const WineProgram&) = delete;

    bool running();
    // Waits up to `seconds` for the program to end; its exit status, else -1.
    int waitForExit(int seconds);

private:
    int pid_ = -1;
    bool ended_ = false;
    int status_ = -1;
};

// The prefix the tests' Windows programs run in.
std::filesystem::path winePrefix();

// Ends every program of the prefix, Wine's own servers included, which
// would otherwise hold the test's output open after it ends.
void endWine();

// A test of the Windows build: skipped, saying why, without Wine or the
// build; Wine ended after it.
template <typename Base = ::testing::Test>
class UnderWine : public Base {
protected:
    void SetUp() override {
        if (const std::string why = whyWindowsRunsCannotBeTested(); !why.empty())
            GTEST_SKIP() << why;
    }
    void TearDown() override { endWine(); }
};

// A single-quoted shell word.
std::string quoted(const std::string& word);

}  // namespace zk::test
