/*
 * Carries a run from the command line to its exit status. The options are read first, then a Run
 * opens the files, makes the host and builds the session and machine; play turns whatever ends the
 * game into an Ending, and finish reports it and closes the outputs. Failures found while starting
 * are either thrown, when no run is possible, or kept in failure_, so that play returns them and
 * the outputs already open are still finished.
 */
#include "program.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>

#include "game/main_program.h"
#include "hosts/support/render.h"
#include "machine/errors.h"
#include "run.h"

namespace zk {

namespace {

Ending endingOf(const ProgramEnd& end) {
    return {end.status, end.scriptEnded, end.message};
}

// The game, and the error report if a service failed. Whatever ends the
// program during the report keeps the report's status 1, unless the script
// failed or was bad.
Ending playGame(Machine& machine, const DataSearch& data) {
    try {
        // Called inside the try so that missing data, a BasicError, is reported through the
        // machine like an error of the game itself.
        data.requireFound();
        mainProgram(machine);
        return {};
    } catch (const ProgramEnd& end) {
        return endingOf(end);
    } catch (const BasicError& error) {
        Ending ending{kExitRuntimeError, false, {}};
        try {
            machine.reportError(error);
        } catch (const ProgramEnd& end) {
            const Ending during = endingOf(end);
            ending.scriptEnded = during.scriptEnded;
            // Closing the program during the report with a lower status keeps the report's own,
            // while a higher one replaces the whole ending, message included.
            if (during.status > kExitRuntimeError) ending = during;
        }
        return ending;
    }
}

void tell(const std::string& message) {
    if (!message.empty()) std::cerr << "zurbalikondera: " << message << '\n';
}

}  // namespace

// --- The start --------------------------------------------------------------

std::variant<Options, int> readCommandLine(const std::vector<std::string>& args, bool hostMade) {
    Options options;
    try {
        options = parseOptions(args);
    } catch (const UsageError& e) {
        std::cerr << "zurbalikondera: " << e.what() << " (see zurbalikondera --help)\n";
        return kExitBadInput;
    }
    if (options.help) {
        std::cout << usage();
        return 0;
    }
    if (options.version) {
        std::cout << "zurbalikondera " << ZK_VERSION << '\n';
        return 0;
    }
    // Tested after help and version, which work without any host.
    if (!options.headless && !hostMade) {
        std::cerr << "zurbalikondera: this build plays only headless runs (--headless)\n";
        return kExitBadInput;
    }
    return options;
}

int startFailure(std::exception_ptr failure) {
    try {
        // Rethrowing is the way to get back the type of a stored exception, so callers can pass on
        // whatever they caught.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        std::cerr << "zurbalikondera: " << e.what() << '\n';
        return kExitBadInput;
    } catch (...) {
        std::cerr << "zurbalikondera: an unknown failure\n";
        return kExitRuntimeError;
    }
}

// The script is opened before any output: if it cannot be, the exception leaves the constructor
// and no output file has been created or overwritten.
Run::Files::Files(const Options& options) {
    if (options.script && *options.script != "-") {
        scriptFile = std::make_unique<std::ifstream>(*options.script);
        if (!*scriptFile) throw std::runtime_error("cannot open " + *options.script);
    }
    try {
        if (options.trace) {
            const bool toStandardOutput = *options.trace == "-";
            if (!toStandardOutput)
                traceFile = std::make_unique<std::ofstream>(openOutput(*options.trace));
            trace = std::make_unique<Trace>(toStandardOutput ? std::cout : *traceFile,
                                            toStandardOutput ? "standard output" : *options.trace);
        }
        if (options.record) {
            recordFile = std::make_unique<std::ofstream>(openOutput(*options.record));
            recording = std::make_unique<Recording>(*recordFile, options.record->string());
        }
        if (options.wav) wav = std::make_unique<WavStream>(*options.wav);
    } catch (const OutputError& e) {
        // The outputs made before the failing one stay in their members, and those after it are
        // not attempted.
        failure = e.what();
    }
    // Built after the trace, whose pointer it takes; that pointer is null when no trace was asked
    // for or it could not be made.
    if (options.script)
        script = std::make_unique<ScriptPlayer>(scriptFile ? *scriptFile : std::cin, trace.get());
}

// Members are initialised in the order run.h declares them, and each step relies on earlier ones:
// madeHost reads data_ and may set failure_, over_ wraps the chosen host, and session_ plays on
// over_, else made_, else headless_. Reordering the declarations would use members before they
// exist. lastWayOut_ is declared last and so destroyed first, while the session its callback
// finishes is still alive.
Run::Run(const Options& options, DataSearch data, const HostMaker& makeHost, const HostOver& over)
    : data_(std::move(data)),
      files_(options),
      failure_(files_.failure
                   ? std::optional<Ending>(Ending{kExitRuntimeError, false, *files_.failure})
                   : std::nullopt),
      made_(madeHost(options, makeHost)),
      over_(over ? over(made_ ? *made_ : headless_) : nullptr),
      session_(over_   ? *over_
               : made_ ? *made_
                       : headless_,
               {files_.script.get(), files_.trace.get(), files_.recording.get(), files_.wav.get()}),
      machine_(session_, data_.path, &session_),
      lastWayOut_([this](int status, const std::string& message) {
          tell(message);
          finishSession({status, false, {}});
      }) {}

std::unique_ptr<Host> Run::madeHost(const Options& options, const HostMaker& makeHost) {
    // After a failed output no host is made, so no window opens for a run that play will end at
    // once; the session then sits on the headless host.
    if (options.headless || failure_) return nullptr;
    try {
        return makeHost(options, data_);
    } catch (const std::exception& e) {
        failure_ = Ending{kExitBadInput, false, e.what()};
        return nullptr;
    }
}

// --- The game ---------------------------------------------------------------

Ending Run::play() {
    // A failure from the start is returned without the game being entered, and the caller finishes
    // the run as usual.
    if (failure_) return *failure_;
    try {
        return playGame(machine_, data_);
    } catch (const std::exception& e) {
        // An output or the host failing mid-game (a write, an SDL call).
        return {kExitRuntimeError, false, e.what()};
    }
}

// --- The one way out --------------------------------------------------------

int Run::finish(const Ending& ending) {
    tell(ending.message);
    return finishSession(ending);
}

// The outputs finished; the status, at least 1 when one cannot be.
int Run::finishSession(const Ending& ending) {
    // An output that fails here raises a lower status to 1 but leaves a higher one alone: an
    // ending with status 2 stays 2.
    try {
        session_.finish(ending.status, ending.scriptEnded);
        return ending.status;
    } catch (const OutputError& e) {
        tell(e.what());
        return std::max(ending.status, kExitRuntimeError);
    }
}

}  // namespace zk

// Plays a whole run in the calling thread. An empty makeHost is passed on as "no host", which
// limits the program to headless runs.
int zk::runProgram(const char* argv0, const std::vector<std::string>& args,
                   const HostMaker& makeHost) {
    const auto options = readCommandLine(args, makeHost != nullptr);
    if (const int* status = std::get_if<int>(&options)) return *status;
    try {
        Run run(std::get<Options>(options),
                findDataDirectory(std::get<Options>(options).data, argv0), makeHost);
        // play has returned before finish starts, and the Run is destroyed only after finish has
        // given the status.
        return run.finish(run.play());
    } catch (...) {
        // Reached by a failed start, and by exceptions from the game that play does not catch
        // because they do not derive from std::exception.
        return startFailure(std::current_exception());
    }
}
