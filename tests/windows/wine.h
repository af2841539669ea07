// The Windows build run under Wine beside the native program: where the
// cross build is, and a command line that runs one of its programs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/rig.h"

namespace zk::test {

// The cross build (cmake --preset windows): ZK_WINDOWS_BUILD, else
// build-windows in the source tree.
std::filesystem::path windowsBuild();

// Empty when Wine and the cross-built game are at hand, else why a test
// of them cannot run.
std::string whyWindowsRunsCannotBeTested();

// The prefix the tests' Windows programs run in, kept in the cross build.
std::filesystem::path winePrefix();

// A shell command that runs `program` (a Windows path or a path on this
// machine) with `arguments` under Wine in `prefix`, from the directory
// `dir`; `environment` goes before it ("NAME=value ...").
std::string underWine(const std::filesystem::path& dir, const std::string& program,
                      const std::string& arguments, const std::string& environment = "",
                      const std::filesystem::path& prefix = winePrefix());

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

// Ends every program of the prefix, Wine's own servers included, which
// would otherwise hold the test's output open after it ends.
void endWine(const std::filesystem::path& prefix = winePrefix());

// Waits until every program of the prefix has ended: an installer, an
// uninstaller and a program started through a shortcut go on after the
// command that started them.
void waitForWine(const std::filesystem::path& prefix);

// A Wine prefix of its own, made new for a test (as a player's computer
// that never had the game) in a temporary folder, with a home folder of its
// own there, which Wine's Pictures and Desktop folders stand for (the
// shared prefix's are the real home folder); its programs ended and the
// folder removed after the test.
class FreshWinePrefix {
public:
    FreshWinePrefix();
    ~FreshWinePrefix();
    FreshWinePrefix(const FreshWinePrefix&) = delete;
    FreshWinePrefix& operator=(const FreshWinePrefix&) = delete;

    const std::filesystem::path& prefix() const { return prefix_; }
    const std::filesystem::path& home() const { return home_; }
    // The Windows user's own folder (C:\users\NAME) on this machine.
    std::filesystem::path userFolder() const;
    // For underWine: the home folder.
    std::string environment() const;

private:
    TempDataDir root_;
    std::filesystem::path prefix_ = root_.path() / "prefix", home_ = root_.path() / "home";
};

// A path on this machine as the Windows programs see it (Wine's Z: drive).
std::string windowsPath(const std::filesystem::path& path);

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
