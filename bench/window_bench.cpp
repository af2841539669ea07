// The window host's costs: turning a frame into the window's picture, and
// the processor time the host takes while a game waits for a click. SDL's
// dummy drivers are used unless SDL_VIDEODRIVER / SDL_AUDIODRIVER name
// others (SDL_VIDEODRIVER=x11 under Xvfb).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "hosts/sdl/sdl_host.h"
#include "hosts/support/render.h"
#include "machine/machine.h"

namespace {

void preferDummyDrivers() {
    // The environment's choice outranks these.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

// A busy picture: a different colour at every neighbouring pixel.
struct BusyFrame {
    BusyFrame() : pixels(static_cast<std::size_t>(zk::kScreenWidth) * zk::kScreenHeight) {
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>((i ^ (i / zk::kScreenWidth * 3)) & 15);
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(i * 2), 63};
    }
    zk::Frame frame() const { return {pixels.data(), &palette, 320, 240, true, false}; }

    std::vector<std::uint8_t> pixels;
    zk::Palette palette{};
};

// The window's own pipeline, built here with SDL directly so that each step
// can be timed alone: a window, its renderer and the picture's texture.
class Pipeline {
public:
    explicit Pipeline(int scale) {
        preferDummyDrivers();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        window_.reset(SDL_CreateWindow("bench", 0, 0, zk::kScreenWidth * scale,
                                       zk::kScreenHeight * scale, 0));
        if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
        if (renderer_)
            texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, zk::kScreenWidth,
                                             zk::kScreenHeight));
        if (!texture_) throw std::runtime_error(SDL_GetError());
    }
    ~Pipeline() {
        texture_.reset();
        renderer_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void upload(const zk::Frame& frame) {
        zk::renderFrame(frame, argb_);
        SDL_UpdateTexture(texture_.get(), nullptr, argb_.data(), zk::kScreenWidth * 4);
    }
    void show() {
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer_.get());
    }

private:
    struct Deleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    std::unique_ptr<SDL_Window, Deleter> window_;
    std::unique_ptr<SDL_Renderer, Deleter> renderer_;
    std::unique_ptr<SDL_Texture, Deleter> texture_;
    std::vector<std::uint32_t> argb_ =
        std::vector<std::uint32_t>(static_cast<std::size_t>(zk::kScreenWidth) * zk::kScreenHeight);
};

// renderFrame and the texture upload: the host's part of every frame.
void frameToTexture(benchmark::State& state) {
    const BusyFrame busy;
    Pipeline pipeline(1);
    for (auto _ : state) pipeline.upload(busy.frame());
}
BENCHMARK(frameToTexture)->Unit(benchmark::kMicrosecond);

// The whole way to the screen, at scale 1 and 2: with the dummy driver SDL's
// software renderer does the scaling, the dearest case.
void frameToScreen(benchmark::State& state) {
    const BusyFrame busy;
    Pipeline pipeline(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pipeline.upload(busy.frame());
        pipeline.show();
    }
}
BENCHMARK(frameToScreen)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A game waiting for a click: it polls the mouse and reads the time of day
// for two seconds of real time, as every waiting loop of the game does.
// cpu_percent is the process's processor time (the sound thread included
// when the speaker is on) against the real time.
void waitingForClick(benchmark::State& state) {
    preferDummyDrivers();
    zk::SdlHost::Options options;
    options.scale = 1;
    options.mute = state.range(0) == 0;
    constexpr double kWaitSeconds = 2;
    for (auto _ : state) {
        zk::SdlHost host(options);
        zk::Machine machine(host, std::filesystem::temp_directory_path());
        machine.setGraphicsMode();
        machine.mouseReset();
        machine.mouseShow();
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        long polls = 0;
        for (auto now = start; now - start < std::chrono::duration<double>(kWaitSeconds);
             now = std::chrono::steady_clock::now(), ++polls) {
            benchmark::DoNotOptimize(machine.mousePoll());
            benchmark::DoNotOptimize(machine.timeOfDay());
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["cpu_percent"] = 100 * (processCpuSeconds() - cpuBefore) / wall;
        state.counters["polls_per_second"] = static_cast<double>(polls) / wall;
    }
}
BENCHMARK(waitingForClick)
    ->ArgName("speaker")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
