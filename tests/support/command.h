// Programs run through the shell, as a user runs them.
#pragma once

#include <filesystem>
#include <string>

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

}  // namespace zk::test
