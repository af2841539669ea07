/*
 * Turns input events into script lines. Each event goes through at, which writes the wait since
 * the last recorded moment and then the command; lastUs_ carries that moment between calls. start
 * has to come first, because the script player refuses the time and nomouse settings after any
 * other command.
 */
#include "hosts/support/recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "hosts/support/script.h"

namespace zk {

namespace {

std::string secondsText(long long us) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%06lld", us / 1000000, us % 1000000);
    return text;
}

std::string clockText(double secondsOfDay) {
    const auto s = static_cast<int>(secondsOfDay);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
    return text;
}

}  // namespace

void Recording::start(double secondsOfDay, bool mousePresent) {
    out_.write("time " + clockText(secondsOfDay) + '\n' + (mousePresent ? "" : "nomouse\n"));
}

void Recording::at(double ms, const std::string& command) {
    // Whole microseconds, rounded up so that the replay never comes early,
    // counted from the start so that the waits add up to the moment exactly.
    const auto us = static_cast<long long>(std::ceil(ms * 1000 - 1e-6));
    std::string lines;
    // With lastUs_ at 1000000, an input at 1500.25 ms becomes 1500250 and writes "wait 0.500250";
    // one at the same microsecond gets no wait.
    if (us > lastUs_) lines = "wait " + secondsText(us - lastUs_) + '\n';
    lastUs_ = std::max(lastUs_, us);
    if (!command.empty()) lines += command + '\n';
    out_.write(lines);
}

void Recording::move(double ms, int x, int y) {
    at(ms, "move " + std::to_string(x) + ' ' + std::to_string(y));
}

void Recording::buttons(double ms, int mask) {
    static constexpr const char* kPress[] = {"release", "press left", "press right", "press both"};
    at(ms, kPress[mask & 3]);
}

void Recording::key(double ms, std::string_view bytes) {
    const auto name = keyName(bytes);
    // A key without a name becomes a script comment, so the wait before it is still replayed.
    at(ms, name ? "key " + *name : "# a key the script language has no name for");
}

void Recording::close(double ms) {
    at(ms, "close");
    closed_ = true;
}

void Recording::end(double ms) {
    constexpr double kGraceMs = 1000;
    if (!closed_) at(ms + kGraceMs, {});
}

}  // namespace zk
