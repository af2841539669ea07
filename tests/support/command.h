// A program run through the shell, as a user runs it.
#pragma once

#include <string>

namespace zk::test {

struct CommandRun {
    int status = -1;
    std::string out;  // what it wrote on standard output
};

CommandRun runCommand(const std::string& command);

}  // namespace zk::test
