// A recording of real play: what the player did, written as a script that
// replays it. The time of day comes first, then every input at the moment of
// the game's clock at which the game received it, with waits between.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "hosts/support/host_side.h"
#include "hosts/support/render.h"

namespace zk {

class Recording {
public:
    // Each input is flushed as it is recorded, with the wait before it, so
    // a game that is killed leaves a recording of everything up to then. A
    // line that cannot be written throws OutputError naming the recording
    // as `name`; after that the recording writes nothing more.
    explicit Recording(std::ostream& out, std::string name = "the recording")
        : out_(out, std::move(name)) {}

    // The settings the replay needs before the game starts: the time of day
    // (a whole second) when the game's clock reads 0, and the mouse driver.
    void start(double secondsOfDay, bool mousePresent);

    void move(double ms, int x, int y);
    // The buttons now held: 1 left, 2 right, 3 both, 0 none.
    void buttons(double ms, int mask);
    void key(double ms, std::string_view bytes);
    // The window closed: the replay closes it at the same moment.
    void close(double ms);
    // The run ended at ms. Unless it was closed, the replay waits a second
    // longer, so a replay that runs a little behind still sees the game end
    // by itself.
    void end(double ms);

private:
    // Writes the wait from the previous input to the moment ms, then the
    // command (none when empty).
    void at(double ms, const std::string& command);

    CheckedOutput out_;
    long long lastUs_ = 0;
    bool closed_ = false;
};

}  // namespace zk
