// Recording the speaker: tone segments rendered by SpeakerSynth and written
// as a 16-bit mono PCM WAV file while the run goes on, so memory stays flat
// however long the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/host.h"
#include "platform/hosts/host_side.h"
#include "platform/hosts/support/speaker_synth.h"

namespace zk {

inline constexpr int kWavSampleRate = 44100;

class WavStream {
public:
    // Throws std::runtime_error when the file cannot be made.
    explicit WavStream(const std::filesystem::path& path, int sampleRate = kWavSampleRate);
    // A stream not finished is finished here, quietly.
    ~WavStream();
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    // Segments come in order of their start times, the gaps between them
    // silent; a segment that starts before the previous one has ended
    // follows it. Every sample that no later segment can change is written.
    void add(const ToneSegment& segment);

    // Writes the rest until the last sound has faded out, sets the sizes in
    // the header and closes the file. Throws std::runtime_error when the file
    // could not be written or the sound does not fit in a WAV file.
    void finish();

private:
    void queue(double hz, double ms);
    void render(std::uint64_t samples);

    std::filesystem::path path_;
    std::ofstream file_;
    SpeakerSynth synth_;
    double sampleRate_;
    double endMs_ = 0;          // where the queued sound ends
    double samplesQueued_ = 0;  // fractional, as the synthesiser counts them
    std::uint64_t samplesWritten_ = 0;
    bool finished_ = false;
};

}  // namespace zk
