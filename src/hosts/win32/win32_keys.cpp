/*
 * Translates virtual keys, button messages and UTF-16 units into the game's terms. The functions
 * keep no state; only TypedUnits remembers something between calls, the first half of a surrogate
 * pair.
 */
#include "hosts/win32/win32_keys.h"

#include <utility>

namespace zk {
namespace {

// The window's names of the keys that type no text.
constexpr std::pair<WPARAM, DosKey> kDosKeys[] = {
    {VK_RETURN, DosKey::Enter}, {VK_ESCAPE, DosKey::Escape}, {VK_BACK, DosKey::Backspace},
    {VK_TAB, DosKey::Tab},      {VK_UP, DosKey::Up},         {VK_DOWN, DosKey::Down},
    {VK_LEFT, DosKey::Left},    {VK_RIGHT, DosKey::Right},
};

}  // namespace

HostKey hostKey(WPARAM virtualKey, bool alt) {
    // Enter alone is not the host's: it falls through to None and is found in kDosKeys.
    if (virtualKey == VK_F11 || (virtualKey == VK_RETURN && alt)) return HostKey::Fullscreen;
    if (virtualKey == VK_F12) return HostKey::Screenshot;
    return HostKey::None;
}

std::optional<DosKey> dosKeyOf(WPARAM virtualKey) {
    for (const auto& [named, dosKey] : kDosKeys)
        if (virtualKey == named) return dosKey;
    // The virtual keys F1 to F24 are consecutive, so VK_F3 - VK_F1 + 1 gives 3.
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return functionKey(static_cast<int>(virtualKey - VK_F1) + 1);
    return std::nullopt;
}

int buttonBit(UINT message) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) return 1;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) return 2;
    return 0;
}

bool isButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
}

std::string TypedUnits::add(wchar_t unit) {
    wchar_t units[2] = {unit, 0};
    int count = 1;
    // For U+1F600 the unit D83D is kept and gives nothing; DE00 then completes it and both convert
    // together into four bytes.
    if (IS_HIGH_SURROGATE(unit)) {
        high_ = unit;
        return {};
    }
    if (IS_LOW_SURROGATE(unit)) {
        // A second half without a first is dropped.
        if (!high_) return {};
        units[0] = high_, units[1] = unit, count = 2;
    }
    // Any other unit also forgets a first half left waiting, so it cannot pair with a later one.
    high_ = 0;
    char utf8[8];
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, units, count, utf8, sizeof utf8, nullptr, nullptr);
    return std::string(utf8, length > 0 ? length : 0);
}

}  // namespace zk
