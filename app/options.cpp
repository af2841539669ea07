/*
 * Turns the command line into an Options value, or throws a UsageError worded for the player. One
 * table drives both directions: parseOptions looks each argument up in it and lets the matching
 * row store the value, and usage prints the same rows as the help text. Checks on how options
 * combine run only after all arguments are read, so the order on the command line does not matter
 * to them.
 */
#include "options.h"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace zk {

namespace {

namespace fs = std::filesystem;

// Accepts the text only if stoi consumes all of it and the result lies in the range, both ends
// included. With 1 to 16, "4x" fails because only one of its two characters is used, and "17"
// fails on the range.
int wholeNumber(const std::string& text, int low, int high, std::string_view option) {
    std::size_t used = 0;
    int number = 0;
    try {
        number = std::stoi(text, &used);
    } catch (const std::exception&) {
        // Text that is no number, or one too large for int, leaves used at 0, which cannot equal
        // the size of a non-empty text; the empty text has its own test below.
        used = 0;
    }
    if (text.empty() || used != text.size() || number < low || number > high)
        throw UsageError(std::string(option) + " wants a whole number from " + std::to_string(low) +
                         " to " + std::to_string(high));
    return number;
}

using Apply = void (*)(Options&, const std::string& value);

// A row's valueName decides whether the parser demands a value or refuses one. The apply functions
// capture nothing, so they convert to plain function pointers and the table can be constexpr.
struct OptionRow {
    std::string_view name;       // after "--"
    char shortName;              // after "-", or 0
    std::string_view valueName;  // empty for a switch
    std::string_view help;
    Apply apply;
};

// One line an option; --help lists them in this order.
constexpr OptionRow kOptions[] = {
    {"scale", 0, "N", "window scale, 1 to 16 (default: as large as the desktop allows)",
     [](Options& o, const std::string& v) { o.scale = wholeNumber(v, 1, 16, "--scale"); }},
    {"fullscreen", 0, "", "start in full screen (Alt+Enter or F11 toggles it)",
     [](Options& o, const std::string&) { o.fullscreen = true; }},
    {"mute", 0, "", "no sound (a refused answer flashes the status line)",
     [](Options& o, const std::string&) { o.mute = true; }},
    {"data", 0, "DIR", "the game's data directory",
     [](Options& o, const std::string& v) { o.data = v; }},
    {"headless", 0, "", "run without a window (needs --script)",
     [](Options& o, const std::string&) { o.headless = true; }},
    {"terminal", 0, "", "play in this text terminal instead of a window",
     [](Options& o, const std::string&) { o.terminal = true; }},
    {"script", 0, "FILE", "play the player's part from FILE ('-': standard input)",
     [](Options& o, const std::string& v) { o.script = v; }},
    {"trace", 0, "FILE", "write what the game did to FILE ('-': standard output)",
     [](Options& o, const std::string& v) { o.trace = v; }},
    {"wav", 0, "FILE", "record the sound of a headless run as a WAV file",
     [](Options& o, const std::string& v) { o.wav = v; }},
    {"record", 0, "FILE", "write what the player did to FILE as a script that replays it",
     [](Options& o, const std::string& v) { o.record = v; }},
    {"help", 'h', "", "show this help and exit",
     [](Options& o, const std::string&) { o.help = true; }},
    {"version", 'V', "", "show the version and exit",
     [](Options& o, const std::string&) { o.version = true; }},
};

const OptionRow* findOption(std::string_view argument) {
    // Iterators rather than ranges: the browser build's standard library
    // lacks most range algorithms.
    const auto found =
        std::find_if(std::begin(kOptions), std::end(kOptions), [&](const OptionRow& option) {
            // Long names must match in full, and short ones stand alone: "-h" is found, "-hV" is
            // not. A shortName of 0 is ruled out before the comparison.
            return argument.starts_with("--")
                       ? argument.substr(2) == option.name
                       : option.shortName && argument.size() == 2 && argument[0] == '-' &&
                             argument[1] == option.shortName;
        });
    return found == std::end(kOptions) ? nullptr : &*found;
}

// A path made absolute, its links resolved as far as it exists.
fs::path normalised(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error).lexically_normal();
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    return error ? absolute : resolved;
}

// Whether two names are one file: the same file where either exists, the
// same place once normalised otherwise.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    const bool aExists = fs::exists(a, error), bExists = fs::exists(b, error);
    // When only one of the two exists they cannot be the same file. When both do, equivalent asks
    // the file system, which also catches links that a comparison of names would miss.
    if (aExists || bExists) return aExists && bExists && fs::equivalent(a, b, error);
    return normalised(a) == normalised(b);
}

// An output named like the script or like another output would overwrite
// it.
void requireApart(const Options& o) {
    struct Named {
        std::string_view option;
        fs::path file;
    };
    // "-" is left out for the script and the trace, because there it means a standard stream and
    // not a file.
    std::vector<Named> named;
    if (o.script && *o.script != "-") named.push_back({"--script", *o.script});
    if (o.trace && *o.trace != "-") named.push_back({"--trace", *o.trace});
    if (o.wav) named.push_back({"--wav", *o.wav});
    if (o.record) named.push_back({"--record", *o.record});
    // Compares each pair once. The order is that of the list above, not of the command line, so
    // "--trace a --script a" reports that --trace names the same file as --script.
    for (auto later = named.begin(); later != named.end(); ++later)
        for (auto earlier = named.begin(); earlier != later; ++earlier)
            if (sameFile(earlier->file, later->file))
                throw UsageError(std::string(later->option) + " names the same file as " +
                                 std::string(earlier->option));
}

}  // namespace

// Applies the arguments from left to right, so a value option given twice keeps the last value. A
// UsageError leaves at the first bad argument.
Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view argument = args[i];
        std::optional<std::string> attached;  // --name=VALUE
        // Only the first "=" splits, so "--script=a=b" gives the value "a=b". Short options are
        // not split.
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            attached = std::string(argument.substr(equals + 1));
            argument = argument.substr(0, equals);
        }
        const OptionRow* option = findOption(argument);
        if (!option) {
            const std::string what =
                argument.starts_with("-") ? "unknown option " : "unexpected argument ";
            throw UsageError(what + std::string(argument));
        }
        std::string value;
        if (option->valueName.empty()) {
            // An optional tells "--mute=" from "--mute": the first has an attached value, though
            // an empty one, and is refused.
            if (attached) throw UsageError(std::string(argument) + " takes no value");
        } else if (attached) {
            value = *attached;
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, which lets "--script -" name
            // standard input; the increment keeps the loop from reading it again as an option.
            value = args[++i];
        } else {
            throw UsageError(std::string(argument) + " needs a value (" +
                             std::string(option->valueName) + ")");
        }
        option->apply(o, value);
    }
    // Help and version skip the checks below, so "--headless --help" shows the help and does not
    // complain about a script.
    if (o.help || o.version) return o;
    if (o.headless && !o.script) throw UsageError("--headless needs --script");
    if (o.headless && o.terminal) throw UsageError("--terminal and --headless exclude each other");
    if (o.wav && !o.headless) throw UsageError("--wav records headless runs only");
    // Comes last because it asks the file system, while the checks before it need only the
    // options.
    requireApart(o);
    return o;
}

std::string usage() {
    std::string text = "usage: zurbalikondera [OPTION]...\n";
    for (const OptionRow& option : kOptions) {
        std::string left = "  ";
        left += option.shortName ? std::string{'-', option.shortName, ',', ' '} : "    ";
        left += "--" + std::string(option.name);
        if (!option.valueName.empty()) left += " " + std::string(option.valueName);
        // Pads the left part to 22 columns, and by at least one space if it is longer. "--scale N"
        // with its six-column margin takes 15, so seven spaces follow.
        left.resize(std::max<std::size_t>(left.size() + 1, 22), ' ');
        text += left + std::string(option.help) + "\n";
    }
    text += "In the window: F12 saves a screenshot to the pictures folder.\n";
    return text;
}

}  // namespace zk
