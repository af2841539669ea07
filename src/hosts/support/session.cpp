/*
 * Sits between the machine and a host and translates between two clocks: the game's, which starts
 * at 0 on its first reading, and the host's own. Deadlines and sounds going down to the host have
 * the offset added, and times going to the trace and the recording are game times. Input from the
 * host and from the script takes one path through a Relay, which records it before handing it to
 * the machine. The finish step comes last, as it closes the WAV, the recording and the trace.
 */
#include "hosts/support/session.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "hosts/support/stop_signals.h"
#include "machine/errors.h"

namespace zk {

namespace {
constexpr double kSecondsADay = 86400;
}

// --- The game's clock -------------------------------------------------------

double Session::zeroMs() const {
    if (!zeroMs_) {
        zeroMs_ = host_.nowMs();
        // Without a script the host's time of day is moved on to this moment, cut to a whole
        // second and wrapped at midnight: a start of 86399.5 s read at 700 ms gives 86400.2, then
        // 86400, then 0.
        startSecondsOfDay_ =
            parts_.script
                ? parts_.script->startSecondsOfDay()
                : std::fmod(std::floor(host_.startSecondsOfDay() + *zeroMs_ / 1000), kSecondsADay);
        // Every event takes its time from nowMs() before it is recorded, so this start comes ahead
        // of the first event.
        if (parts_.recording) parts_.recording->start(startSecondsOfDay_, mousePresent());
    }
    return *zeroMs_;
}

double Session::nowMs() const {
    if (!zeroMs_) {
        zeroMs();
        return 0;  // exactly, so that the first reading is the start of day itself
    }
    return host_.nowMs() - *zeroMs_;
}

double Session::startSecondsOfDay() const {
    zeroMs();
    return startSecondsOfDay_;
}

bool Session::mousePresent() const {
    return parts_.script ? parts_.script->mousePresent() : host_.mousePresent();
}

// --- Waiting and input ------------------------------------------------------

double Session::scriptDueMs() const {
    return parts_.script ? parts_.script->nextDueMs() : kNoDeadline;
}

void Session::advance(Relay& relay, const MachineView& view) {
    if (StopSignals::raised()) relay.onClose();
    if (!parts_.script) return;
    try {
        parts_.script->advance(nowMs(), relay, view);
    } catch (const ScriptEnd&) {
        // A signal interrupts the reading of a script from a terminal.
        if (StopSignals::raised()) relay.onClose();
        throw;
    }
}

void Session::poll(InputSink& sink, const MachineView& view, double wakeByMs) {
    Relay relay(*this, sink);
    // Both deadlines are in game time, so the offset is added after the earlier one is chosen.
    host_.poll(relay, view, std::min(wakeByMs, scriptDueMs()) + zeroMs());
    advance(relay, view);
}

void Session::waitUntil(double untilMs, bool stopOnKey, InputSink& sink, const MachineView& view) {
    Relay relay(*this, sink);
    for (;;) {
        // Runs before the deadline is tested, so script input due by now is delivered even if the
        // wait is already over. With untilMs 500 and a script command due at 200, the host waits
        // to 200, the command plays here, and the next round waits to 500.
        advance(relay, view);
        if (stopOnKey && relay.keyDelivered) return;
        if (nowMs() >= untilMs) return;
        host_.waitUntil(std::min(untilMs, scriptDueMs()) + zeroMs(), stopOnKey, relay, view);
    }
}

void Session::Relay::onPointerMove(int x, int y) {
    if (session_.parts_.recording) session_.parts_.recording->move(session_.nowMs(), x, y);
    machine_.onPointerMove(x, y);
}

void Session::Relay::onButtons(int mask) {
    if (session_.parts_.recording) session_.parts_.recording->buttons(session_.nowMs(), mask);
    machine_.onButtons(mask);
}

void Session::Relay::onKey(std::string_view bytes) {
    if (session_.parts_.recording) session_.parts_.recording->key(session_.nowMs(), bytes);
    keyDelivered = true;
    machine_.onKey(bytes);
}

// A recording keeps a tap as the click it is where the game reads the mouse.
bool Session::Relay::onTap(int buttons) {
    if (session_.parts_.recording) {
        session_.parts_.recording->buttons(session_.nowMs(), buttons);
        session_.parts_.recording->buttons(session_.nowMs(), 0);
    }
    const bool asKey = machine_.onTap(buttons);
    // Keeps a key noted earlier in the same wait, which a plain assignment would lose.
    keyDelivered = keyDelivered || asKey;
    return asKey;
}

void Session::Relay::onClose() {
    if (session_.parts_.recording) session_.parts_.recording->close(session_.nowMs());
    machine_.onClose();
}

// --- Output -----------------------------------------------------------------

void Session::sound(const ToneSegment& segment) {
    if (parts_.trace) parts_.trace->sound(segment.startMs, segment.hz, segment.lengthMs);
    if (parts_.wav) parts_.wav->add(segment);
    host_.sound({segment.startMs + zeroMs(), segment.hz, segment.lengthMs});
}

void Session::onPrint(int row, int col, int colour, std::string_view cp850) {
    if (parts_.trace) parts_.trace->print(nowMs(), row, col, colour, cp850);
}

void Session::onOpen(std::string_view dosPath) {
    if (parts_.trace) parts_.trace->open(nowMs(), dosPath);
}

void Session::onError(std::string_view text) {
    if (parts_.trace) parts_.trace->error(nowMs(), text);
}

void Session::finish(int status, bool scriptEnded) {
    // The first output that cannot be finished is the one reported; the
    // others are finished all the same.
    std::exception_ptr failure;
    const auto finishing = [&failure](auto&& step) {
        try {
            step();
        } catch (const OutputError&) {
            if (!failure) failure = std::current_exception();
        }
    };
    // Stays 0 if that first reading throws because the recording cannot start.
    double now = 0;  // where the clock is first read here, the recording starts
    finishing([&] { now = nowMs(); });
    if (parts_.wav) finishing([&] { parts_.wav->finish(); });
    if (parts_.recording) finishing([&] { parts_.recording->end(now); });
    // Raised before the trace writes its exit line, so the line shows it: 0 becomes 1, while a
    // higher status stays.
    if (failure) status = std::max(status, kExitRuntimeError);
    if (parts_.trace)
        finishing([&] {
            if (scriptEnded) parts_.trace->end(now);
            parts_.trace->exit(now, status);
        });
    if (failure) std::rethrow_exception(failure);
}

}  // namespace zk
