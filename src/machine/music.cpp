#include "machine/music.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "machine/errors.h"

namespace zk {

namespace {

constexpr int kHighestNote = 84;
constexpr int kHighestOctave = 6;
constexpr int kShortestLength = 64;
// A note longer than this can only come from a damaged string (a run of
// dots); refusing it keeps the player from waiting for ever.
constexpr double kLongestNoteMs = 60'000;

[[noreturn]] void illegalFunctionCall() {
    throw BasicError(kIllegalFunctionCall);
}

void addSilence(double ms, std::vector<Tone>& tones) {
    if (!tones.empty() && tones.back().hz == 0)
        tones.back().ms += ms;
    else
        tones.push_back({0, ms});
}

}  // namespace

// The string upper-cased with its blanks and tabs taken out, read left to
// right.
class MusicMacro::Reader {
public:
    explicit Reader(std::string_view text) {
        for (const char c : text) {
            if (c != ' ' && c != '\t')
                text_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }

    bool atEnd() const { return position_ == text_.size(); }
    // '\0' at the end, which no command matches.
    char take() { return atEnd() ? '\0' : text_[position_++]; }
    bool takeIf(char c) {
        if (atEnd() || text_[position_] != c) return false;
        ++position_;
        return true;
    }

    // A decimal number, if one follows. Saturates well above every legal
    // value so that a long run of digits cannot overflow.
    std::optional<int> number() {
        if (atEnd() || !std::isdigit(static_cast<unsigned char>(text_[position_]))) return {};
        int value = 0;
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(text_[position_]))) {
            value = std::min(value * 10 + (text_[position_++] - '0'), 100'000);
        }
        return value;
    }

    int number(int low, int high) {
        const std::optional<int> value = number();
        if (!value || *value < low || *value > high) illegalFunctionCall();
        return *value;
    }

    int dots() {
        int count = 0;
        while (takeIf('.')) ++count;
        return count;
    }

private:
    std::string text_;
    std::size_t position_ = 0;
};

std::vector<Tone> MusicMacro::interpret(std::string_view commands) {
    Reader in(commands);
    std::vector<Tone> tones;
    while (!in.atEnd()) command(in, tones);
    return tones;
}

double MusicMacro::noteHz(int note) {
    return 440.0 * std::exp2((note - 46) / 12.0);
}

void MusicMacro::command(Reader& in, std::vector<Tone>& tones) {
    const char c = in.take();
    switch (c) {
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G':
            letterNote(c, in, tones);
            break;
        case 'N': {
            const int note = in.number(0, kHighestNote);
            const double ms = lengthMs(length_, in.dots());
            if (note == 0)
                addSilence(ms, tones);
            else
                addNote(note, ms, tones);
            break;
        }
        case 'P': {
            const int length = in.number(0, kShortestLength);
            const int dots = in.dots();
            if (length > 0) addSilence(lengthMs(length, dots), tones);
            break;
        }
        case 'O':
            octave_ = in.number(0, kHighestOctave);
            break;
        case '>':
            octave_ = std::min(octave_ + 1, kHighestOctave);
            break;
        case '<':
            octave_ = std::max(octave_ - 1, 0);
            break;
        case 'L':
            length_ = in.number(1, kShortestLength);
            break;
        case 'T':
            tempo_ = in.number(32, 255);
            break;
        case 'M':
            articulation(in.take());
            break;
        default:
            // Includes X and "=": the game has no variables to take a
            // sub-string or a value from.
            illegalFunctionCall();
    }
}

void MusicMacro::letterNote(char letter, Reader& in, std::vector<Tone>& tones) {
    static constexpr std::array<int, 7> kSemitoneOfLetter = {9, 11, 0, 2, 4, 5, 7};  // A..G
    int note = 12 * octave_ + kSemitoneOfLetter[letter - 'A'] + 1;
    if (in.takeIf('#') || in.takeIf('+'))
        ++note;
    else if (in.takeIf('-'))
        --note;
    if (note < 1 || note > kHighestNote) illegalFunctionCall();

    int length = length_;
    if (const std::optional<int> given = in.number()) {
        if (*given < 1 || *given > kShortestLength) illegalFunctionCall();
        length = *given;
    }
    addNote(note, lengthMs(length, in.dots()), tones);
}

void MusicMacro::articulation(char mode) {
    switch (mode) {
        case 'N':
            sounding_ = 7.0 / 8.0;
            break;
        case 'L':
            sounding_ = 1.0;
            break;
        case 'S':
            sounding_ = 3.0 / 4.0;
            break;
        case 'F':
            background_ = false;
            break;
        case 'B':
            background_ = true;
            break;
        default:
            illegalFunctionCall();
    }
}

// Length 4 is a quarter note, and the tempo counts quarter notes a minute.
double MusicMacro::lengthMs(int length, int dots) const {
    const double ms = 240'000.0 / (tempo_ * length) * std::pow(1.5, dots);
    if (ms > kLongestNoteMs) illegalFunctionCall();
    return ms;
}

void MusicMacro::addNote(int note, double ms, std::vector<Tone>& tones) const {
    tones.push_back({noteHz(note), ms * sounding_});
    if (sounding_ < 1) addSilence(ms * (1 - sounding_), tones);
}

}  // namespace zk
