#include "ui/status.h"

#include <charconv>
#include <cstdlib>

#include "characters/characters.h"
#include "state/palette_roles.h"
#include "ui/pointer.h"

namespace zk {

namespace {

// The idle timer's interval, written like a time of day.
constexpr std::string_view kIdleInterval = "00:00:10";

struct ClockReading {
    int hours = 0, minutes = 0, seconds = 0;
};

int clockField(std::string_view hhmmss, std::size_t at) {
    int value = 0;
    std::from_chars(hhmmss.data() + at, hhmmss.data() + at + 2, value);
    return value;
}

ClockReading readClock(std::string_view hhmmss) {
    return {clockField(hhmmss, 0), clockField(hhmmss, 3), clockField(hhmmss, 6)};
}

std::string_view withoutBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

}  // namespace

void showStatus(Game& g, std::string_view cp850) {
    const PointerHidden hidden(g);
    const auto [row, firstColumn, cells] = kStatusCells;
    g.m.moveTextCursor(row, firstColumn);
    g.m.printText(std::string(cells, ' '), true);
    // C++ division truncates toward zero as the original's did: a text
    // longer than the line starts at its first column all the same.
    const int column = (cells - static_cast<int>(cp850.size())) / 2 + firstColumn;
    g.m.moveTextCursor(row, column);
    g.m.setTextColour(kStatusTextColour);
    g.m.printText(cp850, true);
    g.m.setTextColour(kPlainTextColour);
}

void showQuestion(Game& g, int q) {
    setIndicator(g, Indicator::clockFace);
    if (q >= 1 && q <= kQuestions) showStatus(g, questionText(q));
}

std::string timeInTenSeconds(Game& g) {
    const ClockReading interval = readClock(kIdleInterval);
    const ClockReading now = readClock(g.m.timeOfDay());
    const int seconds = interval.seconds + now.seconds;
    const int minutes = interval.minutes + (seconds > 59 ? 1 : 0) + now.minutes;
    const int hours = interval.hours + (minutes > 59 ? 1 : 0) + now.hours;
    return twoDigits(std::to_string(hours % 24)) + ":" + twoDigits(std::to_string(minutes % 60)) +
           ":" + twoDigits(std::to_string(seconds % 60));
}

std::string twoDigits(std::string_view number) {
    const std::string_view digits = withoutBlanks(number);
    // strtod rather than from_chars: not every standard library reads a
    // double with from_chars yet (the browser build's does not).
    const double value = std::strtod(std::string(digits).c_str(), nullptr);
    if (value == 0) return "00";
    if (value > 9) return std::string(digits);
    return "0" + std::string(digits);
}

}  // namespace zk
