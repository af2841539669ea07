// The program: reads the options, picks the host, runs the game on the
// machine and turns the way it ended into the exit status.
#include <fstream>
#include <iostream>
#include <memory>

#include "game/main_program.h"
#include "options.h"
#include "platform/errors.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/hosts/support/wav_writer.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;

// Beside the executable in the build tree, under the install prefix once
// installed.
fs::path defaultDataDirectory(const char* argv0) {
    std::error_code error;
    fs::path exe = fs::canonical("/proc/self/exe", error);
    if (error) exe = fs::absolute(argv0);
    const fs::path beside = exe.parent_path() / "data";
    if (fs::is_directory(beside)) return beside;
    return exe.parent_path().parent_path() / "share" / "zurbalikondera";
}

// Opens a named stream, "-" being the standard one.
template <typename Stream>
std::unique_ptr<Stream> openNamed(const std::string& name) {
    auto stream = std::make_unique<Stream>(name);
    if (!*stream) throw std::runtime_error("cannot open " + name);
    return stream;
}

int run(const zk::Options& options, const fs::path& dataDirectory) {
    std::unique_ptr<std::ifstream> scriptFile;
    std::unique_ptr<std::ofstream> traceFile;
    std::istream* scriptIn = nullptr;
    if (options.script) {
        if (*options.script == "-")
            scriptIn = &std::cin;
        else
            scriptIn = (scriptFile = openNamed<std::ifstream>(*options.script)).get();
    }
    std::unique_ptr<zk::Trace> trace;
    if (options.trace) {
        if (*options.trace == "-")
            trace = std::make_unique<zk::Trace>(std::cout);
        else
            trace = std::make_unique<zk::Trace>(
                *(traceFile = openNamed<std::ofstream>(*options.trace)));
    }
    std::unique_ptr<zk::ScriptPlayer> script;
    if (scriptIn) script = std::make_unique<zk::ScriptPlayer>(*scriptIn, trace.get());

    std::unique_ptr<zk::HeadlessHost> headless;
    std::unique_ptr<zk::Host> host;
    if (options.headless) {
        headless = std::make_unique<zk::HeadlessHost>(*script, trace.get());
    } else {
        zk::SdlHost::Options window;
        window.scale = options.scale;
        window.fullscreen = options.fullscreen;
        window.mute = options.mute;
        window.script = script.get();
        window.trace = trace.get();
        host = std::make_unique<zk::SdlHost>(window);
    }
    zk::Host& used = headless ? static_cast<zk::Host&>(*headless) : *host;

    zk::Machine machine(used, dataDirectory);
    int status = 0;
    try {
        zk::mainProgram(machine);
    } catch (const zk::ProgramEnd& end) {
        status = end.status;
    } catch (const zk::BasicError& error) {
        status = machine.reportError(error);
    } catch (const zk::ScriptFailure& failure) {
        std::cerr << "zurbalikondera: " << failure.message << '\n';
        status = 3;
    }
    used.traceExit(status);
    if (headless && options.wav) zk::writeWav(*options.wav, headless->sounds());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    zk::Options options;
    try {
        options = zk::parseOptions({argv + 1, argv + argc});
    } catch (const std::invalid_argument& e) {
        std::cerr << "zurbalikondera: " << e.what() << "\n" << zk::kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << zk::kUsage;
        return 0;
    }
    if (options.version) {
        std::cout << "zurbalikondera " << ZK_VERSION << '\n';
        return 0;
    }
    try {
        return run(options, options.data ? *options.data : defaultDataDirectory(argv[0]));
    } catch (const std::exception& e) {
        std::cerr << "zurbalikondera: " << e.what() << '\n';
        return 2;
    }
}
