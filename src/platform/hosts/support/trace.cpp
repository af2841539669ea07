/*
 * Writes each event as one line of text: stamp puts the time, the method adds its word and fields,
 * and endLine closes the line and flushes it if asked.
 */
#include "platform/hosts/support/trace.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/cp850.h"

namespace zk {

namespace {

// A number with at most three decimals and no trailing zeros.
std::string number(double value) {
    char text[32];
    // Three decimals are always printed, so stripping zeros stops at the point at the latest:
    // 100.000 becomes 100, not 1. A tiny negative such as -0.0001 comes out as -0 and is turned
    // into 0.
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string quoted(std::string_view cp850) {
    std::string out = "\"";
    for (char c : utf8FromCp850(cp850)) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

void Trace::stamp(double ms) {
    // The small addition keeps a time such as 16.9999999, a rounding error short of 17, from being
    // written as 16.
    out_ << static_cast<long long>(std::floor(ms + 1e-6)) << ' ';
}

void Trace::print(double ms, int row, int col, int colour, std::string_view cp850) {
    stamp(ms);
    out_ << "print " << row << ' ' << col << ' ' << colour << ' ' << quoted(cp850);
    endLine();
}

void Trace::sound(double ms, double hz, double lengthMs) {
    stamp(ms);
    out_ << "sound " << number(hz) << ' ' << number(lengthMs);
    endLine();
}

void Trace::open(double ms, std::string_view dosName) {
    stamp(ms);
    out_ << "open " << quoted(dosName);
    endLine();
}

void Trace::done(double ms, std::string_view commandLine) {
    stamp(ms);
    out_ << "done " << commandLine;
    endLine();
}

void Trace::error(double ms, std::string_view text) {
    stamp(ms);
    out_ << "error " << quoted(text);
    endLine();
}

void Trace::exit(double ms, int status) {
    stamp(ms);
    // The last line is flushed even when the others are not.
    out_ << "exit " << status << '\n' << std::flush;
}

void Trace::end(double ms) {
    stamp(ms);
    out_ << "end";
    endLine();
}

void Trace::endLine() {
    out_ << '\n';
    if (flushEachLine_) out_.flush();
}

void Trace::flush() {
    out_.flush();
}

}  // namespace zk
