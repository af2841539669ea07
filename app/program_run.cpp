#include "program_run.h"

#include <pthread.h>

#include <csignal>
#include <exception>
#include <semaphore>
#include <thread>
#include <variant>

#include "hosts/support/driven_host.h"
#include "run.h"

namespace zk {

namespace {

// While it lives the thread takes no signal, and a thread started meanwhile
// inherits that: the game's thread leaves them to the driver, whose waits on
// the host they are to interrupt, in the driver's own turn.
class SignalsBlocked {
public:
    SignalsBlocked() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &previous_);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t previous_{};
};

}  // namespace

// The run and the game's thread, which finish() ends. The turns pass by two
// semaphores, each side releasing the other's before it waits on its own, so
// that exactly one side runs at a time and all it wrote is seen by the side
// that runs next.
class ProgramRun::Game {
public:
    Game(const Options& options, DataSearch data, const HostMaker& makeHost)
        : run_(options, std::move(data), makeHost, [this](Host& chosen) {
              auto driven = std::make_unique<DrivenHost>(chosen, [this] { handBack(); });
              driven_ = driven.get();
              return driven;
          }) {
        const SignalsBlocked blocked;
        thread_ = std::thread([this] { play(); });
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The game's turn; false once it has ended. A signal that comes
    // meanwhile waits for the driver's turn, so that what its handler notes
    // is handed to the game with the turn, as everything else is.
    bool step() {
        if (ended_) return false;
        const SignalsBlocked untilTheDriversTurn;
        gameTurn_.release();
        driverTurn_.acquire();
        return !ended_;
    }
    DrivenHost& host() { return *driven_; }

    int finish() {
        end();
        return unknownFailure_ ? startFailure(unknownFailure_) : run_.finish(ending_);
    }

private:
    void play() {
        gameTurn_.acquire();
        try {
            ending_ = run_.play();
        } catch (...) {
            unknownFailure_ = std::current_exception();
        }
        ended_ = true;
        driverTurn_.release();
    }
    void handBack() {
        driverTurn_.release();
        gameTurn_.acquire();
    }
    // Closes the game until it has ended (an error report waits for a key of
    // its own), and the thread with it.
    void end() {
        while (step()) driven_->close();
        if (thread_.joinable()) thread_.join();
    }

    DrivenHost* driven_ = nullptr;
    Run run_;
    std::binary_semaphore gameTurn_{0}, driverTurn_{0};
    bool ended_ = false;
    Ending ending_;
    std::exception_ptr unknownFailure_;
    std::thread thread_;
};

ProgramRun::ProgramRun(const char* argv0, const std::vector<std::string>& args,
                       const HostMaker& makeHost) {
    const auto options = readCommandLine(args, makeHost != nullptr);
    if (const int* status = std::get_if<int>(&options)) {
        status_ = *status;
        return;
    }
    try {
        game_ = std::make_unique<Game>(std::get<Options>(options),
                                       findDataDirectory(std::get<Options>(options).data, argv0),
                                       makeHost);
    } catch (...) {
        status_ = startFailure(std::current_exception());
    }
}

ProgramRun::~ProgramRun() {
    finish();
}

std::optional<double> ProgramRun::step() {
    if (status_ || !game_->step()) return std::nullopt;
    return game_->host().untilMs();
}

void ProgramRun::waitOnHost() {
    if (!status_) game_->host().waitOnHost();
}

int ProgramRun::finish() {
    if (!status_) status_ = game_->finish();
    return *status_;
}

}  // namespace zk
