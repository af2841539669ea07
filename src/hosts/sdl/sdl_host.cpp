#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "hosts/sdl/display_loss.h"
#include "hosts/sdl/window_policy.h"
#include "hosts/support/keyboard.h"
#include "hosts/support/render.h"

namespace zk {

namespace {

constexpr const char* kTitle = "¿Zurbalikondera?";
constexpr int kSampleRate = 44100;
constexpr int kAudioBufferSamples = 512;  // about 12 ms
// The next tone of a tune is queued when the previous one has ended on the
// host's clock, or up to kToneSlackMs later when the game draws between the
// notes (a song's syllables). Some sound servers ask for two buffers at
// once; two buffers and the slack later the tone is still in time.
// What the sound server keeps queued ahead of the card, so that a moment in
// which the audio thread does not run (a loaded machine) is no gap in the
// sound; a sample is rendered that much before it is heard.
constexpr int kServerQueueMs = 40;
constexpr double kAudioLeadMs =
    kServerQueueMs + 2 * 1000.0 * kAudioBufferSamples / kSampleRate + kToneSlackMs;
constexpr double kQuietBeforeRestMs = 2000;
constexpr double kTitleMessageMs = 4000;
constexpr double kRefusalFlashMs = 250;

[[noreturn]] void failWithSdlError() {
    throw std::runtime_error(SDL_GetError());
}

// One SDL subsystem, started for the lifetime of the object (SDL counts).
class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags) : flags_(flags) {
        if (SDL_InitSubSystem(flags) != 0) failWithSdlError();
    }
    ~SdlSubsystem() { SDL_QuitSubSystem(flags_); }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

private:
    Uint32 flags_;
};

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

template <typename T>
std::unique_ptr<T, SdlDeleter> checked(T* made) {
    if (!made) failWithSdlError();
    return std::unique_ptr<T, SdlDeleter>(made);
}

void sleepMs(double ms) {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// Sleeps until an event comes or `ms` have passed, whichever is first. SDL
// counts whole milliseconds; the last fraction is slept, so that a wait
// ends on time.
void waitForEvent(double ms) {
    if (ms >= 1) {
        SDL_WaitEventTimeout(nullptr, ms < SDL_MAX_SINT32 ? static_cast<int>(ms) : -1);
    } else if (ms > 0) {
        sleepMs(ms);
    }
}

double localSecondsOfDay(std::chrono::system_clock::time_point when) {
    const std::time_t whole = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&whole, &local);
    const double fraction =
        std::chrono::duration<double>(when - std::chrono::system_clock::from_time_t(whole)).count();
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec +
           std::clamp(fraction, 0.0, 0.999);
}

// The keys the host keeps for itself; the game never sees them.
enum class HostKey { None, Fullscreen, Screenshot };

HostKey hostKey(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    if (key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT))) return HostKey::Fullscreen;
    if (key.sym == SDLK_F12) return HostKey::Screenshot;
    return HostKey::None;
}

// The window's names of the keys that type no text.
constexpr std::pair<SDL_Keycode, DosKey> kDosKeys[] = {
    {SDLK_RETURN, DosKey::Enter},  {SDLK_KP_ENTER, DosKey::Enter},
    {SDLK_ESCAPE, DosKey::Escape}, {SDLK_BACKSPACE, DosKey::Backspace},
    {SDLK_TAB, DosKey::Tab},       {SDLK_UP, DosKey::Up},
    {SDLK_DOWN, DosKey::Down},     {SDLK_LEFT, DosKey::Left},
    {SDLK_RIGHT, DosKey::Right},
};

std::optional<DosKey> dosKeyOf(SDL_Keycode key) {
    for (const auto& [named, dosKey] : kDosKeys)
        if (key == named) return dosKey;
    if (key >= SDLK_F1 && key <= SDLK_F12) return functionKey(key - SDLK_F1 + 1);
    return std::nullopt;
}

int buttonBit(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return 1;
    if (button == SDL_BUTTON_RIGHT) return 2;
    return 0;
}

}  // namespace

// --- Layout -----------------------------------------------------------------

PictureRect fitPicture(int outputWidth, int outputHeight) {
    const int scale = std::min(outputWidth / kScreenWidth, outputHeight / kScreenHeight);
    int width = kScreenWidth * scale, height = kScreenHeight * scale;
    if (scale < 1) {
        width = std::max(1, std::min(outputWidth, outputHeight * kScreenWidth / kScreenHeight));
        height = std::max(1, width * kScreenHeight / kScreenWidth);
    }
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

PicturePoint pictureAt(const PictureRect& picture, int outputX, int outputY) {
    const int x = std::clamp(outputX - picture.x, 0, picture.width - 1);
    const int y = std::clamp(outputY - picture.y, 0, picture.height - 1);
    return {x * kScreenWidth / picture.width, y * kScreenHeight / picture.height};
}

int defaultScale(int desktopWidth, int desktopHeight) {
    const int across = desktopWidth * 9 / (10 * kScreenWidth);
    const int down = desktopHeight * 9 / (10 * kScreenHeight);
    return std::max(1, std::min(across, down));
}

// --- Speaker ----------------------------------------------------------------

SpeakerSchedule::SpeakerSchedule(int sampleRate, double leadMs)
    : synth_(sampleRate), sampleRate_(sampleRate), leadMs_(leadMs) {}

bool SpeakerSchedule::quiet() const {
    return waiting_.empty() && synth_.idle();
}

void SpeakerSchedule::add(const ToneSegment& segment) {
    if (segment.lengthMs > 0) waiting_.push_back(segment);
}

void SpeakerSchedule::render(std::span<std::int16_t> out, double nowMs) {
    // Set to the host's clock again after a real silence; a moment's gap
    // (a tone handed over a little too late) keeps the card's timeline, so
    // that the late tone costs only that moment.
    if (synth_.idle() && synthEndMs_ < nowMs - 2 * leadMs_)
        streamMs_ = synthEndMs_ = nowMs - leadMs_;
    const double endMs = streamMs_ + 1000.0 * static_cast<double>(out.size()) / sampleRate_;
    feedUntil(endMs);
    synth_.render(out);
    streamMs_ = endMs;
}

// Hands the synthesiser every segment that starts before endMs, with the
// silence before it.
void SpeakerSchedule::feedUntil(double endMs) {
    while (!waiting_.empty() && waiting_.front().startMs < endMs) {
        const ToneSegment& segment = waiting_.front();
        const double from = std::max(synthEndMs_, streamMs_);
        const double gap = std::max(0.0, segment.startMs - from);
        if (gap > 0) synth_.queue(0, gap);
        synth_.queue(segment.hz, segment.lengthMs);
        synthEndMs_ = from + gap + segment.lengthMs;
        waiting_.pop_front();
    }
}

class SdlHost::Speaker {
public:
    explicit Speaker(std::chrono::steady_clock::time_point hostStart)
        : hostStart_(hostStart), schedule_(kSampleRate, kAudioLeadMs) {
        open();
    }
    ~Speaker() { close(); }
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    void add(const ToneSegment& segment) {
        if (!device_) open();
        soundUntilMs_ = std::max(soundUntilMs_, segment.startMs + segment.lengthMs);
        const std::lock_guard lock(mutex_);
        schedule_.add(segment);
    }

    // Closes the card once nothing has sounded for a while, so that a
    // waiting game wakes no sound thread; the next tone opens it again (a
    // rest inside a tune is too short for that).
    void restIfQuiet(double nowMs) {
        if (nowMs - soundUntilMs_ < kQuietBeforeRestMs) return;
        bool quiet = false;
        {
            const std::lock_guard lock(mutex_);
            quiet = schedule_.quiet();
        }
        if (quiet) close();
    }

private:
    void open() {
        SDL_AudioSpec wanted{};
        wanted.freq = kSampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = kAudioBufferSamples;
        // Read by the PulseAudio client library (and PipeWire's) when the
        // stream is made; the lead counts on it.
        setenv("PULSE_LATENCY_MSEC", std::to_string(kServerQueueMs).c_str(), 1);
        wanted.callback = &Speaker::fill;
        wanted.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device_ == 0) failWithSdlError();
        SDL_PauseAudioDevice(device_, 0);
    }
    void close() {
        if (device_) SDL_CloseAudioDevice(device_);
        device_ = 0;
    }

    static void fill(void* self, Uint8* stream, int bytes) {
        static_cast<Speaker*>(self)->fill({reinterpret_cast<std::int16_t*>(stream),
                                           static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
    }
    void fill(std::span<std::int16_t> out) {
        const double nowMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - hostStart_)
                .count();
        const std::lock_guard lock(mutex_);
        schedule_.render(out, nowMs);
    }

    SdlSubsystem audio_{SDL_INIT_AUDIO};
    std::chrono::steady_clock::time_point hostStart_;
    std::mutex mutex_;
    SpeakerSchedule schedule_;
    SDL_AudioDeviceID device_ = 0;
    double soundUntilMs_ = 0;  // host time where the last segment handed over ends
};

// --- Window -----------------------------------------------------------------

class SdlHost::Window {
public:
    Window(int scale, bool fullscreen, std::filesystem::path icon) : icon_(std::move(icon)) {
        if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") endWhenTheDisplayGoes();
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // The picture goes straight into the window's own surface: a 640x480
        // picture scaled by whole multiples needs no graphics driver stack,
        // which would cost tens of megabytes and time at start.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        scale = scale <= 0 ? desktopScale() : scaleThatFits(scale);
        // Shown with its first picture, so that the setting up costs no round
        // trips to a display server that is busy drawing it, and the player
        // never sees it empty.
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                             (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        window_ = checked(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           kScreenWidth * scale, kScreenHeight * scale, flags));
        frameIntervalMs_ = displayFrameMs();
    }

    double frameIntervalMs() const { return frameIntervalMs_; }
    bool shown() const { return shown_; }

    // The 640x480 picture, scaled and centred, the rest black, with the
    // refusal's area inverted.
    void draw(const Frame& frame, const std::optional<PictureArea>& flashed) {
        SDL_Surface* target = surface();
        if (!target) failWithSdlError();
        if (holdsThePictureAsItIs(*target)) {
            // Drawn where the window keeps its pixels: nothing to copy.
            render(frame, flashed, {static_cast<std::uint32_t*>(target->pixels), kPicturePixels});
            return;
        }
        argb_.resize(kPicturePixels);
        render(frame, flashed, argb_);
        const auto picture = checked(
            SDL_CreateRGBSurfaceWithFormatFrom(argb_.data(), kScreenWidth, kScreenHeight, 32,
                                               kScreenWidth * 4, pictureFormat(*target)));
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
        const PictureRect at = fitPicture(target->w, target->h);
        if (at.width != target->w || at.height != target->h) clear();
        SDL_Rect where{at.x, at.y, at.width, at.height};
        if (SDL_BlitScaled(picture.get(), nullptr, target, &where) != 0) failWithSdlError();
    }
    void present() {
        const bool first = !shown_;
        if (first) SDL_ShowWindow(window_.get());
        shown_ = true;
        SDL_UpdateWindowSurface(window_.get());
        if (first) finishSetUp();
    }

    WindowPicture read() {
        SDL_Surface* shown = surface();
        if (!shown) failWithSdlError();
        WindowPicture picture{shown->w, shown->h, {}};
        picture.argb.resize(static_cast<std::size_t>(picture.width) * picture.height);
        if (SDL_ConvertPixels(shown->w, shown->h, shown->format->format, shown->pixels,
                              shown->pitch, SDL_PIXELFORMAT_ARGB8888, picture.argb.data(),
                              picture.width * 4) != 0)
            failWithSdlError();
        return picture;
    }

    void setTitle(const std::string& title) { SDL_SetWindowTitle(window_.get(), title.c_str()); }
    std::string title() const { return SDL_GetWindowTitle(window_.get()); }

    void toggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN;
        SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // Window coordinates (which may differ from pixels on a high-density
    // screen) to the picture.
    PicturePoint toPicture(int windowX, int windowY) {
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
        const SDL_Surface* output = surface();
        const int outputWidth = output ? output->w : windowWidth;
        const int outputHeight = output ? output->h : windowHeight;
        const int x = windowWidth > 0 ? windowX * outputWidth / windowWidth : windowX;
        const int y = windowHeight > 0 ? windowY * outputHeight / windowHeight : windowY;
        return pictureAt(fitPicture(outputWidth, outputHeight), x, y);
    }

private:
    static constexpr std::size_t kPicturePixels =
        static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

    static void render(const Frame& frame, const std::optional<PictureArea>& flashed,
                       std::span<std::uint32_t> argb) {
        renderFrame(frame, argb);
        if (flashed) invertArea(argb, *flashed);
    }

    // Opaque 0xAARRGGBB pixels are what a 32-bit xRGB or ARGB surface
    // holds: drawing into one, or blitting to it, is a copy.
    static bool takesOurPixels(Uint32 format) {
        return format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
    }
    static Uint32 pictureFormat(const SDL_Surface& target) {
        const Uint32 format = target.format->format;
        return takesOurPixels(format) ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
    }
    static bool holdsThePictureAsItIs(const SDL_Surface& target) {
        return target.w == kScreenWidth && target.h == kScreenHeight &&
               target.pitch == kScreenWidth * 4 && takesOurPixels(target.format->format);
    }

    // SDL tries only drivers that show a window, unless the player named one.
    static SdlSubsystem openVideo() {
        if (!SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
            std::vector<std::string> compiled;
            for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
                compiled.emplace_back(SDL_GetVideoDriver(i));
            const bool wayland =
                waylandReachable(std::getenv("XDG_RUNTIME_DIR"), std::getenv("WAYLAND_DISPLAY"));
            SDL_SetHint(SDL_HINT_VIDEODRIVER, visibleVideoDrivers(compiled, wayland).c_str());
        }
        leaveOutComposeTable();
        try {
            return SdlSubsystem(SDL_INIT_VIDEO);
        } catch (const std::runtime_error&) {
            throw std::runtime_error(kNoDisplayMessage);
        }
    }

    // The game takes single keys, never composed text, and reading the
    // locale's table of compose sequences was more than a third of the time
    // to the first picture. Without it a dead key is a key of its own and
    // the key after it types its own letter, so an answer's S or N is never
    // lost to an accent. A table the player names is still read.
    static void leaveOutComposeTable() { setenv("XCOMPOSEFILE", "/dev/null", 0); }

    static int scaleThatFits(int asked) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return asked;
        const int scale = fittingScale(asked, usable.w, usable.h);
        if (scale < asked)
            std::cerr << "zurbalikondera: --scale " << asked << " does not fit the desktop ("
                      << usable.w << "x" << usable.h << "); using " << scale << '\n';
        return scale;
    }

    // What matters only once the player sees the window, done after its
    // first picture so that the picture comes sooner.
    void finishSetUp() {
        SDL_SetWindowMinimumSize(window_.get(), kScreenWidth, kScreenHeight);
        setIcon();
        SDL_ShowCursor(SDL_DISABLE);
        SDL_StartTextInput();
    }

    void setIcon() {
        if (icon_.empty()) return;
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
            SDL_LoadBMP(icon_.c_str()), SDL_FreeSurface);
        if (picture) SDL_SetWindowIcon(window_.get(), picture.get());
    }

    static int desktopScale() {
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return 1;
        return defaultScale(desktop.w, desktop.h);
    }

    double displayFrameMs() const {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_.get());
        const int hz =
            display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                ? mode.refresh_rate
                : 60;
        return FramePacer::intervalForRefreshRate(hz);
    }

    // The window's pixels, made again by SDL after the window changed size.
    SDL_Surface* surface() { return SDL_GetWindowSurface(window_.get()); }
    void clear() {
        SDL_Surface* target = surface();
        if (!target) failWithSdlError();
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    }

    std::filesystem::path icon_;
    SdlSubsystem video_ = openVideo();
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::vector<std::uint32_t> argb_;  // the picture before scaling, made when first needed
    bool shown_ = false;
    double frameIntervalMs_ = 15;
};

// --- Host -------------------------------------------------------------------

SdlHost::SdlHost(const Options& options)
    : startSecondsOfDay_(localSecondsOfDay(std::chrono::system_clock::now())),
      window_(std::make_unique<Window>(options.scale, options.fullscreen, options.icon)),
      pacer_(window_->frameIntervalMs(), true),
      speakerWanted_(!options.mute) {}

SdlHost::~SdlHost() = default;

double SdlHost::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

// A poll that finds nothing new sleeps until something is: input, the next
// frame, or the caller's wakeByMs.
void SdlHost::poll(InputSink& sink, const MachineView&, double wakeByMs) {
    // A poll that must return at once (the game is about to hand over the
    // next tone) leaves the picture for the wait that follows, so that
    // drawing never makes a tone late. Nothing sounds before the window's
    // first picture.
    const bool mayShow = wakeByMs > nowMs() || !window_->shown();
    const auto deliver = [&] {
        const bool delivered = pumpEvents(sink).anything;
        return (mayShow && showIfDue()) || delivered;
    };
    if (deliver() || !mayShow) return;
    if (speaker_) speaker_->restIfQuiet(nowMs());
    waitForEvent(nextWakeMs(wakeByMs) - nowMs());
    deliver();
}

void SdlHost::waitUntil(double untilMs, bool stopOnKey, InputSink& sink, const MachineView&) {
    for (;;) {
        const bool keyTyped = pumpEvents(sink).key;
        showIfDue();
        if (stopOnKey && keyTyped) return;
        const double now = nowMs();
        if (now >= untilMs) return;
        waitForEvent(nextWakeMs(untilMs) - now);
    }
}

// The first of untilMs, the next frame, the end of a refusal's flash and the
// moment the title is given back.
double SdlHost::nextWakeMs(double untilMs) const {
    double wakeMs = pacer_.nextMs(untilMs);
    if (flash_) wakeMs = std::min(wakeMs, flash_->untilMs);
    if (titleBackAtMs_) wakeMs = std::min(wakeMs, *titleBackAtMs_);
    return wakeMs;
}

void SdlHost::present(const Frame& frame) {
    latest_.keep(frame);
    pacer_.pictureChanged();
}

void SdlHost::sound(const ToneSegment& segment) {
    if (speaker_) {
        try {
            speaker_->add(segment);
        } catch (const std::runtime_error& e) {
            playOnSilent(e);  // the card was closed while quiet and cannot be opened again
        }
    } else if (speakerWanted_) {
        notYetSounded_.push_back(segment);
    }
}

void SdlHost::playOnSilent(const std::runtime_error& why) {
    std::cerr << "zurbalikondera: no sound: " << why.what() << '\n';
    speaker_.reset();
    speakerWanted_ = false;
}

void SdlHost::startSpeaker() {
    speakerWanted_ = false;
    try {
        speaker_ = std::make_unique<Speaker>(start_);
        for (const ToneSegment& segment : notYetSounded_) speaker_->add(segment);
    } catch (const std::runtime_error& e) {
        playOnSilent(e);
    }
    notYetSounded_.clear();
}

void SdlHost::refusalCue(const PictureArea& area) {
    if (speaker_ || speakerWanted_) return;  // heard, so nothing is shown
    flash_ = Flash{area, nowMs() + kRefusalFlashMs};
    pacer_.pictureChanged();
}

WindowPicture SdlHost::readWindow() {
    drawLatest();
    WindowPicture picture = window_->read();
    window_->present();
    return picture;
}

std::string SdlHost::windowTitle() const {
    return window_->title();
}

SdlHost::Delivered SdlHost::pumpEvents(InputSink& sink) {
    restoreTitleWhenDue();
    Delivered delivered;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT:
                sink.onClose();
                break;
            case SDL_MOUSEMOTION:
                movePointer(event.motion.x, event.motion.y, sink);
                delivered.anything = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int bit = buttonBit(event.button.button);
                if (!bit) break;
                movePointer(event.button.x, event.button.y, sink);
                buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
                sink.onButtons(buttons_);
                delivered.anything = true;
                break;
            }
            case SDL_TEXTINPUT:
                for (const char byte : typedText(event.text.text)) {
                    sink.onKey(std::string(1, byte));
                    delivered.anything = delivered.key = true;
                }
                break;
            case SDL_KEYDOWN: {
                const HostKey own = hostKey(event.key.keysym);
                if (own == HostKey::Fullscreen && !event.key.repeat) window_->toggleFullscreen();
                if (own == HostKey::Screenshot && !event.key.repeat) saveScreenshot();
                if (own != HostKey::None) break;
                if (const auto key = dosKeyOf(event.key.keysym.sym)) {
                    sink.onKey(dosKeyBytes(*key));
                    delivered.anything = delivered.key = true;
                }
                break;
            }
            case SDL_WINDOWEVENT:
                // A resized or uncovered window is drawn again.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    pacer_.pictureChanged();
                break;
            default:
                break;
        }
    }
    return delivered;
}

void SdlHost::movePointer(int windowX, int windowY, InputSink& sink) {
    const PicturePoint at = window_->toPicture(windowX, windowY);
    sink.onPointerMove(at.x, at.y);
}

bool SdlHost::showIfDue() {
    if (flash_ && nowMs() >= flash_->untilMs) {
        flash_.reset();
        pacer_.pictureChanged();
    }
    const bool due = pacer_.due(nowMs());
    if (due) show();
    // The sound card is opened once the game has something to sound and its
    // picture is on the screen, so that the player never waits for the sound
    // server to see the game.
    if (speakerWanted_ && !notYetSounded_.empty() && !pacer_.waiting()) startSpeaker();
    return due;
}

void SdlHost::drawLatest() {
    window_->draw(latest_.frame(),
                  flash_ ? std::optional<PictureArea>(flash_->area) : std::nullopt);
}

void SdlHost::show() {
    drawLatest();
    window_->present();
    pacer_.shown(nowMs());
}

void SdlHost::saveScreenshot() {
    try {
        const std::filesystem::path folder =
            screenshotFolder(xdgPicturesFolder(), std::getenv("HOME"));
        const std::filesystem::path file = freeScreenshotName(folder, std::time(nullptr));
        writeFramePng(latest_.frame(), file);
        std::cout << "Screenshot saved to " << std::filesystem::absolute(file).string()
                  << std::endl;
        window_->setTitle(std::string(kTitle) + " - Screenshot saved: " + file.filename().string());
        titleBackAtMs_ = nowMs() + kTitleMessageMs;
    } catch (const std::exception& e) {
        std::cerr << "zurbalikondera: cannot save the screenshot: " << e.what() << '\n';
    }
}

void SdlHost::restoreTitleWhenDue() {
    if (!titleBackAtMs_ || nowMs() < *titleBackAtMs_) return;
    window_->setTitle(kTitle);
    titleBackAtMs_.reset();
}

}  // namespace zk
