// The trace of a scripted run: one line per event, each beginning with the
// milliseconds since the start.
#pragma once

#include <memory>
#include <ostream>
#include <string_view>

#include "platform/hosts/host_side.h"

namespace zk {

class Trace {
public:
    // A trace that flushes each line can be read while the run goes on (a
    // game in a window, watched by a test or by its player).
    explicit Trace(std::ostream& out, bool flushEachLine = false)
        : out_(out), flushEachLine_(flushEachLine) {}
    void print(double ms, int row, int col, int colour, std::string_view cp850);
    void sound(double ms, double hz, double lengthMs);
    void open(double ms, std::string_view dosName);
    void done(double ms, std::string_view commandLine);
    void error(double ms, std::string_view text);
    void exit(double ms, int status);
    void end(double ms);
    void flush();

private:
    void stamp(double ms);
    void endLine();
    std::ostream& out_;
    bool flushEachLine_;
};

}  // namespace zk
