// The trace of a scripted run: one line per event, each beginning with the
// milliseconds since the start.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "hosts/support/host_side.h"
#include "hosts/support/render.h"

namespace zk {

class Trace {
public:
    // Each line is flushed as it is written, so that the trace can be read
    // while the run goes on (a game in a window, watched by a test or by its
    // player) and a run that is killed leaves every whole line it had. A
    // line that cannot be written throws OutputError naming the trace as
    // `name`; after that the trace writes nothing more, so the failure is
    // told once.
    explicit Trace(std::ostream& out, std::string name = "the trace")
        : out_(out, std::move(name)) {}
    void print(double ms, int row, int col, int colour, std::string_view cp850);
    void sound(double ms, double hz, double lengthMs);
    void open(double ms, std::string_view dosName);
    void done(double ms, std::string_view commandLine);
    void error(double ms, std::string_view text);
    void exit(double ms, int status);
    void end(double ms);

private:
    void line(double ms, const std::string& text);
    CheckedOutput out_;
};

}  // namespace zk
