// A scripted run: what the player does, one command a line, on a timeline.
// The session layer plays it over any host: on the headless host's virtual
// clock, in a window in real time.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/support/host_side.h"
#include "hosts/support/trace.h"
#include "machine/errors.h"
#include "machine/host.h"

namespace zk {

struct ScriptCommand {
    enum class Kind {
        Time,
        NoMouse,
        Move,
        Press,
        Release,
        Click,
        Key,
        Wait,
        Until,
        Screenshot,
        Close
    };
    Kind kind{};
    std::string line;            // as written, for the trace and for errors
    int x = 0, y = 0;            // move, click
    int buttons = 1;             // press, click
    std::string bytes;           // key: the bytes the game reads; until: the text in code page 850
    double seconds = 0;          // time (of day), wait, until (timeout)
    std::filesystem::path file;  // screenshot
};

// The longest line a script may have, in bytes: room for a screenshot's
// path as long as a path may be (4096).
inline constexpr std::size_t kLongestScriptLine = 8192;
// The longest wait or until, in seconds: a day. Even a headless run polls
// every second of it, for the game's clock.
inline constexpr double kLongestScriptWait = 86400;

// A script that cannot be read (a directory, a read error): a bad input,
// as a bad line is.
struct ScriptUnreadable : ProgramEnd {
    explicit ScriptUnreadable(std::string why) : ProgramEnd{kExitBadInput, std::move(why)} {}
};

// Parses one line; nullopt for a blank or comment line. Throws
// ScriptLineError naming the fault for a line that is not a command.
std::optional<ScriptCommand> parseScriptLine(const std::string& line);

// The bytes a named key gives the game, as a DOS keyboard gives them.
std::optional<std::string> keyBytes(const std::string& name);
// The name `key` takes for the bytes of a key; nullopt for bytes no key of
// the game's keyboard gives.
std::optional<std::string> keyName(std::string_view bytes);

class ScriptPlayer {
public:
    // Commands come from `in` line by line as they are needed (a pipe may
    // deliver them as they are typed). The trace may be null. Reading
    // throws ScriptUnreadable when `in` fails and ScriptLineError for a
    // line longer than kLongestScriptLine.
    ScriptPlayer(std::istream& in, Trace* trace);

    // The settings that stand before any other command, read when first
    // asked for.
    double startSecondsOfDay();
    bool mousePresent();

    // Carries out everything due up to nowMs. Throws ScriptEnd when the
    // script has ended, ScriptFailure when an until times out and
    // ScriptLineError for a line that is not a command; `close` closes the
    // window through the sink.
    void advance(double nowMs, InputSink& sink, const MachineView& view);

    // When something next happens if the game does nothing: the end of a
    // wait, the next half of a click, the timeout of an until. Infinity
    // while nothing is scheduled.
    double nextDueMs() const;

private:
    void readSettings();
    bool loadNext();
    std::optional<std::string> readLine();
    void finish(double atMs);

    std::istream& in_;
    Trace* trace_;
    double startSecondsOfDay_ = 12 * 3600;
    bool mousePresent_ = true;
    std::optional<ScriptCommand> current_;
    bool started_ = false;
    double startedAtMs_ = 0;
    int clickStep_ = 0;
    bool settingsRead_ = false;
    bool ended_ = false;
    int lineNumber_ = 0;
};

}  // namespace zk
