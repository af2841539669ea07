// The headless host's costs: one poll, and how much faster than real time a
// game that waits in a polling loop runs on the virtual clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "hosts/headless/headless_host.h"
#include "hosts/support/session.h"
#include "machine/machine.h"

namespace {

struct HeadlessMachine {
    explicit HeadlessMachine(const std::string& script)
        : in(script),
          player(in, nullptr),
          host(headless, {&player}),
          machine(host, std::filesystem::temp_directory_path()) {
        machine.mouseReset();
    }
    std::istringstream in;
    zk::ScriptPlayer player;
    zk::HeadlessHost headless;
    zk::Session host;
    zk::Machine machine;
};

void headlessPoll(benchmark::State& state) {
    HeadlessMachine h("wait 1000000\n");
    for (auto _ : state) benchmark::DoNotOptimize(h.machine.mousePoll());
}
BENCHMARK(headlessPoll);

// A game waiting for a click polls the mouse and compares the time of day,
// as every waiting loop of the game does, for ten virtual minutes.
void virtualToRealTime(benchmark::State& state) {
    constexpr double kVirtualSeconds = 600;
    for (auto _ : state) {
        HeadlessMachine h("wait 100000\n");
        const auto start = std::chrono::steady_clock::now();
        while (h.host.nowMs() < kVirtualSeconds * 1000) {
            benchmark::DoNotOptimize(h.machine.mousePoll());
            benchmark::DoNotOptimize(h.machine.timeOfDay());
        }
        const double real =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["virtual_per_real"] = kVirtualSeconds / real;
    }
}
BENCHMARK(virtualToRealTime)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
