// A recording of real play: what the player did, written as a script that
// replays it. The time of day comes first, then every input at the moment of
// the game's clock at which the game received it, with waits between.
#pragma once

#include <ostream>
#include <string_view>

#include "platform/hosts/host_side.h"

namespace zk {

class Recording {
public:
    explicit Recording(std::ostream& out) : out_(out) {}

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
    // by itself; then flushes.
    void end(double ms);

private:
    // Writes the wait from the previous input to the moment ms.
    std::ostream& at(double ms);

    std::ostream& out_;
    long long lastUs_ = 0;
    bool closed_ = false;
};

}  // namespace zk
