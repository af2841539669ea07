// Programs run through the shell, as a user runs them.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zk::test {

struct CommandRun {
    int status = -1;
    std::string out;  // what it wrote on standard output
};

CommandRun runCommand(const std::string& command);

struct ProgramRun {
    int status = -1;  // 124 when it hung, 128 + n when signal n ended it
    std::string trace, errors;
};

// The game played headless from `script` in a directory of its own, which
// keeps the script, the trace and the errors. A run that has not ended after
// two minutes hangs and is ended.
ProgramRun playProgram(const std::string& script, const std::filesystem::path& dir,
                       const std::string& options = "");

// The game headless in a process of its own, its script fed through a pipe
// as the test writes it, so that the game waits, still, for the next line.
// Killed if the test leaves early.
class PipedGame {
public:
    // The options after "--headless --script -".
    explicit PipedGame(const std::vector<std::string>& options);
    ~PipedGame();
    PipedGame(const PipedGame&) = delete;
    PipedGame& operator=(const PipedGame&) = delete;

    void say(const std::string& lines);
    // Waits, a minute at most, until the file holds the text.
    static bool waitUntilFileHolds(const std::filesystem::path& file, const std::string& text);
    void send(int signal) const;
    // The wait status once the game has ended, else nothing.
    std::optional<int> ended();
    int waitForEnd();

private:
    pid_t pid_ = -1;
    int toGame_ = -1;
};

}  // namespace zk::test
