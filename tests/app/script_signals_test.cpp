// The program run headless as a user runs it, where its script is not a
// file of lines to read (a directory, a device) and where a signal comes
// while the script waits rather than while it reads its next line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "support/command.h"
#include "support/rig.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zk::test::readText;

// The last line of a trace, without its milliseconds.
std::string lastLine(const std::string& trace) {
    const std::string body = trace.ends_with('\n') ? trace.substr(0, trace.size() - 1) : trace;
    const std::string line = body.substr(body.rfind('\n') + 1);
    return line.substr(line.find(' ') + 1);
}

TEST(ScriptReading, AScriptThatIsNoFileOfLinesEndsAsABadInput) {
    struct Case {
        const char* script;
        const char* error;
    };
    for (const auto& [script, error] :
         {Case{".", "the script cannot be read: Is a directory"},
          Case{"/proc/self/mem", "the script cannot be read: Input/output error"},
          Case{"/dev/zero", "script line 1 is longer than 8192 bytes"}}) {
        SCOPED_TRACE(script);
        zk::test::TempDataDir scratch;
        const auto run = zk::test::runCommand(
            "cd '" + scratch.path().string() + "' && timeout 120 '" + ZK_GAME_EXE +
            "' --headless --script " + script + " --trace trace.txt 2>errors.txt");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(readText(scratch.path() / "errors.txt"),
                  std::string("zurbalikondera: ") + error + "\n");
        EXPECT_EQ(lastLine(readText(scratch.path() / "trace.txt")), "exit 2");
    }
}

// Plays the game headless from script.txt in `dir`, the trace and the
// errors written beside it.
pid_t startGame(const fs::path& dir) {
    const pid_t game = fork();
    if (game == 0) {
        const int errors = open((dir / "errors.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (chdir(dir.c_str()) != 0 || errors < 0 || dup2(errors, STDERR_FILENO) < 0) _exit(127);
        execl(ZK_GAME_EXE, ZK_GAME_EXE, "--headless", "--script", "script.txt", "--trace",
              "trace.txt", static_cast<char*>(nullptr));
        _exit(127);
    }
    return game;
}

// Its exit status, 128 + n when signal n ended it; -1 when it had not ended
// after a minute, and then it is killed.
int statusOf(pid_t game) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    int status = 0;
    while (waitpid(game, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(game, SIGKILL);
            waitpid(game, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// SIGINT and SIGTERM end the run as a closed window does while the game
// polls through a script's long wait: status 0, the trace finished with its
// exit line, long before the script's end (which would write "end").
TEST(ScriptSignals, ASignalEndsTheRunWhileTheScriptWaits) {
    std::string script = "wait 1\n";
    // Each day takes the virtual clock some 86,400 polls: more days than a
    // run could play before the signal comes.
    for (int day = 0; day < 10000; ++day) script += "wait 86400\n";
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        zk::test::TempDataDir scratch;
        scratch.write("script.txt", script);
        const fs::path trace = scratch.path() / "trace.txt";
        const pid_t game = startGame(scratch.path());
        // The trace is written out when the game reads its next line: the
        // first wait is done, the second begun.
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (readText(trace).find("done wait 1\n") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        kill(game, signal);
        EXPECT_EQ(statusOf(game), 0);
        const std::string traced = readText(trace);
        EXPECT_EQ(lastLine(traced), "exit 0") << traced;
        EXPECT_EQ(traced.find(" end\n"), std::string::npos);
        EXPECT_EQ(readText(scratch.path() / "errors.txt"), "");
    }
}

}  // namespace
