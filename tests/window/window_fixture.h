// What the window host's tests share: a sink that writes down what the host
// delivers, a view that shows one still frame, a picture with a different
// colour at every neighbouring pixel, and SDL events made by hand.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "machine/errors.h"
#include "machine/host.h"

namespace zk::test {

struct RecordingSink final : InputSink {
    // "move X Y", "buttons MASK", "key BYTES", "close", in the order received.
    std::vector<std::string> events;

    void onPointerMove(int x, int y) override {
        events.push_back("move " + std::to_string(x) + ' ' + std::to_string(y));
    }
    void onButtons(int mask) override { events.push_back("buttons " + std::to_string(mask)); }
    void onKey(std::string_view bytes) override { events.push_back("key " + std::string(bytes)); }
    // As the machine does: the program ends.
    void onClose() override {
        events.push_back("close");
        throw ProgramEnd{0};
    }
};

// A picture in which any shift by a pixel changes the colour, the 16
// colours all distinct, the pointer showing.
class TestPicture {
public:
    TestPicture() : pixels_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                pixels_[static_cast<std::size_t>(y * kScreenWidth + x)] =
                    static_cast<std::uint8_t>((x ^ (3 * y)) & 15);
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            const auto c = static_cast<std::uint8_t>(i);
            palette_[i] = {static_cast<std::uint8_t>(c * 4), static_cast<std::uint8_t>(63 - c * 4),
                           static_cast<std::uint8_t>((c * 23) % 64)};
        }
    }
    Frame frame() const { return {pixels_.data(), &palette_, 300, 200, true, false}; }

private:
    std::vector<std::uint8_t> pixels_;
    Palette palette_;
};

struct StillView final : MachineView {
    Frame shown;
    Frame frame() const override { return shown; }
    bool textOnScreen(std::string_view) const override { return false; }
    int pointerX() const override { return shown.pointerX; }
    int pointerY() const override { return shown.pointerY; }
};

// SDL's dummy video driver for the lifetime of the object: a window that
// nobody sees, fed with events made by hand.
struct DummyVideo {
    DummyVideo() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }
    ~DummyVideo() { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
    DummyVideo(const DummyVideo&) = delete;
    DummyVideo& operator=(const DummyVideo&) = delete;
};

inline void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

inline void pushText(std::string_view utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    utf8.copy(event.text.text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

inline void pushButton(Uint8 button, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x, event.button.y = y;
    SDL_PushEvent(&event);
}

inline void pushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x, event.motion.y = y;
    SDL_PushEvent(&event);
}

inline void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace zk::test
