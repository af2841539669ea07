/*
 * Turns timed tone segments into 16-bit mono samples and writes them as a PCM WAV file. The
 * writeWav for segments renders them through a SpeakerSynth and hands the result to the writeWav
 * for samples, which builds header and data in memory before it opens the file.
 */
#include "platform/wav_writer.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/speaker_synth.h"

namespace zk {

namespace {

constexpr std::size_t kHeaderBytes = 44;

void putLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string wavHeader(std::uint32_t dataBytes, int sampleRate) {
    std::string header = "RIFF";
    // The RIFF size leaves out its own tag and size field: 1000 data bytes give 1036.
    putLittleEndian(header, static_cast<std::uint32_t>(kHeaderBytes - 8 + dataBytes), 4);
    header += "WAVEfmt ";
    putLittleEndian(header, 16, 4);  // size of the format chunk
    putLittleEndian(header, 1, 2);   // PCM
    putLittleEndian(header, 1, 2);   // mono
    putLittleEndian(header, static_cast<std::uint32_t>(sampleRate), 4);
    putLittleEndian(header, static_cast<std::uint32_t>(sampleRate) * 2, 4);  // bytes a second
    putLittleEndian(header, 2, 2);                                           // bytes a frame
    putLittleEndian(header, 16, 2);                                          // bits a sample
    header += "data";
    putLittleEndian(header, dataBytes, 4);
    return header;
}

}  // namespace

void writeWav(const std::filesystem::path& path, std::span<const std::int16_t> samples,
              int sampleRate) {
    // Keeps the RIFF size within 32 bits; the test must come before the byte count is narrowed for
    // the header.
    constexpr std::size_t kMostDataBytes = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;
    if (sampleRate <= 0 || samples.size() > kMostDataBytes / 2) {
        throw std::runtime_error("too much sound for a WAV file: " + path.string());
    }
    std::string bytes = wavHeader(static_cast<std::uint32_t>(samples.size() * 2), sampleRate);
    bytes.reserve(kHeaderBytes + samples.size() * 2);
    for (const std::int16_t sample : samples) {
        putLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open is not tested separately: it leaves the stream in a failed state, which shows
    // here along with write errors.
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

// endMs is where the queued sound ends, and a later start is reached by queueing silence. Segments
// at 0 for 100 ms and at 150 for 50 ms give 100 of tone, 50 of silence and 50 of tone. One that
// starts before endMs is not mixed in but follows the sound already queued.
std::vector<std::int16_t> renderSegments(std::span<const ToneSegment> segments, int sampleRate) {
    SpeakerSynth synth(sampleRate);
    double endMs = 0;
    for (const ToneSegment& segment : segments) {
        if (segment.startMs > endMs) {
            synth.queue(0, segment.startMs - endMs);
            endMs = segment.startMs;
        }
        synth.queue(segment.hz, segment.lengthMs);
        // A negative length must not move the end backwards, or the next gap would come out too
        // long.
        endMs += std::max(0.0, segment.lengthMs);
    }
    constexpr std::size_t kChunk = 4096;
    std::vector<std::int16_t> samples;
    while (!synth.idle()) {
        const std::size_t before = samples.size();
        samples.resize(before + kChunk);
        // Cuts the chunk back to the count the synth returned, so no unused zeros trail the sound.
        samples.resize(before + synth.renderUntilIdle(std::span(samples).subspan(before)));
    }
    return samples;
}

void writeWav(const std::filesystem::path& path, std::span<const ToneSegment> segments,
              int sampleRate) {
    writeWav(path, renderSegments(segments, sampleRate), sampleRate);
}

}  // namespace zk
