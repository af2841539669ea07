// The music-macro language of the tunes: turns strings such as "T150 O3 L8
// CDE" into speaker segments of exact length. The state (octave, length,
// tempo, articulation, foreground or background) carries over from one
// string to the next, as on the original machine.
#pragma once

#include <string_view>
#include <vector>

namespace zk {

struct Tone {
    double hz = 0;  // 0: silence
    double ms = 0;
};

class MusicMacro {
public:
    // Interprets one string. Throws BasicError("Illegal function call") for
    // an unknown command, a value out of range or the X command; the state
    // changes made before the fault stay.
    std::vector<Tone> interpret(std::string_view commands);

    // True after MB: the caller queues the tones and returns at once.
    bool background() const { return background_; }

    // Frequency of note number 1..84 (1 is C of octave 0, 37 middle C).
    static double noteHz(int note);

private:
    class Reader;

    void command(Reader& in, std::vector<Tone>& tones);
    void letterNote(char letter, Reader& in, std::vector<Tone>& tones);
    void articulation(char mode);
    double lengthMs(int length, int dots) const;
    void addNote(int note, double ms, std::vector<Tone>& tones) const;

    int octave_ = 4;
    int length_ = 4;
    int tempo_ = 120;
    double sounding_ = 7.0 / 8.0;  // share of a note's length that sounds
    bool background_ = false;
};

}  // namespace zk
