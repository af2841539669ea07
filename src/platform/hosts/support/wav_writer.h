// Recording the speaker: tone segments rendered by SpeakerSynth and written
// as a 16-bit mono PCM WAV file, for the headless host's --wav option.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/host.h"

namespace zk {

inline constexpr int kWavSampleRate = 44100;

// Throws std::runtime_error when the file cannot be written or the samples
// do not fit in a WAV file.
void writeWav(const std::filesystem::path& path, std::span<const std::int16_t> samples,
              int sampleRate);

// The segments in order of their start times, the gaps between them silent;
// a segment that starts before the previous one has ended follows it. The
// samples run until the last sound has faded out.
std::vector<std::int16_t> renderSegments(std::span<const ToneSegment> segments, int sampleRate);

void writeWav(const std::filesystem::path& path, std::span<const ToneSegment> segments,
              int sampleRate = kWavSampleRate);

}  // namespace zk
