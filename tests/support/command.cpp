/*
 * Runs shell commands for tests and hands back their exit status with what they wrote, taken from
 * a pipe or from files left in a directory.
 */
#include "support/command.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "support/rig.h"

namespace zk::test {

CommandRun runCommand(const std::string& command) {
    CommandRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    for (int c; pipe && (c = std::fgetc(pipe.get())) != EOF;) run.out += static_cast<char>(c);
    // The pointer gives up the pipe first, so its deleter does not close it a second time.
    if (pipe) run.status = WEXITSTATUS(pclose(pipe.release()));
    return run;
}

ProgramRun playProgram(const std::string& script, const std::filesystem::path& dir,
                       const std::string& options) {
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "cd '" + dir.string() + "' && timeout 120 '" + ZK_GAME_EXE +
                                "' --headless " + options +
                                " --script script.txt --trace trace.txt >/dev/null 2>errors.txt";
    ProgramRun run;
    const int raw = std::system(command.c_str());
    // A game ended by signal 9 gives 137.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.trace = readText(dir / "trace.txt");
    run.errors = readText(dir / "errors.txt");
    return run;
}

}  // namespace zk::test
