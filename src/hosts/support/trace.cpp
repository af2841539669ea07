/*
 * Turns a run's events into lines of text: each event method builds a keyword and its values, and
 * line() puts the time in front and hands it all to the output in one write.
 */
#include "hosts/support/trace.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "machine/cp850.h"

namespace zk {

namespace {

// A number with at most three decimals and no trailing zeros.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    // A finite value has a point here, so stripping zeros stops at it: 1000.000 becomes 1000, and
    // -0.0004 becomes -0, then 0.
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string quoted(std::string_view cp850) {
    std::string out = "\"";
    for (char c : utf8FromCp850(cp850)) {
        // Escaping byte by byte works after the conversion, since UTF-8's multi-byte characters
        // hold no byte below 0x80.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

void Trace::print(double ms, int row, int col, int colour, std::string_view cp850) {
    line(ms, "print " + std::to_string(row) + ' ' + std::to_string(col) + ' ' +
                 std::to_string(colour) + ' ' + quoted(cp850));
}

void Trace::sound(double ms, double hz, double lengthMs) {
    line(ms, "sound " + number(hz) + ' ' + number(lengthMs));
}

void Trace::open(double ms, std::string_view dosName) {
    line(ms, "open " + quoted(dosName));
}

void Trace::done(double ms, std::string_view commandLine) {
    line(ms, "done " + std::string(commandLine));
}

void Trace::error(double ms, std::string_view text) {
    line(ms, "error " + quoted(text));
}

void Trace::exit(double ms, int status) {
    line(ms, "exit " + std::to_string(status));
}

void Trace::end(double ms) {
    line(ms, "end");
}

void Trace::line(double ms, const std::string& text) {
    // The addend keeps a time such as 54.9999999 at 55 instead of 54.
    out_.write(std::to_string(static_cast<long long>(std::floor(ms + 1e-6))) + ' ' + text + '\n');
}

}  // namespace zk
