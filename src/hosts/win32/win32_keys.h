// The window's keyboard and mouse buttons in the game's words.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "hosts/support/host_side.h"
#include "hosts/support/keyboard.h"

namespace zk {

// The keys the host keeps for itself; the game never sees them.
enum class HostKey { None, Fullscreen, Screenshot };
HostKey hostKey(WPARAM virtualKey, bool alt);

// The DOS key a virtual key gives, if it types no text.
std::optional<DosKey> dosKeyOf(WPARAM virtualKey);

// The game's button bit (1 left, 2 right) of a button message; 0 for others.
int buttonBit(UINT message);
bool isButtonDown(UINT message);

// One UTF-16 code unit of a character message as UTF-8, once it makes a
// whole character (the second half of a surrogate pair completes the first).
class TypedUnits {
public:
    std::string add(wchar_t unit);

private:
    wchar_t high_ = 0;
};

}  // namespace zk
