/*
 * Turns tone segments into samples and writes them to the file as they become final. add fills the
 * gap before a segment with silence, queues both in the synthesiser and renders all but the last
 * queued sample. finish renders what is left with the fade, then goes back to write the real sizes
 * over the header made at the start.
 */
#include "platform/hosts/support/wav_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>

namespace zk {

namespace {

constexpr std::size_t kHeaderBytes = 44;
// Leaves room for the header, so that the 32-bit RIFF size cannot overflow.
constexpr std::uint64_t kMostDataBytes = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;
constexpr std::size_t kChunkSamples = 4096;

void putLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string wavHeader(std::uint32_t dataBytes, int sampleRate) {
    std::string header = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 88200 bytes of data give 88236.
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
    : path_(path), file_(path, std::ios::binary), synth_(sampleRate), sampleRate_(sampleRate) {
    // The sizes are set when the recording is finished.
    const std::string header = wavHeader(0, sampleRate);
    file_.write(header.data(), static_cast<std::streamsize>(header.size()));
    if (!file_) throw std::runtime_error("cannot write " + path.string());
}

WavStream::~WavStream() {
    if (finished_) return;
    try {
        finish();
    } catch (const std::runtime_error&) {
        // Already on the way out of a failure; the file stays as far as it got.
    }
}

void WavStream::queue(double hz, double ms) {
    synth_.queue(hz, ms);
    samplesQueued_ += ms * sampleRate_ / 1000;
    endMs_ += ms;
}

void WavStream::add(const ToneSegment& segment) {
    if (!(segment.lengthMs > 0)) return;
    // If the sound so far ends at 100 and this segment starts at 150, 50 ms of silence go in
    // between. A start at 80 adds none, and the segment plays from 100.
    if (segment.startMs > endMs_) queue(0, segment.startMs - endMs_);
    queue(segment.hz, segment.lengthMs);
    // The last sample of the queue waits: where a segment ends inside it,
    // the next segment's start decides it.
    const double settled = samplesQueued_ - 1;
    // At 44100 Hz a first segment of 10 ms queues 441 samples, of which 440 are written now. The
    // comparison is made in doubles because settled is negative while less than one sample is
    // queued.
    if (settled > static_cast<double>(samplesWritten_))
        render(static_cast<std::uint64_t>(settled) - samplesWritten_);
}

void WavStream::render(std::uint64_t samples) {
    std::array<std::int16_t, kChunkSamples> chunk{};
    std::string bytes;
    while (samples > 0) {
        const std::size_t count = std::min<std::uint64_t>(samples, chunk.size());
        // Checked before the chunk is rendered; at 44100 Hz the limit comes after about 13.5
        // hours.
        if ((samplesWritten_ + count) * 2 > kMostDataBytes)
            throw std::runtime_error("too much sound for a WAV file: " + path_.string());
        synth_.render({chunk.data(), count});
        bytes.clear();
        for (std::size_t i = 0; i < count; ++i)
            putLittleEndian(bytes, static_cast<std::uint16_t>(chunk[i]), 2);
        file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        samplesWritten_ += count;
        samples -= count;
    }
}

void WavStream::finish() {
    // Set before the work, so that the destructor does not try again after a finish that threw.
    finished_ = true;
    std::int16_t sample = 0;
    // One sample at a time, so that the file stops where the synthesiser falls idle, without a
    // padded chunk.
    while (!synth_.idle()) {
        synth_.render({&sample, 1});
        std::string bytes;
        putLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
        file_.write(bytes.data(), 2);
        ++samplesWritten_;
    }
    const std::uint64_t dataBytes = std::min(samplesWritten_ * 2, kMostDataBytes);
    const std::string header =
        wavHeader(static_cast<std::uint32_t>(dataBytes), static_cast<int>(sampleRate_));
    // The new header has the same length as the first, so the samples after it stay untouched.
    file_.seekp(0);
    file_.write(header.data(), static_cast<std::streamsize>(header.size()));
    file_.close();
    // A failed write leaves the stream in its failed state, so this one check after closing also
    // catches errors from earlier chunks.
    if (!file_) throw std::runtime_error("cannot write " + path_.string());
}

}  // namespace zk
