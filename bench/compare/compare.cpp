// The game against what a player would run instead, measured in one run and
// printed as ratios (the machines are shared and noisy):
// - idle CPU, start-up time and peak memory of the window against a bare
//   SDL2 window that blocks on events and presents its surface unaccelerated;
// - the speaker's synthesis against Debian's qplay on the same tune string;
// - the farewell song in a window, recorded through a sound server, against
//   its written timeline.
// Runs under an X server (DISPLAY); the song needs PULSE_SERVER with a sink
// called zkbench (bench/run sets both up).
//   zk_compare --game PATH --bare PATH --data DIR --work DIR [--only NAME]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "hosts/support/wav_writer.h"
#include "machine/music.h"
#include "support/layout.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using zk::test::click;
using zk::test::Layout;

struct Settings {
    fs::path game, bare, data, work;
    std::string only;
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}
void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// --- Child processes ---------------------------------------------------------

struct Run {
    std::vector<std::string> argv;
    std::map<std::string, std::string> env;
    fs::path output = "/dev/null";  // standard output
    fs::path errors;                // standard error; empty: this program's
};

Run command(std::vector<std::string> argv, fs::path output = "/dev/null", fs::path errors = {}) {
    Run run;
    run.argv = std::move(argv);
    run.output = std::move(output);
    run.errors = std::move(errors);
    return run;
}

class Child {
public:
    // Started with posix_spawn, so that the child's peak memory counts only
    // its own program, not a copy of this one.
    explicit Child(const Run& run) {
        std::map<std::string, std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const auto equals = entry.find('=');
            if (equals != std::string::npos)
                env[entry.substr(0, equals)] = entry.substr(equals + 1);
        }
        for (const auto& [name, value] : run.env) env[name] = value;
        std::vector<std::string> entries;
        for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
        std::vector<char*> envp, args;
        for (std::string& e : entries) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> argv = run.argv;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, run.output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!run.errors.empty())
            posix_spawn_file_actions_addopen(&files, 2, run.errors.c_str(),
                                             O_WRONLY | O_CREAT | O_APPEND, 0644);
        started_ = Clock::now();
        const int failed = posix_spawnp(&pid_, args[0], &files, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        if (failed) throw std::runtime_error("cannot start " + run.argv[0]);
    }
    ~Child() {
        if (pid_ > 0) stop();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }
    double age() const { return secondsSince(started_); }

    // Processor time of every thread so far, in seconds.
    double cpuSeconds() const {
        double ns = 0;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task")) {
            std::ifstream in(task.path() / "schedstat");
            double onCpu = 0;
            if (in >> onCpu) ns += onCpu;
        }
        return ns / 1e9;
    }
    // The peak resident memory so far, in MiB.
    double peakMiB() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
        return 0;
    }
    // The child has ended and been waited for elsewhere.
    void forget() { pid_ = -1; }
    // Waits for the end; the child's own rusage.
    rusage wait() {
        int status = 0;
        rusage usage{};
        wait4(pid_, &status, 0, &usage);
        pid_ = -1;
        return usage;
    }
    void stop() {
        kill(pid_, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            sleepSeconds(0.01);
        }
        kill(pid_, SIGKILL);
        wait();
    }

private:
    pid_t pid_ = -1;
    Clock::time_point started_;
};

// --- The X server ------------------------------------------------------------

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

class XServer {
public:
    XServer() : display_(XOpenDisplay(nullptr)) {
        if (!display_) throw std::runtime_error("no X display (DISPLAY)");
        XSetErrorHandler(ignoreXErrors);
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
    }
    ~XServer() {
        shared_.release();
        XCloseDisplay(display_);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The viewable top-level window of a process, or None.
    Window windowOf(pid_t pid) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = None;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
            return found;
        for (unsigned i = 0; i < count && found == None; ++i) {
            if (pidOf(children[i]) != pid) continue;
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, children[i], &attributes) &&
                attributes.map_state == IsViewable && attributes.c_class == InputOutput)
                found = children[i];
        }
        if (children) XFree(children);
        return found;
    }

    // A hash of what the window shows on the screen; nullopt when it cannot
    // be read. Read from the screen, since a window drawn with OpenGL cannot
    // be read itself.
    std::optional<std::uint64_t> pictureHash(Window window) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window, &attributes)) return std::nullopt;
        const Window root = DefaultRootWindow(display_);
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(display_, window, root, 0, 0, &x, &y, &child))
            return std::nullopt;
        XImage* image = shared_.read(display_, root, x, y, attributes.width, attributes.height);
        if (!image) return std::nullopt;
        // A word at a time, so that a look at the window takes little longer
        // than reading it.
        std::uint64_t hash = 1469598103934665603ull;
        const auto bytes = static_cast<std::size_t>(image->bytes_per_line) * image->height;
        for (std::size_t i = 0; i + sizeof(std::uint64_t) <= bytes; i += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, image->data + i, sizeof word);
            hash = (hash ^ word) * 1099511628211ull;
        }
        return hash;
    }

private:
    pid_t pidOf(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        pid_t pid = -1;
        if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1)
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        if (data) XFree(data);
        return pid;
    }

    // An area of the screen read through shared memory: the server copies
    // it straight into this program's memory, so that looking at a window
    // takes a fraction of a millisecond and hardly slows the server down
    // for the program being measured.
    class SharedImage {
    public:
        ~SharedImage() { release(); }
        void release() {
            if (!image_) return;
            XShmDetach(display_, &segment_);
            XSync(display_, False);
            shmdt(segment_.shmaddr);
            image_->data = nullptr;
            XDestroyImage(image_);
            image_ = nullptr;
        }
        XImage* read(Display* display, Window root, int x, int y, int width, int height) {
            if (!image_ || image_->width != width || image_->height != height) {
                release();
                if (!make(display, width, height)) return nullptr;
            }
            if (!XShmGetImage(display, root, image_, x, y, AllPlanes)) return nullptr;
            return image_;
        }

    private:
        bool make(Display* display, int width, int height) {
            const int screen = DefaultScreen(display);
            image_ = XShmCreateImage(display, DefaultVisual(display, screen),
                                     DefaultDepth(display, screen), ZPixmap, nullptr, &segment_,
                                     width, height);
            if (!image_) return false;
            segment_.shmid = shmget(IPC_PRIVATE, image_->bytes_per_line * height, IPC_CREAT | 0600);
            segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
            segment_.readOnly = False;
            display_ = display;
            const bool attached = XShmAttach(display, &segment_);
            XSync(display, False);
            shmctl(segment_.shmid, IPC_RMID, nullptr);  // gone once both sides let go
            return attached;
        }

        Display* display_ = nullptr;
        XImage* image_ = nullptr;
        XShmSegmentInfo segment_{};
    };

    Display* display_;
    Atom pidAtom_;
    SharedImage shared_;
};

// --- Figures -----------------------------------------------------------------

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printRow(const std::string& figure, double game, double reference, const std::string& unit,
              const std::string& goal) {
    std::printf("%-38s %10.3f %10.3f %-4s %7.2f   %s\n", figure.c_str(), game, reference,
                unit.c_str(), reference != 0 ? game / reference : 0.0, goal.c_str());
    std::fflush(stdout);
}

std::map<std::string, std::string> dummySound() {
    return {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "x11"}};
}

Run gameRun(const Settings& s, std::vector<std::string> options) {
    Run run;
    run.argv = {s.game.string(), "--data", s.data.string()};
    run.env = dummySound();
    run.argv.insert(run.argv.end(), options.begin(), options.end());
    return run;
}

Run bareRun(const Settings& s, std::vector<std::string> options) {
    Run run;
    run.argv = {s.bare.string()};
    run.env = dummySound();
    run.argv.insert(run.argv.end(), options.begin(), options.end());
    return run;
}

// From exec until the window first shows the picture it still shows
// `settleSeconds` later: the first screen fully drawn.
double startSeconds(XServer& x, const Run& run, double settleSeconds) {
    Child child(run);
    Window window = None;
    std::vector<std::pair<double, std::uint64_t>> seen;
    while (child.age() < settleSeconds) {
        // Looked for again until it can be read: a window made to probe
        // the graphics driver may come and go first.
        if (window == None) window = x.windowOf(child.pid());
        std::optional<std::uint64_t> hash;
        if (window != None) hash = x.pictureHash(window);
        if (hash)
            seen.emplace_back(child.age(), *hash);
        else
            window = None;
        // A pause between looks, so that looking leaves the server to the
        // program being measured.
        sleepSeconds(0.0005);
    }
    if (seen.empty()) throw std::runtime_error("no window from " + run.argv[0]);
    std::size_t first = seen.size() - 1;
    while (first > 0 && seen[first - 1].second == seen.back().second) --first;
    return seen[first].first;
}

// The script that brings the game to the choice of the secret character:
// the welcome tune, then the starting side (the player begins every round).
std::string toCharacterChoice(const Layout& layout) {
    return "until \"BIENVENIDOS A ¿ZURBALIKONDERA? 1.0\" 10\nwait 10\n" +
           click(layout.startOption(40)) + click(layout.startOption(44)) + "wait 1\n";
}
// On to the player's turn, where the game waits: portrait 1 is the secret
// character.
std::string toPlayersTurn(const Layout& layout) {
    return toCharacterChoice(layout) + click(Layout::portrait(1));
}
// Moments after exec: the player's turn waits from about 11.3 s, the faces
// start chattering ten seconds later.
constexpr double kTurnFrom = 12.5, kTurnTo = 20.0, kChatterFrom = 22.5, kChatterTo = 30.5;

fs::path writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void idleFigures(const Settings& s, const Layout& layout) {
    const fs::path script = writeFile(s.work / "idle.zks", toPlayersTurn(layout) + "wait 25\n");
    Child game(gameRun(s, {"--scale", "1", "--script", script.string()}));
    Child bare(bareRun(s, {"--scale", "1"}));
    const auto cpuBetween = [](Child& child, double from, double to) {
        sleepSeconds(from - child.age());
        const double before = child.cpuSeconds();
        const double at = child.age();
        sleepSeconds(to - at);
        return 100 * (child.cpuSeconds() - before) / (child.age() - at);
    };
    auto bareIdle = std::async(std::launch::async, [&] { return cpuBetween(bare, 2, 9.5); });
    const double turn = cpuBetween(game, kTurnFrom, kTurnTo);
    const double chatter = cpuBetween(game, kChatterFrom, kChatterTo);
    const double reference = bareIdle.get();
    printRow("idle CPU, waiting for a click (%)", turn, reference, "%", "<= 0.3 %");
    printRow("idle CPU, during idle chatter (%)", chatter, reference, "%", "<= 0.3 %");
}

void startFigures(const Settings& s, XServer& x) {
    constexpr int kRuns = 25;
    // The game leaves out the input method's compose table, which the bare
    // window reads; the same window without it shows what the game's own
    // work costs.
    const Run plainBare = bareRun(s, {"--scale", "1"});
    Run bareWithoutCompose = plainBare;
    bareWithoutCompose.env["XCOMPOSEFILE"] = "/dev/null";
    struct Program {
        Run run;
        double settleSeconds;
        std::vector<double> seconds;
    };
    std::array<Program, 3> measured{{{gameRun(s, {"--scale", "1"}), 1.5, {}},
                                     {plainBare, 1.0, {}},
                                     {bareWithoutCompose, 1.0, {}}}};
    // Each started a moment after the last has gone, so that the server is
    // idle, and they take turns at going first.
    for (int i = 0; i < kRuns; ++i)
        for (std::size_t k = 0; k < measured.size(); ++k) {
            auto& program = measured[(i + k) % measured.size()];
            sleepSeconds(0.2);
            program.seconds.push_back(startSeconds(x, program.run, program.settleSeconds));
        }
    const double game = median(measured[0].seconds);
    printRow("start: first screen drawn (s)", game, median(measured[1].seconds), "s",
             "ratio <= 1.1");
    printRow("start, bare also without compose table", game, median(measured[2].seconds), "s",
             "the game's own work");
}

void memoryFigures(const Settings& s, const Layout& layout) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> sizes = {
        {"1x", {"--scale", "1"}},
        {"2x", {"--scale", "2"}},
        {"4x", {"--scale", "4"}},
        {"full screen", {"--fullscreen"}}};
    for (const auto& [name, options] : sizes) {
        const auto peak = [](const Run& run) {
            Child child(run);
            sleepSeconds(2.5);
            return child.peakMiB();
        };
        const double game = peak(gameRun(s, options));
        const double bare = peak(bareRun(s, options));
        printRow("peak memory, window " + name + " (MiB)", game, bare, "MiB",
                 "within reference + 10 MiB: " + std::string(game <= bare + 10 ? "yes" : "NO"));
    }
    const fs::path script = writeFile(s.work / "headless.zks", toPlayersTurn(layout) + "wait 25\n");
    // Read while it runs: a child's rusage would also count this program's
    // pages it shared until it started the game.
    Child headless(command(
        {s.game.string(), "--data", s.data.string(), "--headless", "--script", script.string()}));
    double peak = 0;
    for (int status = 0; waitpid(headless.pid(), &status, WNOHANG) == 0; sleepSeconds(0.002))
        peak = std::max(peak, headless.peakMiB());
    headless.forget();
    std::printf("%-38s %10.3f %10s %-4s %7s   %s\n", "peak memory, headless (MiB)", peak, "-",
                "MiB", "-", "<= 10 MiB");
}

// --- Synthesis ---------------------------------------------------------------

constexpr int kSampleRate = 44100;

std::string thousandNotes(int octave) {
    std::string tune = "T120 L16 O" + std::to_string(octave) + " ";
    for (int i = 0; i < 1000; ++i) tune += "CDEFGAB"[i % 7];
    return tune;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Samples a second of processor time: the tune as --wav renders and writes it.
double ourSamplesPerSecond(const std::string& tune) {
    const double from = processCpuSeconds();
    zk::MusicMacro music;
    zk::WavStream wav("/dev/null", kSampleRate);
    double at = 0;
    for (const zk::Tone& tone : music.interpret(tune)) {
        wav.add({at, tone.hz, tone.ms});
        at += tone.ms;
    }
    wav.finish();
    const double samples = at * kSampleRate / 1000;
    return samples / (processCpuSeconds() - from);
}

double qplaySamplesPerSecond(const Settings& s, const std::string& tune) {
    const fs::path in = writeFile(s.work / "tune.qplay", tune + "\n");
    const fs::path out = s.work / "tune.raw";
    // qplay echoes the tune on standard error.
    Child qplay(
        command({"qplay", "-r", std::to_string(kSampleRate), in.string()}, out, "/dev/null"));
    const rusage usage = qplay.wait();
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    const double cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return static_cast<double>(fs::file_size(out) / 2) / std::max(cpu, 1e-4);
}

bool haveQplay() {
    return std::system("command -v qplay >/dev/null 2>&1") == 0;
}

void synthesisFigures(const Settings& s) {
    if (!haveQplay()) {
        std::printf("synthesis: qplay is not installed (hxtools), no reference\n");
        return;
    }
    for (int octave = 0; octave <= 6; ++octave) {
        const std::string tune = thousandNotes(octave);
        double ours = 0, peer = 0;
        for (int i = 0; i < 3; ++i) {  // the best of three
            ours = std::max(ours, ourSamplesPerSecond(tune));
            peer = std::max(peer, qplaySamplesPerSecond(s, tune));
        }
        // The ratio is the time per sample against qplay's.
        printRow("synthesis, octave " + std::to_string(octave) + " (Msamples/s)", ours / 1e6,
                 peer / 1e6, "M/s",
                 "time ratio " + std::to_string(peer / ours).substr(0, 4) + " (<= 1.0)");
    }
}

// --- The farewell song through a sound server --------------------------------

struct Onsets {
    std::vector<double> ms;       // where sound starts after a silence
    std::vector<double> quietMs;  // the silence before each
    double lastEndMs = 0;         // where the last sound ends
};

Onsets recordedOnsets(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<std::int16_t> samples;
    for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), 2);) samples.push_back(s);
    constexpr int kQuiet = 200, kLoud = 2000;
    constexpr std::size_t kSilence = kSampleRate / 1000;  // 1 ms
    Onsets onsets;
    std::size_t quiet = kSilence;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int level = std::abs(int{samples[i]});
        if (level < kQuiet) {
            ++quiet;
            continue;
        }
        const double ms = 1000.0 * static_cast<double>(i) / kSampleRate;
        if (level >= kLoud) {
            if (quiet >= kSilence) {
                onsets.ms.push_back(ms);
                onsets.quietMs.push_back(1000.0 * static_cast<double>(quiet) / kSampleRate);
            }
            quiet = 0;
        }
        onsets.lastEndMs = ms;
    }
    return onsets;
}

// The song's written timeline from the trace: each segment follows the one
// before without a gap.
Onsets writtenOnsets(const fs::path& trace, const std::string& tuneFile) {
    std::ifstream in(trace);
    bool inSong = false, afterRest = true;
    double ms = 0;
    Onsets onsets;
    for (std::string line; std::getline(in, line);) {
        if (line.find(tuneFile) != std::string::npos) inSong = true;
        std::istringstream words(line);
        double at = 0, hz = 0, length = 0;
        std::string kind;
        if (!inSong || !(words >> at >> kind) || kind != "sound" || !(words >> hz >> length))
            continue;
        if (onsets.ms.empty() && hz > 0) ms = at;
        if (onsets.ms.empty() && hz == 0) continue;
        if (hz > 0 && afterRest) onsets.ms.push_back(ms);
        afterRest = hz == 0;
        ms += length;
        if (hz > 0) onsets.lastEndMs = ms;
    }
    return onsets;
}

void songFigures(const Settings& s, const Layout& layout) {
    if (!std::getenv("PULSE_SERVER")) {
        std::printf("song: no sound server (PULSE_SERVER), not measured\n");
        return;
    }
    // Button 114 leaves the game with the farewell song.
    const fs::path script = writeFile(
        s.work / "song.zks", toCharacterChoice(layout) + click(layout.button(114)) + "wait 60\n");
    const fs::path raw = s.work / "song.raw", trace = s.work / "song.trace";
    Child recorder(command({"parec", "--device=zkbench.monitor", "--rate=44100", "--channels=1",
                            "--format=s16le", "--raw", "--latency-msec=20"},
                           raw));
    sleepSeconds(0.5);
    Run run = gameRun(s, {"--scale", "1", "--script", script.string(), "--trace", trace.string()});
    run.env["SDL_AUDIODRIVER"] = "pulseaudio";
    Child game(run);
    game.wait();
    sleepSeconds(0.5);
    recorder.stop();

    const Onsets written = writtenOnsets(trace, "ADIOS.SND");
    const Onsets all = recordedOnsets(raw);
    if (written.ms.empty() || all.ms.size() < written.ms.size()) {
        std::printf("song: %zu onsets recorded for %zu written\n", all.ms.size(),
                    written.ms.size());
        return;
    }
    // The song's first note comes after the longest silence of the run
    // (the player's turn before it; its own rests are shorter).
    const double anchor = all.ms[static_cast<std::size_t>(
        std::max_element(all.quietMs.begin(), all.quietMs.end()) - all.quietMs.begin())];
    // Each written onset against the recorded one nearest to where the last
    // was heard, so that a slow drift is followed note by note.
    const auto nearest = [&](double ms) {
        const auto after = std::lower_bound(all.ms.begin(), all.ms.end(), ms);
        if (after == all.ms.end()) return all.ms.back();
        if (after != all.ms.begin() && ms - *(after - 1) < *after - ms) return *(after - 1);
        return *after;
    };
    double drift = 0, worst = 0;
    for (const double w : written.ms) {
        const double expected = anchor + w - written.ms[0];
        drift = nearest(expected + drift) - expected;
        worst = std::max(worst, std::abs(drift));
    }
    const double writtenLength = written.lastEndMs - written.ms[0];
    const double heardLength = all.lastEndMs - anchor;
    // Sound that stops inside a note shows as one onset more.
    const auto heardOnsets = std::count_if(all.ms.begin(), all.ms.end(), [&](double ms) {
        return ms >= anchor - 1 && ms < anchor + writtenLength;
    });
    std::printf("%-38s %10.3f %10.3f %-4s %7.4f   %s\n", "song: length heard / written (s)",
                heardLength / 1000, writtenLength / 1000, "s", heardLength / writtenLength, "");
    std::printf("%-38s %10.3f %10s %-4s %7s   %s\n", "song: worst note off its time (ms)", worst,
                "0", "ms", "-", "<= 2 ms");
    std::printf("%-38s %10.3f %10s %-4s %7s   %s\n", "song: last note off its time (ms)", drift,
                "0", "ms", "-", "");
    std::printf("%-38s %10ld %10s %-4s %7s   %s\n", "song: breaks inside notes",
                static_cast<long>(heardOnsets) - static_cast<long>(written.ms.size()), "0", "", "-",
                "");
}

Settings parse(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--game") s.game = value;
        if (name == "--bare") s.bare = value;
        if (name == "--data") s.data = value;
        if (name == "--work") s.work = value;
        if (name == "--only") s.only = value;
    }
    if (s.game.empty() || s.bare.empty() || s.data.empty() || s.work.empty())
        throw std::invalid_argument(
            "usage: zk_compare --game PATH --bare PATH --data DIR --work DIR [--only NAME]");
    fs::create_directories(s.work);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Settings s = parse(argc, argv);
        const Layout layout(s.data);
        XServer x;
        std::printf("%-38s %10s %10s %-4s %7s   %s\n", "figure", "game", "reference", "", "ratio",
                    "goal");
        const auto wanted = [&](const std::string& name) {
            return s.only.empty() || s.only == name;
        };
        // The two long ones side by side: each measures its own process, and
        // the idle one takes nothing from the song.
        std::future<void> song, idle;
        if (wanted("song")) song = std::async(std::launch::async, [&] { songFigures(s, layout); });
        if (wanted("idle")) idle = std::async(std::launch::async, [&] { idleFigures(s, layout); });
        if (idle.valid()) idle.get();
        if (song.valid()) song.get();
        if (wanted("synthesis")) synthesisFigures(s);
        if (wanted("start")) startFigures(s, x);
        if (wanted("memory")) memoryFigures(s, layout);
    } catch (const std::exception& e) {
        std::cerr << "zk_compare: " << e.what() << '\n';
        return 1;
    }
}
