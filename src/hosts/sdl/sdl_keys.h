// The window's keyboard and mouse buttons in the game's words.
#pragma once

#include <SDL.h>

#include <optional>

#include "hosts/support/host_side.h"
#include "hosts/support/keyboard.h"

namespace zk {

// The keys the host keeps for itself; the game never sees them.
enum class HostKey { None, Fullscreen, Screenshot };
HostKey hostKey(const SDL_Keysym& key);

// The DOS key an SDL key gives, if it types no text.
std::optional<DosKey> dosKeyOf(SDL_Keycode key);

// The game's button bit (1 left, 2 right) of an SDL mouse button; 0 for others.
int buttonBit(Uint8 button);

}  // namespace zk
