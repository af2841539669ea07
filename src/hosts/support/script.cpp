/*
 * Reads a script a line at a time and plays it to an input sink by the game's clock.
 * parseScriptLine turns a line into a ScriptCommand; ScriptPlayer holds the current one, and each
 * call of advance carries out what has come due, then returns at a command that must still wait.
 * startedAtMs_ links the commands: finish sets it to the moment one completed, which is when the
 * next begins. Settings are read ahead of play through readSettings. keyBytes and keyName
 * translate key names both ways, so a recording can be replayed.
 */
#include "hosts/support/script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "hosts/support/keyboard.h"
#include "hosts/support/render.h"
#include "machine/cp850.h"
#include "machine/errors.h"

namespace zk {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// A click presses at its start, releases 50 ms later and completes after another 50 ms.
constexpr double kClickHalfMs = 50;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

[[noreturn]] void fault(const std::string& line, const std::string& why) {
    throw ScriptLineError("script line \"" + line + "\": " + why);
}

int buttonsNamed(const std::string& line, const std::string& name) {
    const std::string n = lower(name);
    if (n == "left") return 1;
    if (n == "right") return 2;
    if (n == "both") return 3;
    fault(line, "a button is left, right or both");
}

// A plain decimal number ("2", "0.25", ".5"), no sign, no exponent, no inf
// or nan: digits with at most one point.
double seconds(const std::string& line, const std::string& text) {
    const bool plain = text.find_first_not_of("0123456789.") == std::string::npos &&
                       std::count(text.begin(), text.end(), '.') <= 1 &&
                       text.find_first_of("0123456789") != std::string::npos;
    // The -1 is a placeholder that never leaves here, since text that is not plain faults below.
    // "1.2.3" fails on its second point, "." on having no digit.
    const double value = plain ? std::strtod(text.c_str(), nullptr) : -1;
    if (!plain || !(value <= kLongestScriptWait))
        fault(line, "\"" + text + "\" is not a number of seconds from 0 to " +
                        std::to_string(static_cast<int>(kLongestScriptWait)));
    return value;
}

int coordinate(const std::string& line, const std::string& text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        // Text that is no number, or too large for an int, ends with used at 0 and fails the
        // length test below. "12x" fails there too, with 2 of 3 characters used.
        used = 0;
    }
    if (text.empty() || used != text.size()) fault(line, "\"" + text + "\" is not a whole number");
    return value;
}

// HH:MM:SS, two digits each.
double timeOfDay(const std::string& line, const std::string& text) {
    const auto twoDigits = [&](std::size_t at) {
        const bool digits = std::isdigit(static_cast<unsigned char>(text[at])) &&
                            std::isdigit(static_cast<unsigned char>(text[at + 1]));
        // 99 lies above the limits for hours, minutes and seconds alike, so one range test also
        // catches characters that are not digits.
        return digits ? (text[at] - '0') * 10 + (text[at + 1] - '0') : 99;
    };
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') fault(line, "a time is HH:MM:SS");
    const int h = twoDigits(0), m = twoDigits(3), s = twoDigits(6);
    if (h > 23 || m > 59 || s > 59) fault(line, "a time is HH:MM:SS");
    return h * 3600.0 + m * 60.0 + s;
}

// `until "TEXT" [S]`: the quoted text may hold \" and \\.
void parseUntil(const std::string& line, std::string rest, ScriptCommand& command) {
    rest.erase(0, rest.find_first_not_of(' '));
    if (rest.empty() || rest[0] != '"') fault(line, "until wants a text in double quotes");
    std::string text;
    std::size_t i = 1;
    for (; i < rest.size() && rest[i] != '"'; ++i) {
        // The character after a backslash is taken as it stands, so \" does not end the text.
        if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
        text += rest[i];
    }
    if (i >= rest.size()) fault(line, "the text has no closing quote");
    std::string afterText = rest.substr(i + 1);
    // Without a "#" the search gives npos, which min brings down to the size, and nothing is
    // erased.
    afterText.erase(std::min(afterText.find('#'), afterText.size()));  // a comment
    std::istringstream after(afterText);
    std::string timeout, extra;
    after >> timeout >> extra;
    if (!extra.empty()) fault(line, "too many words");
    command.bytes = cp850FromUtf8(text);
    // Without a number the text has 60 seconds to appear.
    command.seconds = timeout.empty() ? 60 : seconds(line, timeout);
}

// The script's names of the keys that type no character.
constexpr std::pair<std::string_view, DosKey> kNamedKeys[] = {
    {"enter", DosKey::Enter}, {"esc", DosKey::Escape}, {"backspace", DosKey::Backspace},
    {"tab", DosKey::Tab},     {"up", DosKey::Up},      {"down", DosKey::Down},
    {"left", DosKey::Left},   {"right", DosKey::Right}};
// Characters named by a word: the space, and "#", which would begin a comment.
constexpr std::pair<std::string_view, char> kNamedCharacters[] = {{"space", ' '}, {"hash", '#'}};

}  // namespace

std::optional<std::string> keyBytes(const std::string& name) {
    const std::string n = lower(name);
    for (const auto& [word, key] : kNamedKeys)
        if (n == word) return dosKeyBytes(key);
    for (const auto& [word, character] : kNamedCharacters)
        if (n == word) return std::string(1, character);
    for (int f = 1; f <= kFunctionKeys; ++f)
        if (n == "f" + std::to_string(f)) return dosKeyBytes(*functionKey(f));
    // Any other name must be one character that survives the trip to code page 850 and back
    // unchanged, so a character replaced on the way is not taken for the key.
    const std::string cp = cp850FromUtf8(name);
    if (cp.size() == 1 && utf8FromCp850(cp) == name) return cp;
    return std::nullopt;
}

// The inverse of keyBytes, trying the names in the same order. A character that has a word is
// given as the word: a bare space or "#" could not be read back from a script line.
std::optional<std::string> keyName(std::string_view bytes) {
    for (const auto& [word, key] : kNamedKeys)
        if (bytes == dosKeyBytes(key)) return std::string(word);
    for (const auto& [word, character] : kNamedCharacters)
        if (bytes == std::string_view(&character, 1)) return std::string(word);
    // The bytes 0 and 59 give "F1". Named keys were dealt with above, so what is left with two
    // bytes and no function key has no name.
    if (const auto key = dosKeyOf(bytes); key && *key >= DosKey::F1)
        return "F" + std::to_string(static_cast<int>(*key) - static_cast<int>(DosKey::F1) + 1);
    if (bytes.size() != 1) return std::nullopt;
    const std::string name = utf8FromCp850(bytes);
    // A name is given out if keyBytes turns it back into the same byte, so the replay presses the
    // key that was recorded.
    if (keyBytes(name) != std::string(bytes)) return std::nullopt;
    return name;
}

std::optional<ScriptCommand> parseScriptLine(const std::string& raw) {
    // A "#" begins a comment unless a double quote stands before it. In until "No #1" 5 # slow the
    // line is kept whole here, and parseUntil drops the comment after the closing quote.
    std::string line = raw;
    if (const auto hash = line.find('#'); hash != std::string::npos && line.find('"') > hash)
        line.erase(hash);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    line.erase(0, line.find_first_not_of(" \t"));
    if (line.empty()) return std::nullopt;

    std::istringstream in(line);
    std::string verb;
    in >> verb;
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    // Bounds the words after the verb, so the branches below may index words once it has returned.
    auto want = [&](std::size_t least, std::size_t most) {
        if (words.size() < least || words.size() > most) fault(line, "wrong number of words");
    };

    ScriptCommand c;
    c.line = line;
    using K = ScriptCommand::Kind;
    const std::string v = lower(verb);
    if (v == "time") {
        want(1, 1), c.kind = K::Time, c.seconds = timeOfDay(line, words[0]);
    } else if (v == "nomouse") {
        want(0, 0), c.kind = K::NoMouse;
    } else if (v == "move" || v == "click") {
        want(2, v == "click" ? 3 : 2);
        c.kind = v == "move" ? K::Move : K::Click;
        c.x = coordinate(line, words[0]), c.y = coordinate(line, words[1]);
        // The button is optional for a click; a move never has a third word, as want has refused
        // it.
        if (words.size() == 3) c.buttons = buttonsNamed(line, words[2]);
    } else if (v == "press") {
        want(1, 1), c.kind = K::Press, c.buttons = buttonsNamed(line, words[0]);
    } else if (v == "release") {
        want(0, 0), c.kind = K::Release;
    } else if (v == "key") {
        want(1, 1);
        const auto bytes = keyBytes(words[0]);
        if (!bytes) fault(line, "not a key the game's keyboard has");
        c.kind = K::Key, c.bytes = *bytes;
    } else if (v == "wait") {
        want(1, 1), c.kind = K::Wait, c.seconds = seconds(line, words[0]);
    } else if (v == "until") {
        c.kind = K::Until;
        // Gets the line itself and not the split words, which would lose the exact spaces inside
        // the quoted text.
        parseUntil(line, line.substr(verb.size()), c);
    } else if (v == "screenshot") {
        want(1, 1), c.kind = K::Screenshot, c.file = words[0];
    } else if (v == "close") {
        want(0, 0), c.kind = K::Close;
    } else {
        fault(line, "unknown command \"" + verb + "\"");
    }
    return c;
}

// The stream must outlive the player, which reads it as the commands are needed. The trace may be
// null; finish then reports nothing.
ScriptPlayer::ScriptPlayer(std::istream& in, Trace* trace) : in_(in), trace_(trace) {}

double ScriptPlayer::startSecondsOfDay() {
    readSettings();
    return startSecondsOfDay_;
}

bool ScriptPlayer::mousePresent() {
    readSettings();
    return mousePresent_;
}

// The settings before the first command take effect before the game starts.
void ScriptPlayer::readSettings() {
    // Whichever of startSecondsOfDay, mousePresent and advance is called first does the reading;
    // later calls return here.
    if (std::exchange(settingsRead_, true)) return;
    while (loadNext()) {
        // The first command that is no setting ends the loop but stays in current_, unstarted, for
        // advance to play.
        if (current_->kind == ScriptCommand::Kind::Time)
            startSecondsOfDay_ = current_->seconds;
        else if (current_->kind == ScriptCommand::Kind::NoMouse)
            mousePresent_ = false;
        else
            break;
        // Settings take no time, so the first real command starts at 0.
        finish(0);
    }
}

bool ScriptPlayer::loadNext() {
    while (const auto line = readLine()) {
        // Blank lines and comments give no command and are passed over, though readLine has
        // counted them for the messages.
        if (auto command = parseScriptLine(*line)) {
            current_ = std::move(command);
            started_ = false;
            return true;
        }
    }
    return false;
}

// The next line, without its end; nullopt at the end of the script.
std::optional<std::string> ScriptPlayer::readLine() {
    ++lineNumber_;
    errno = 0;
    std::string line;
    for (int c; (c = in_.get()) != std::char_traits<char>::eof() && c != '\n';) {
        // Tested before the character is added, so a script without line ends cannot grow the
        // string past the limit.
        if (line.size() == kLongestScriptLine)
            throw ScriptLineError("script line " + std::to_string(lineNumber_) +
                                  " is longer than " + std::to_string(kLongestScriptLine) +
                                  " bytes");
        line += static_cast<char>(c);
    }
    if (in_.bad())
        throw ScriptUnreadable(std::string("the script cannot be read") +
                               (errno ? std::string(": ") + std::strerror(errno) : ""));
    // A last line without a line end is still returned; the end is reported once nothing was read.
    if (line.empty() && in_.eof()) return std::nullopt;
    return line;
}

void ScriptPlayer::finish(double atMs) {
    // The trace needs the command's text, so it comes before the reset. That also ends the life of
    // any reference into current_, which callers must not use afterwards.
    if (trace_) trace_->done(atMs, current_->line);
    current_.reset();
    startedAtMs_ = atMs;  // the next command starts when this one completed
    clickStep_ = 0;
}

double ScriptPlayer::nextDueMs() const {
    if (ended_) return kNever;
    // A command not yet loaded or begun is due as soon as the one before it completed.
    if (!current_ || !started_) return startedAtMs_;
    switch (current_->kind) {
        case ScriptCommand::Kind::Click:
            // Step 1 waits for the release at start + 50, step 2 for the end at start + 100.
            return startedAtMs_ + kClickHalfMs * clickStep_;
        case ScriptCommand::Kind::Wait:
        case ScriptCommand::Kind::Until:
            // For until this is the deadline; the text may appear sooner, which is noticed when
            // advance is called.
            return startedAtMs_ + current_->seconds * 1000;
        default:
            return startedAtMs_;
    }
}

// Plays commands until one has to wait. Those that take no time complete at the moment they
// started, so a move, a press and a key in a row all go out in one call with the same time.
void ScriptPlayer::advance(double nowMs, InputSink& sink, const MachineView& view) {
    using K = ScriptCommand::Kind;
    readSettings();
    while (!ended_) {
        if (!current_ && !loadNext()) {
            // Set before the throw, so a further call does nothing and nextDueMs answers with
            // infinity.
            ended_ = true;
            throw ScriptEnd{};
        }
        const ScriptCommand& c = *current_;
        if (!started_) started_ = true;
        switch (c.kind) {
            case K::Time:
            case K::NoMouse:
                fault(c.line, "must come before any other command");
            case K::Move:
                sink.onPointerMove(c.x, c.y);
                break;
            case K::Press:
                sink.onButtons(c.buttons);
                break;
            case K::Release:
                sink.onButtons(0);
                break;
            case K::Key:
                sink.onKey(c.bytes);
                break;
            case K::Screenshot:
                writeFramePng(view.frame(), c.file);
                break;
            case K::Close:
                // Completed and marked as ended before the sink hears of it, because onClose may
                // throw to end the game and nothing after it would run.
                finish(startedAtMs_);
                ended_ = true;
                sink.onClose();
                return;
            case K::Click: {
                const double start = startedAtMs_;
                // The steps follow on in one pass: a first call 120 ms late sends the press and
                // the release at once and completes the click, while an earlier call returns and
                // resumes at clickStep_.
                if (clickStep_ == 0)
                    sink.onPointerMove(c.x, c.y), sink.onButtons(c.buttons), clickStep_ = 1;
                if (clickStep_ == 1 && nowMs >= start + kClickHalfMs)
                    sink.onButtons(0), clickStep_ = 2;
                if (clickStep_ == 2 && nowMs >= start + 2 * kClickHalfMs) break;
                return;
            }
            case K::Wait:
                if (nowMs < startedAtMs_ + c.seconds * 1000) return;
                // Completes at the planned moment and not at nowMs, so late calls do not add up: a
                // wait of 0.5 begun at 1000 and seen at 1512 lets the next command start at 1500.
                finish(startedAtMs_ + c.seconds * 1000);
                continue;
            case K::Until:
                // The text is looked for before the deadline is tested, so text that is there on
                // the last call still counts. Its completion is the moment it was seen, as there
                // is no planned one.
                if (view.textOnScreen(c.bytes)) {
                    finish(std::max(nowMs, startedAtMs_));
                    continue;
                }
                if (nowMs >= startedAtMs_ + c.seconds * 1000)
                    throw ScriptFailure{"until failed at line " + std::to_string(lineNumber_) +
                                        ": " + c.line};
                return;
        }
        // A click completes at its planned 100 ms, however late the call came.
        finish(c.kind == K::Click ? startedAtMs_ + 2 * kClickHalfMs : startedAtMs_);
    }
}

}  // namespace zk
