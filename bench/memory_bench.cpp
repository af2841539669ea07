// Memory of long headless runs: a game that sounds every five seconds for
// an hour, with and without --wav. The WAV is written as the run goes, so
// the run with it needs no more memory than the one without (the ratio),
// whatever the length of the file.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/layout.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Start-up, the first option of the starting-side panel and accept, then a
// right click (the refusal sweep, 1.07 s of tones) every five seconds.
std::string soundingScript(int minutes) {
    using namespace zk::test;
    const Layout& layout = gameLayout();
    std::string script = "until \"BIENVENIDOS A ¿ZURBALIKONDERA? 1.0\" 10\nwait 10\n" +
                         click(layout.startOption(40)) + click(layout.startOption(44)) +
                         "until \"...ELIGE TU PERSONAJE...\" 10\n";
    for (int i = 0; i < minutes * 12; ++i) script += click(zk::kScreenCentre, "right") + "wait 5\n";
    return script;
}

// Runs the game and returns its peak resident memory in MiB.
double peakMiB(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t game = 0;
    if (posix_spawn(&game, ZK_GAME_EXE, nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start the game");
    int status = 0;
    rusage usage{};
    wait4(game, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the game's run failed");
    return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

void oneHourHeadlessRunMemory(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "zk_memory_bench";
    fs::create_directories(dir);
    const fs::path script = dir / "hour.txt", wav = dir / "hour.wav";
    std::ofstream(script) << soundingScript(60);
    const std::vector<std::string> run = {ZK_GAME_EXE, "--headless", "--data",
                                          ZK_DATA_DIR, "--script",   script.string()};
    std::vector<std::string> withWav = run;
    withWav.insert(withWav.end(), {"--wav", wav.string()});
    for (auto _ : state) {
        try {
            const double without = peakMiB(run);
            const double with = peakMiB(withWav);
            state.counters["peak_MiB_without_wav"] = without;
            state.counters["peak_MiB_with_wav"] = with;
            state.counters["with_over_without"] = with / without;
            state.counters["wav_file_MiB"] = static_cast<double>(fs::file_size(wav)) / (1 << 20);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(oneHourHeadlessRunMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
