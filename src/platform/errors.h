// How the program ends. Both are exceptions so that every buffer and host
// resource is released on the way out to main().
#pragma once

#include <stdexcept>
#include <string>

namespace zk {

// The program ends with this exit status (closing sequence, missing mouse,
// closed window, end of a script).
struct ProgramEnd {
    int status = 0;
};

// A failing service: a missing file, a read past the end, a value out of
// range. `text` is the message the player sees ("File not found"); `file`
// names the file involved, if any, for standard error.
struct BasicError : std::runtime_error {
    BasicError(std::string text, std::string file = {})
        : std::runtime_error(text), text(std::move(text)), file(std::move(file)) {}
    std::string text;
    std::string file;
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
