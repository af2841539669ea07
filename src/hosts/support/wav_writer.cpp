#include "hosts/support/wav_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <string>
#include <vector>

namespace zk {

namespace {

constexpr std::size_t kHeaderBytes = 44;
constexpr std::uint64_t kMostDataBytes = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;
constexpr std::size_t kChunkSamples = 4096;

void putLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string wavHeader(std::uint32_t dataBytes, int sampleRate) {
    std::string header = "RIFF";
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

WavStream::WavStream(const std::filesystem::path& path, int sampleRate)
    : file_(openOutput(path, std::ios::binary)),
      out_(file_, path.string()),
      synth_(sampleRate),
      sampleRate_(sampleRate) {
    out_.write(wavHeader(0, sampleRate));
}

WavStream::~WavStream() {
    if (finished_) return;
    try {
        finish();
    } catch (const OutputError&) {
        // Already on the way out of a failure; the file stays as far as it got.
    }
}

void WavStream::queue(double hz, double ms) {
    synth_.queue(hz, ms);
    samplesQueued_ += ms * sampleRate_ / 1000;
}

void WavStream::add(const ToneSegment& segment) {
    if (!(segment.lengthMs > 0)) return;
    // The file's time is the host's from the run's start on.
    const double silenceMs = tones_.place(segment.startMs, segment.lengthMs, 0).silenceMs;
    if (silenceMs > 0) queue(0, silenceMs);
    queue(segment.hz, segment.lengthMs);
    // The last sample of the queue waits: where a segment ends inside it,
    // the next segment's start decides it.
    const double settled = samplesQueued_ - 1;
    if (settled > static_cast<double>(samplesWritten_))
        render(static_cast<std::uint64_t>(settled) - samplesWritten_);
}

void WavStream::render(std::uint64_t samples) {
    std::array<std::int16_t, kChunkSamples> chunk{};
    while (samples > 0) {
        const std::size_t count = std::min<std::uint64_t>(samples, chunk.size());
        synth_.render({chunk.data(), count});
        write({chunk.data(), count});
        samples -= count;
    }
}

void WavStream::write(std::span<const std::int16_t> samples) {
    if ((samplesWritten_ + samples.size()) * 2 > kMostDataBytes) out_.fail(EFBIG);
    std::string bytes;
    for (const std::int16_t sample : samples)
        putLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    out_.write(bytes);
    samplesWritten_ += samples.size();
    // Once a second of sound: a killed run loses at most that much.
    if (samplesWritten_ - samplesInHeader_ >= static_cast<std::uint64_t>(sampleRate_))
        updateHeader();
}

void WavStream::updateHeader() {
    out_.overwrite(0, wavHeader(static_cast<std::uint32_t>(samplesWritten_ * 2),
                                static_cast<int>(sampleRate_)));
    samplesInHeader_ = samplesWritten_;
}

void WavStream::finish() {
    finished_ = true;
    if (out_.failed()) return;
    std::vector<std::int16_t> tail;
    for (std::int16_t sample = 0; !synth_.idle(); tail.push_back(sample))
        synth_.render({&sample, 1});
    write(tail);
    updateHeader();
    closeChecked(file_, out_.name());
}

}  // namespace zk
