// The keyboard every host speaks: the keys of the PC that type no character,
// with the bytes the BIOS hands the game for each, and the filter that turns
// typed text into code page 850. A host maps its own key names onto DosKey;
// the bytes are written here once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/support/host_side.h"

namespace zk {

enum class DosKey { Enter, Escape, Backspace, Tab, Up, Down, Left, Right, F1 };

// F1 to F10 follow one another; the game's keyboard has no F11 or F12.
inline constexpr int kFunctionKeys = 10;

// The function key by its number, 1 to 10.
std::optional<DosKey> functionKey(int number);

// What the game reads for the key: a control byte, or 0 and the scan code.
std::string dosKeyBytes(DosKey key);

// The key that gives these bytes, the function keys included.
std::optional<DosKey> dosKeyOf(std::string_view bytes);

// The byte a single typed character gives, or nothing when the text is not
// one character, the code page lacks it, or it is a control character (a
// key name such as "Shift" types nothing).
std::optional<char> typedCharacter(std::string_view utf8);

// Typed text as the game reads it: each character through typedCharacter,
// the ones that type nothing left out.
std::string typedText(std::string_view utf8);

}  // namespace zk
