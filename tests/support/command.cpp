/*
 * Runs programs for the tests in three ways: a shell command whose output is collected, a scripted
 * game waited for to its end, and a game kept running while the test feeds it lines. The last
 * holds a process id and the write end of a pipe. The process id goes back to -1 once the child
 * has been waited for, so that neither send nor the destructor signals a number the system may
 * have given to another process.
 */
#include "support/command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "support/rig.h"

namespace zk::test {

CommandRun runCommand(const std::string& command) {
    CommandRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    for (int c; pipe && (c = std::fgetc(pipe.get())) != EOF;) run.out += static_cast<char>(c);
    // pclose waits for the command and gives its status; release keeps the unique_ptr from closing
    // the stream a second time.
    if (pipe) run.status = WEXITSTATUS(pclose(pipe.release()));
    return run;
}

ProgramRun playProgram(const std::string& script, const std::filesystem::path& dir,
                       const std::string& options) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "cd '" + dir.string() + "' && timeout 120 '" + ZK_GAME_EXE +
                                "' --headless " + options +
                                " --script script.txt --trace trace.txt >/dev/null 2>errors.txt";
    ProgramRun run;
    const int raw = std::system(command.c_str());
    // The shell reports a child killed by signal n as 128 + n; the second branch gives the same
    // form when the shell itself is killed.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.trace = readText(dir / "trace.txt");
    run.errors = readText(dir / "errors.txt");
    return run;
}

PipedGame::PipedGame(const std::vector<std::string>& options) {
    std::vector<std::string> args = {ZK_GAME_EXE, "--headless", "--script", "-"};
    args.insert(args.end(), options.begin(), options.end());
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeEnds[0], STDIN_FILENO);
        // As long as the child held a write end of its own, it would never see the end of its
        // input.
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(ZK_GAME_EXE, argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffered output copied
        // from the test.
        _exit(127);
    }
    close(pipeEnds[0]);
    toGame_ = pipeEnds[1];
}

PipedGame::~PipedGame() {
    if (pid_ > 0) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
    if (toGame_ >= 0) close(toGame_);
}

void PipedGame::say(const std::string& lines) {
    for (std::size_t written = 0; written < lines.size();) {
        // A pipe may take only part of the text, so the rest is sent from where the last write
        // stopped.
        const ssize_t n = write(toGame_, lines.data() + written, lines.size() - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

bool PipedGame::waitUntilFileHolds(const std::filesystem::path& file, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (readText(file).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void PipedGame::send(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
}

std::optional<int> PipedGame::ended() {
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
    pid_ = -1;
    return status;
}

int PipedGame::waitForEnd() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

}  // namespace zk::test
