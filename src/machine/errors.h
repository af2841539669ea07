// How the program ends. Every end is an exception so that every buffer and
// host resource is released on the way out to main(), which writes the
// trace's last lines, finishes every output file and returns the status.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace zk {

// The exit statuses of the program.
inline constexpr int kExitDone = 0;          // the game ended, the window closed, the script ended
inline constexpr int kExitRuntimeError = 1;  // a failing service, after its report
inline constexpr int kExitBadInput = 2;      // bad options or a bad script line
inline constexpr int kExitUntilFailed = 3;   // a script's `until` ran out of time

// Ends the program with this exit status from wherever it is (closing
// sequence, missing mouse, closed window, a signal). Every exception used for
// control flow derives from it; `message`, when there is one, goes to
// standard error.
struct ProgramEnd {
    int status = kExitDone;
    std::string message = {};
    bool scriptEnded = false;
};

// The script has no command left: the trace notes "end".
struct ScriptEnd : ProgramEnd {
    ScriptEnd() : ProgramEnd{kExitDone, {}, true} {}
};

// An `until` ran out of time.
struct ScriptFailure : ProgramEnd {
    explicit ScriptFailure(std::string why) : ProgramEnd{kExitUntilFailed, std::move(why)} {}
};

// A script line that is not a command, or a command out of its place.
struct ScriptLineError : ProgramEnd {
    explicit ScriptLineError(std::string why) : ProgramEnd{kExitBadInput, std::move(why)} {}
};

// A failing service: a missing file, a read past the end, a value out of
// range. `text` is the message the player sees ("File not found"); `file`
// names the file involved, if any, for standard error; details are further
// lines (code page 850) shown under the text and written to standard error.
struct BasicError : std::runtime_error {
    BasicError(std::string text, std::string file = {})
        : std::runtime_error(text), text(std::move(text)), file(std::move(file)) {}
    std::string text;
    std::string file;
    std::vector<std::string> details;
};

// Runs service calls on values read from a file, so that a failing one
// names that file (unless it already names its own).
template <typename Calls>
void namingFile(const std::string& file, Calls&& calls) {
    try {
        calls();
    } catch (BasicError& error) {
        if (error.file.empty()) error.file = file;
        throw;
    }
}

inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kPathNotFound = "Path not found";
inline constexpr const char* kInputPastEnd = "Input past end of file";
inline constexpr const char* kIllegalFunctionCall = "Illegal function call";
inline constexpr const char* kBlockTooLarge = "Block larger than its buffer";

}  // namespace zk
