/*
 * Runs the program from the command line to the exit status. runProgram deals with usage errors,
 * help and version itself, then has the data looked for and hands over to run. That opens the
 * files, picks the host and builds the session and the machine over them, and play turns the
 * game's exceptions into an Ending. Once play has been entered, a standard exception still leads
 * to session.finish; a failure while setting up goes to runProgram's handlers instead.
 */
#include "program.h"

#include <fstream>
#include <iostream>

#include "game/main_program.h"
#include "platform/errors.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/support/session.h"
#include "platform/hosts/support/stop_signals.h"
#include "platform/machine.h"

namespace {

// Opens a named stream, "-" being the standard one.
template <typename Stream>
std::unique_ptr<Stream> openNamed(const std::string& name) {
    // The name is always opened as a file here; the callers for the trace and the script deal with
    // "-" themselves. A recording named "-" therefore goes to a file of that name.
    auto stream = std::make_unique<Stream>(name);
    if (!*stream) throw std::runtime_error("cannot open " + name);
    return stream;
}

// The files of a run that the options ask for, each open for the whole run.
struct RunFiles {
    explicit RunFiles(const zk::Options& options);

    // Members are destroyed in reverse order, so the file streams must stay declared before the
    // objects that were given references to them, and trace before script.
    std::unique_ptr<std::ifstream> scriptFile;
    std::unique_ptr<std::ofstream> traceFile, recordFile;
    std::unique_ptr<zk::Trace> trace;
    std::unique_ptr<zk::ScriptPlayer> script;
    std::unique_ptr<zk::Recording> recording;
    std::unique_ptr<zk::WavStream> wav;
};

RunFiles::RunFiles(const zk::Options& options) {
    if (options.trace) {
        // The assignment stores the stream in traceFile, which owns it, and yields it for use at
        // once. For "-" traceFile stays null and std::cout is borrowed.
        std::ostream& out = *options.trace == "-"
                                ? std::cout
                                : *(traceFile = openNamed<std::ofstream>(*options.trace));
        trace = std::make_unique<zk::Trace>(out, !options.headless);
    }
    // Comes after the trace because the player is given its pointer, which is null without
    // --trace.
    if (options.script) {
        std::istream& in = *options.script == "-"
                               ? std::cin
                               : *(scriptFile = openNamed<std::ifstream>(*options.script));
        script = std::make_unique<zk::ScriptPlayer>(in, trace.get());
    }
    if (options.record)
        recording = std::make_unique<zk::Recording>(
            *(recordFile = openNamed<std::ofstream>(options.record->string())));
    if (options.wav) wav = std::make_unique<zk::WavStream>(*options.wav);
}

// How a run ended.
struct Ending {
    int status = zk::kExitDone;
    bool scriptEnded = false;
    std::string message;  // for standard error
};

Ending endingOf(const zk::ProgramEnd& end) {
    return {end.status, end.scriptEnded, end.message};
}

// The game, and the error report if a service failed. Whatever ends the
// program during the report keeps the report's status 1, unless the script
// failed or was bad.
Ending play(zk::Machine& machine, const zk::DataSearch& data) {
    try {
        // Checked inside the try, so that missing data is reported through the machine like any
        // other BasicError.
        data.requireFound();
        zk::mainProgram(machine);
        return {};
    } catch (const zk::ProgramEnd& end) {
        return endingOf(end);
    } catch (const zk::BasicError& error) {
        Ending ending{zk::kExitRuntimeError, false, {}};
        try {
            machine.reportError(error);
        } catch (const zk::ProgramEnd& end) {
            const Ending during = endingOf(end);
            ending.scriptEnded = during.scriptEnded;
            // A status above kExitRuntimeError replaces the whole ending, message included. At or
            // below it, only scriptEnded is taken over and the message is dropped.
            if (during.status > zk::kExitRuntimeError) ending = during;
        }
        return ending;
    }
}

// The one way out: however the run ends, the trace gets its last lines,
// every output file is finished, and the status is returned.
int run(const zk::Options& options, const zk::DataSearch& data, const zk::HostMaker& makeHost) {
    const zk::StopSignals stopSignals;
    RunFiles files(options);
    zk::HeadlessHost headless;
    // Null for a headless run, and the session then uses the headless host. Both hosts and the
    // files are declared before the session, which refers to them, and so outlive it.
    const std::unique_ptr<zk::Host> window = options.headless ? nullptr : makeHost(options, data);
    zk::Session session(window ? *window : headless, {files.script.get(), files.trace.get(),
                                                      files.recording.get(), files.wav.get()});
    // Built even when the data was not found, since play needs a machine to report that on.
    zk::Machine machine(session, data.path, &session);

    Ending ending;
    try {
        ending = play(machine, data);
    } catch (const std::exception& e) {
        // Exceptions that play does not handle itself end here, so that the session is still
        // finished below.
        ending = {zk::kExitBadInput, false, e.what()};
    }
    if (!ending.message.empty()) std::cerr << "zurbalikondera: " << ending.message << '\n';
    session.finish(ending.status, ending.scriptEnded);
    return ending.status;
}

}  // namespace

int zk::runProgram(const char* argv0, const std::vector<std::string>& args,
                   const HostMaker& makeHost) {
    zk::Options options;
    try {
        options = zk::parseOptions(args);
    } catch (const zk::UsageError& e) {
        std::cerr << "zurbalikondera: " << e.what() << " (see zurbalikondera --help)\n";
        return zk::kExitBadInput;
    }
    if (options.help) {
        std::cout << zk::usage();
        return 0;
    }
    if (options.version) {
        std::cout << "zurbalikondera " << ZK_VERSION << '\n';
        return 0;
    }
    // An empty HostMaker tests as false; calling it would throw std::bad_function_call.
    if (!options.headless && !makeHost) {
        std::cerr << "zurbalikondera: this build plays only headless runs (--headless)\n";
        return zk::kExitBadInput;
    }
    try {
        return run(options, zk::findDataDirectory(options.data, argv0), makeHost);
    } catch (const std::exception& e) {
        // Mostly reached by failures before the game starts, such as a script file that cannot be
        // opened.
        std::cerr << "zurbalikondera: " << e.what() << '\n';
        return zk::kExitBadInput;
    } catch (...) {
        std::cerr << "zurbalikondera: an unknown failure\n";
        return zk::kExitRuntimeError;
    }
}
