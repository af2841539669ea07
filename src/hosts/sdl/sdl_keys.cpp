/*
 * Translates SDL key and mouse button codes by fixed lookups that keep no state.
 */
#include "hosts/sdl/sdl_keys.h"

#include <string_view>
#include <utility>

namespace zk {
namespace {

// The window's names of the keys that type no text.
constexpr std::pair<SDL_Keycode, DosKey> kDosKeys[] = {
    {SDLK_RETURN, DosKey::Enter},  {SDLK_KP_ENTER, DosKey::Enter},
    {SDLK_ESCAPE, DosKey::Escape}, {SDLK_BACKSPACE, DosKey::Backspace},
    {SDLK_TAB, DosKey::Tab},       {SDLK_UP, DosKey::Up},
    {SDLK_DOWN, DosKey::Down},     {SDLK_LEFT, DosKey::Left},
    {SDLK_RIGHT, DosKey::Right},
};

}  // namespace

HostKey hostKey(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    // Enter without Alt falls through to None, and dosKeyOf then gives it as DosKey::Enter.
    if (key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT))) return HostKey::Fullscreen;
    if (key.sym == SDLK_F12) return HostKey::Screenshot;
    return HostKey::None;
}

std::optional<DosKey> dosKeyOf(SDL_Keycode key) {
    for (const auto& [named, dosKey] : kDosKeys)
        if (key == named) return dosKey;
    // SDL numbers F1 to F12 in sequence, so SDLK_F5 gives functionKey(5). F11 and F12 lie in this
    // range too: a caller that keeps them from the game has to ask hostKey first.
    if (key >= SDLK_F1 && key <= SDLK_F12) return functionKey(key - SDLK_F1 + 1);
    return std::nullopt;
}

int buttonBit(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return 1;
    if (button == SDL_BUTTON_RIGHT) return 2;
    return 0;
}

}  // namespace zk
