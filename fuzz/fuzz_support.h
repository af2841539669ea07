// What the harnesses share: a host on which time passes at once and no
// input ever comes, a copy of the game's data directory for each harness
// to damage, and an input cut into several files.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "machine/host.h"
#include "machine/machine.h"
#include "state/game.h"

namespace zk::fuzz {

class InstantHost final : public Host {
public:
    double nowMs() const override { return now_; }
    double startSecondsOfDay() const override { return 12 * 3600; }
    void poll(InputSink& sink, const MachineView&, double) override {
        now_ += 1;
        pressKeyWhenDue(sink);
    }
    void waitUntil(double untilMs, bool, InputSink& sink, const MachineView&) override {
        now_ = std::max(now_, untilMs);
        pressKeyWhenDue(sink);
    }
    void present(const Frame&) override {}
    void sound(const ToneSegment&) override { ++tonesHeard_; }

    // A listener who presses a key once this many tone segments of an input
    // have sounded (0: one who never does), so that a long tune costs no
    // more than its first notes.
    int keyAfterTones = 0;
    void startInput() { tonesHeard_ = 0; }

private:
    void pressKeyWhenDue(InputSink& sink) {
        if (keyAfterTones > 0 && tonesHeard_ >= keyAfterTones) sink.onKey(" ");
    }

    double now_ = 0;
    int tonesHeard_ = 0;
};

// The generated data directory copied once per process, so that a harness
// can overwrite the files it fuzzes.
inline const std::filesystem::path& dataCopy() {
    static const std::filesystem::path copy = [] {
        namespace fs = std::filesystem;
        // In memory where the system has it: every input writes a file.
        const fs::path top = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        const fs::path dir = top / ("zk-fuzz-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::copy(ZK_DATA_DIR, dir, fs::copy_options::recursive);
        std::atexit([] { std::filesystem::remove_all(dataCopy()); });
        return dir;
    }();
    return copy;
}

inline void writeFile(const std::string& relativePath, std::string_view bytes) {
    std::ofstream(dataCopy() / relativePath, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input cut at each "ZKCUT": one part a file.
inline std::vector<std::string_view> parts(const std::uint8_t* data, std::size_t size,
                                           std::size_t most) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> found;
    while (found.size() + 1 < most) {
        const std::size_t cut = rest.find("ZKCUT");
        if (cut == std::string_view::npos) break;
        found.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 5);
    }
    found.push_back(rest);
    return found;
}

// The game on the instant host over the data copy, as start-up leaves it.
// One game serves every input: its state is cleared for each, and its
// screen too for a harness that draws, without taking its memory anew.
struct GameOnCopy {
    GameOnCopy() : machine(host, dataCopy()), game(machine) { machine.setGraphicsMode(); }
    InstantHost host;
    Machine machine;
    Game game;
};

inline GameOnCopy& gameOnCopy() {
    static GameOnCopy run;
    return run;
}

inline Game& freshGame(bool draws) {
    GameOnCopy& run = gameOnCopy();
    run.host.startInput();
    run.game.s = GameState{};
    run.game.s.dataDir = "C:\\\\";
    if (draws) run.machine.clearScreen();
    run.machine.mouseReset();
    return run.game;
}

// A finding the sanitizers cannot see: stop so that libFuzzer keeps the input.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

}  // namespace zk::fuzz
