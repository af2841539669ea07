// Recording the speaker: tone segments rendered by SpeakerSynth and written
// as a 16-bit mono PCM WAV file while the run goes on, so memory stays flat
// however long the run. The header's sizes are brought up to date after
// each second of sound written, so a run that is killed leaves a valid WAV
// file of all but at most its last second.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

#include "hosts/support/host_side.h"
#include "hosts/support/render.h"
#include "hosts/support/speaker_synth.h"
#include "machine/host.h"
#include "machine/tone_timeline.h"

namespace zk {

inline constexpr int kWavSampleRate = 44100;

class WavStream {
public:
    // Throws OutputError (as every call below does when the file cannot be
    // written) when the file cannot be made.
    explicit WavStream(const std::filesystem::path& path, int sampleRate = kWavSampleRate);
    // A stream not finished is finished here, quietly.
    ~WavStream();
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    // Segments come in order of their start times and sound where the tone
    // timeline puts them. Every sample that no later segment can change is
    // written.
    void add(const ToneSegment& segment);

    // Writes the rest until the last sound has faded out, sets the sizes in
    // the header and closes the file. Does nothing more after a failure:
    // the file stays as far as it got. A sound that does not fit in a WAV
    // file fails as a file too large.
    void finish();

private:
    void queue(double hz, double ms);
    void render(std::uint64_t samples);
    void write(std::span<const std::int16_t> samples);
    void updateHeader();

    std::ofstream file_;
    CheckedOutput out_;
    SpeakerSynth synth_;
    double sampleRate_;
    ToneTimeline tones_{0};
    double samplesQueued_ = 0;  // fractional, as the synthesiser counts them
    std::uint64_t samplesWritten_ = 0;
    std::uint64_t samplesInHeader_ = 0;
    bool finished_ = false;
};

}  // namespace zk
