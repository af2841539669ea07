/*
 * Maps between the DosKey numbering and the bytes the game reads, and filters typed text into code
 * page 850. Both directions share one table and one base scan code, so a key turned into bytes and
 * back is itself.
 */
#include "hosts/support/keyboard.h"

#include <algorithm>
#include <array>

#include "machine/cp850.h"

namespace zk {
namespace {

constexpr int kF1ScanCode = 59;

// The control byte, or the scan code after a 0, of each key before F1.
constexpr std::array<std::string_view, static_cast<int>(DosKey::F1)> kKeyBytes = {
    "\r", "\x1b", "\x08", "\t", {"\0\x48", 2}, {"\0\x50", 2}, {"\0\x4B", 2}, {"\0\x4D", 2}};

}  // namespace

std::optional<DosKey> functionKey(int number) {
    if (number < 1 || number > kFunctionKeys) return std::nullopt;
    // Keys past F1 have no enumerator of their own: F1 is 8, so F10 is the value 8 + 10 - 1 = 17.
    return static_cast<DosKey>(static_cast<int>(DosKey::F1) + number - 1);
}

std::string dosKeyBytes(DosKey key) {
    const int index = static_cast<int>(key);
    if (key < DosKey::F1) return std::string(kKeyBytes[index]);
    return {'\0', static_cast<char>(kF1ScanCode + index - static_cast<int>(DosKey::F1))};
}

std::optional<DosKey> dosKeyOf(std::string_view bytes) {
    const auto named = std::find(kKeyBytes.begin(), kKeyBytes.end(), bytes);
    if (named != kKeyBytes.end()) return static_cast<DosKey>(named - kKeyBytes.begin());
    if (bytes.size() != 2 || bytes[0] != '\0') return std::nullopt;
    // A second byte of 68 gives 68 - 59 + 1 = 10, which is F10; codes outside 59 to 68 are refused
    // by functionKey.
    return functionKey(bytes[1] - kF1ScanCode + 1);
}

std::optional<char> typedCharacter(std::string_view utf8) {
    const Utf8Char c = decodeUtf8(utf8);
    if (!c.valid || c.length != utf8.size()) return std::nullopt;
    const int byte = cp850FromUnicode(c.code);
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
    return static_cast<char>(byte);
}

std::string typedText(std::string_view utf8) {
    std::string bytes;
    while (!utf8.empty()) {
        // At least one byte is taken each time, so the loop also ends on text that does not
        // decode.
        const std::size_t length = std::max<std::size_t>(decodeUtf8(utf8).length, 1);
        if (const auto byte = typedCharacter(utf8.substr(0, length))) bytes += *byte;
        utf8.remove_prefix(std::min(length, utf8.size()));
    }
    return bytes;
}

}  // namespace zk
