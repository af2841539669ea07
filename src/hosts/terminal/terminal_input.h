// What a terminal sends for the keyboard and the mouse, as the game's input:
// keys in the xterm and VT forms mapped onto the DOS keys, typed text through
// the typed-text filter, and xterm's SGR mouse reports as the pointer and its
// buttons on the picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/support/host_side.h"
#include "hosts/terminal/cell_picture.h"
#include "machine/host.h"

namespace zk {

class TerminalInput {
public:
    // How long an Esc waits for the rest of a sequence before it is the key.
    static constexpr double kLoneEscapeMs = 50;

    struct Delivered {
        bool anything = false;
        bool key = false;
        Delivered& operator|=(const Delivered& more) {
            anything = anything || more.anything;
            key = key || more.key;
            return *this;
        }
    };

    // The bytes read at nowMs, each whole key or report delivered in order;
    // a sequence begun and not yet whole waits for the rest.
    Delivered take(std::string_view bytes, double nowMs, const DotLayout& layout, InputSink& sink);
    // What waits, at nowMs: an Esc that nothing has followed is the key by
    // now, and an unfinished sequence is dropped.
    Delivered settle(double nowMs, const DotLayout& layout, InputSink& sink);
    // The moment settle has something to do, if any.
    std::optional<double> settlesAtMs() const;

private:
    // Delivers the held bytes up to the first that may begin an unfinished
    // sequence; `whole`: there is no more to come.
    Delivered deliver(const DotLayout& layout, InputSink& sink, bool whole);
    // The length of the control sequence at the start of the bytes, or 0
    // when it is not whole yet.
    std::size_t sequenceLength(std::string_view bytes) const;
    void sequence(std::string_view bytes, const DotLayout& layout, InputSink& sink,
                  Delivered& delivered);
    void mouse(std::string_view report, const DotLayout& layout, InputSink& sink,
               Delivered& delivered);

    std::string held_;
    double heldSinceMs_ = 0;
    std::optional<PicturePixel> pointer_;
    int buttons_ = 0;
};

}  // namespace zk
