/*
 * Turns raw terminal bytes into calls on an InputSink. New bytes are appended to a held buffer,
 * and one loop cuts it into escape sequences, control bytes and runs of text, delivers what is
 * whole and leaves an unfinished end for the next read. Callers take first and settle after, with
 * the same clock: once the held end has waited long enough, settle runs that loop again with
 * nothing held back. The last pointer position and button mask persist between reports, so only
 * changes reach the sink.
 */
#include "hosts/terminal/terminal_input.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "hosts/support/keyboard.h"

namespace zk {

namespace {

constexpr char kEscape = '\x1b';

// The function keys as VT220 numbers them: ESC [ n ~ for F1 to F10.
constexpr std::array<int, kFunctionKeys> kFunctionKeyNumbers = {11, 12, 13, 14, 15,
                                                                17, 18, 19, 20, 21};

// The numbers of a sequence's parameters, "1;5" as {1, 5}; nothing when a
// parameter is not a number.
std::optional<std::vector<int>> numbers(std::string_view params) {
    std::vector<int> found;
    while (true) {
        int number = 0;
        const auto [end, error] =
            std::from_chars(params.data(), params.data() + params.size(), number);
        // An empty parameter, as in "1;", or a number too large for an int fails here, so a
        // returned list has at least one element.
        if (error != std::errc{}) return std::nullopt;
        found.push_back(number);
        params.remove_prefix(static_cast<std::size_t>(end - params.data()));
        if (params.empty()) return found;
        if (params.front() != ';') return std::nullopt;
        params.remove_prefix(1);
    }
}

// The key that ESC [ params final or ESC O final names; the modifiers that
// may follow a 1 are left aside.
std::optional<DosKey> namedKey(char introducer, std::string_view params, char final) {
    switch (final) {
        case 'A':
            return DosKey::Up;
        case 'B':
            return DosKey::Down;
        case 'C':
            return DosKey::Right;
        case 'D':
            return DosKey::Left;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            // The finals run in order from P, so 'R' gives 82 - 80 + 1 = 3, F3.
            return functionKey(final - 'P' + 1);
        case 'M':
            return introducer == 'O' ? std::optional(DosKey::Enter) : std::nullopt;
        case '~': {
            const auto values = numbers(params);
            if (!values) return std::nullopt;
            // Only the first parameter counts: "17;5" matches index 5 and gives F6. The table
            // skips 16, so the key can't be computed from the number by subtraction.
            for (int i = 0; i < kFunctionKeys; ++i)
                if (kFunctionKeyNumbers[i] == values->front()) return functionKey(i + 1);
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::size_t characterLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The bytes at the end of the text that begin a character not yet whole.
std::size_t unfinishedTail(std::string_view text) {
    // Walks back over continuation bytes to the lead byte. For a text ending in E2 82, the lead is
    // found at back = 2 and announces three bytes, so 2 are held; with the third byte there, the
    // result is 0.
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) != 0x80) return characterLength(byte) > back ? back : 0;
    }
    return 0;
}

// Bytes from 0x80 up count as text, which keeps multi-byte UTF-8 characters inside one run.
bool isText(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte != 0x7F;
}

}  // namespace

TerminalInput::Delivered TerminalInput::take(std::string_view bytes, double nowMs,
                                             const DotLayout& layout, InputSink& sink) {
    held_ += bytes;
    const Delivered delivered = deliver(layout, sink, false);
    // Only a read that brought bytes restarts the wait. With an Esc held at 100 ms, an empty read
    // at 120 leaves the deadline at 150; otherwise frequent polling would put it off for ever.
    if (!held_.empty() && !bytes.empty()) heldSinceMs_ = nowMs;
    return delivered;
}

TerminalInput::Delivered TerminalInput::settle(double nowMs, const DotLayout& layout,
                                               InputSink& sink) {
    const auto due = settlesAtMs();
    if (!due || nowMs < *due) return {};
    // With whole set, the loop consumes everything held, so settlesAtMs then returns nothing until
    // more input is held.
    return deliver(layout, sink, true);
}

std::optional<double> TerminalInput::settlesAtMs() const {
    if (held_.empty()) return std::nullopt;
    return heldSinceMs_ + kLoneEscapeMs;
}

TerminalInput::Delivered TerminalInput::deliver(const DotLayout& layout, InputSink& sink,
                                                bool whole) {
    Delivered delivered;
    const auto press = [&](DosKey key) {
        sink.onKey(dosKeyBytes(key));
        delivered.anything = delivered.key = true;
    };
    const std::string_view bytes = held_;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::string_view rest = bytes.substr(at);
        const char c = rest.front();
        std::size_t length = 1;
        if (c == kEscape) {
            length = sequenceLength(rest);
            if (length == 0 && !whole) break;
            if (length == 0) length = rest.size();  // never finished: dropped
            if (length == 1)
                press(DosKey::Escape);
            else
                sequence(rest.substr(0, length), layout, sink, delivered);
        } else if (c == '\r' || c == '\n') {
            press(DosKey::Enter);
        } else if (c == '\x7f' || c == '\b') {
            press(DosKey::Backspace);
        } else if (c == '\t') {
            press(DosKey::Tab);
        } else if (isText(c)) {
            while (length < rest.size() && isText(rest[length])) ++length;
            // A character split between two reads stays held, since the filter would otherwise get
            // half of it. If the run is nothing but that half, the loop stops.
            if (!whole) length -= unfinishedTail(rest.substr(0, length));
            if (length == 0) break;
            for (const char byte : typedText(rest.substr(0, length))) {
                sink.onKey(std::string_view(&byte, 1));
                delivered.anything = delivered.key = true;
            }
        }
        // Other control bytes arrive here with length 1 and are skipped without a key.
        at += length;
    }
    // The loop reads through a view of held_, so the consumed bytes are erased only after it ends.
    held_.erase(0, at);
    return delivered;
}

std::size_t TerminalInput::sequenceLength(std::string_view bytes) const {
    if (bytes.size() < 2) return 0;
    if (bytes[1] == 'O') return bytes.size() < 3 ? 0 : 3;
    if (bytes[1] != '[') return 1;  // a lone Esc; what follows is a key of its own
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x40 && byte <= 0x7E) return i + 1;
        // The offending byte is left out of the length, so a new Esc that cuts a sequence short
        // still starts its own.
        if (byte < 0x20 || byte > 0x7E) return i;  // broken off: what came is passed over
    }
    return 0;
}

void TerminalInput::sequence(std::string_view bytes, const DotLayout& layout, InputSink& sink,
                             Delivered& delivered) {
    const char introducer = bytes[1], final = bytes.back();
    const std::string_view params =
        introducer == '[' ? bytes.substr(2, bytes.size() - 3) : std::string_view{};
    if (introducer == '[' && params.starts_with('<') && (final == 'M' || final == 'm'))
        return mouse(bytes, layout, sink, delivered);
    if (const auto key = namedKey(introducer, params, final)) {
        sink.onKey(dosKeyBytes(*key));
        delivered.anything = delivered.key = true;
    }
}

// ESC [ < code ; column ; row M for a press or a move, m for a release; the
// code's low bits name the button, 32 a move, 64 the wheel.
void TerminalInput::mouse(std::string_view report, const DotLayout& layout, InputSink& sink,
                          Delivered& delivered) {
    const auto values = numbers(report.substr(3, report.size() - 4));
    if (!values || values->size() != 3) return;
    const int code = (*values)[0];
    const PicturePixel at = pixelOfCell(layout, (*values)[1] - 1, (*values)[2] - 1);
    // An empty pointer_ differs from every position, so the first report always moves the pointer.
    // The move goes out before the button change, so a press lands where it was made.
    if (at != pointer_) {
        pointer_ = at;
        sink.onPointerMove(at.x, at.y);
        delivered.anything = true;
    }
    if (code & (32 | 64)) return;
    const int bit = (code & 3) == 0 ? 1 : (code & 3) == 2 ? 2 : 0;
    const int held = report.back() == 'M' ? buttons_ | bit : buttons_ & ~bit;
    // Stops the middle button, whose bit is 0, and a release with no press before it. With
    // buttons_ at 1, a right press makes 3, and the left release then leaves 2.
    if (held == buttons_) return;
    buttons_ = held;
    sink.onButtons(buttons_);
    delivered.anything = true;
}

}  // namespace zk
