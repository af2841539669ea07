#include "support/command.h"

#include <sys/wait.h>

#include <cstdio>
#include <memory>

namespace zk::test {

CommandRun runCommand(const std::string& command) {
    CommandRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    for (int c; pipe && (c = std::fgetc(pipe.get())) != EOF;) run.out += static_cast<char>(c);
    if (pipe) run.status = WEXITSTATUS(pclose(pipe.release()));
    return run;
}

}  // namespace zk::test
