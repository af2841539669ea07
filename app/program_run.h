// The program driven from outside its loop: the game plays on a thread of
// its own, in strict turns with the driver, which does the game's waits on
// the host in between. A host whose waiting belongs to a loop other than the
// game's (a terminal read by the program's own loop, a frontend's frame
// loop) plays this way; runProgram is the same run with the game's loop in
// charge, and the browser build, which has no threads, keeps to it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program.h"

namespace zk {

class ProgramRun {
public:
    // Starts the program as runProgram does: the options, the data, the
    // run's files and host. A command line that ends the program at once
    // (help, a bad option) leaves the run ended with that status.
    ProgramRun(const char* argv0, const std::vector<std::string>& args, const HostMaker& makeHost);
    // Finishes the run unless the driver has.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Plays the game until it next waits on its host, and returns the moment
    // on the host's clock until which it may sleep; nothing once the program
    // has ended.
    std::optional<double> step();
    // The game's wait, done on the host in the driver's turn: the host
    // returns by that moment, sooner when input comes, which the game
    // receives in its next step.
    void waitOnHost();
    // The one way out, taken once: a game still running ends as when its
    // window is closed, the outputs are finished, the exit status returned.
    int finish();

private:
    class Game;
    std::unique_ptr<Game> game_;
    std::optional<int> status_;
};

}  // namespace zk
