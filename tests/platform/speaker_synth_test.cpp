#include "platform/hosts/support/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "platform/hosts/support/wav_writer.h"
#include "platform/music.h"
#include "support/rig.h"

namespace zk {
namespace {

constexpr int kRate = 44100;
constexpr int kRampSamples = kRate * 3 / 1000;  // the level glides for 3 ms
constexpr double kFullScale = 32767;

std::vector<std::int16_t> render(SpeakerSynth& synth, std::size_t count) {
    std::vector<std::int16_t> samples(count);
    synth.render(samples);
    return samples;
}

std::vector<std::int16_t> renderTone(double hz, double ms, std::size_t count) {
    SpeakerSynth synth(kRate);
    synth.queue(hz, ms);
    return render(synth, count);
}

int peak(std::span<const std::int16_t> samples) {
    int highest = 0;
    for (const std::int16_t s : samples) highest = std::max(highest, std::abs(int{s}));
    return highest;
}

// Amplitude of one frequency in the samples (a single DFT bin).
double magnitudeAt(std::span<const std::int16_t> samples, double hz) {
    std::complex<double> sum;
    for (std::size_t n = 0; n < samples.size(); ++n) {
        sum += double(samples[n]) * std::polar(1.0, -2 * std::numbers::pi * hz * n / kRate);
    }
    return 2 * std::abs(sum) / samples.size();
}

TEST(SpeakerSynth, A440HasItsPeriodAndAComfortableLevel) {
    const std::vector<std::int16_t> all = renderTone(440, 1000, kRate);
    const std::span<const std::int16_t> steady = std::span(all).subspan(kRate / 10, kRate / 2);
    int rising = 0;
    for (std::size_t n = 1; n < steady.size(); ++n) rising += steady[n - 1] < 0 && steady[n] >= 0;
    EXPECT_NEAR(rising, 220, 1);  // half a second
    EXPECT_GT(peak(steady), 0.25 * kFullScale);
    EXPECT_LT(peak(steady), 0.35 * kFullScale);
}

TEST(SpeakerSynth, HighNoteDoesNotAlias) {
    constexpr double kHz = 10000;
    const std::vector<std::int16_t> all = renderTone(kHz, 200, kRate / 5);
    // 0.1 s of steady tone: every frequency below is a whole number of cycles.
    const std::span<const std::int16_t> steady = std::span(all).subspan(kRate / 20, kRate / 10);
    const double fundamental = magnitudeAt(steady, kHz);
    EXPECT_GT(fundamental, 0.25 * kFullScale);
    // Where a naive square's odd harmonics fold back to below 5 kHz.
    for (int k = 3; k < 60; k += 2) {
        const double folded = std::abs(std::remainder(k * kHz, double(kRate)));
        if (folded < 5000) {
            EXPECT_LT(magnitudeAt(steady, folded), 0.01 * fundamental) << k;
        }
    }
}

// Amplitude of one frequency under a Hann window, so that a strong partial
// does not leak into a weak one a few hertz away.
double windowedMagnitudeAt(std::span<const std::int16_t> samples, double hz) {
    std::complex<double> sum;
    double weights = 0;
    for (std::size_t n = 0; n < samples.size(); ++n) {
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / (samples.size() - 1));
        sum += w * double(samples[n]) * std::polar(1.0, -2 * std::numbers::pi * hz * n / kRate);
        weights += w;
    }
    return 2 * std::abs(sum) / weights;
}

// How far, in dB, the partials of a square wave at hz that fold back from
// above Nyquist stay below its fundamental. A folded partial that lands on a
// true one (within 20 Hz) cannot be told apart from it and is left out.
double aliasingBelowFundamentalDb(std::span<const std::int16_t> samples, double hz) {
    const double nyquist = kRate / 2.0;
    const auto nearTruePartial = [&](double f) {
        for (int k = 1; k * hz < nyquist; k += 2)
            if (std::abs(f - k * hz) < 20) return true;
        return false;
    };
    double folded = 0;
    for (int k = 1; k < 200; k += 2) {
        if (k * hz < nyquist) continue;
        const double at = std::abs(std::remainder(k * hz, double(kRate)));
        if (nearTruePartial(at)) continue;
        folded += std::pow(windowedMagnitudeAt(samples, at), 2);
    }
    return 10 * std::log10(std::pow(windowedMagnitudeAt(samples, hz), 2) / folded);
}

TEST(SpeakerSynth, FoldedPartialsStayFiftyDecibelsBelowTheFundamental) {
    // 84 is the highest note of the tune language, above every tone the game
    // plays; 61 is a pitch whose table holds ten partials.
    for (const int note : {84, 79, 61}) {
        const double hz = MusicMacro::noteHz(note);
        const std::vector<std::int16_t> all = renderTone(hz, 1200, kRate * 6 / 5);
        const std::span<const std::int16_t> steady = std::span(all).subspan(kRate / 10, kRate);
        EXPECT_GT(aliasingBelowFundamentalDb(steady, hz), 50) << "note " << note;
    }
}

// The measure itself: a square wave switched sample by sample aliases
// plainly.
TEST(SpeakerSynth, TheAliasingMeasureSeesANaiveSquare) {
    const double hz = MusicMacro::noteHz(84);
    std::vector<std::int16_t> naive(kRate);
    for (std::size_t n = 0; n < naive.size(); ++n)
        naive[n] = std::fmod(hz * n / kRate, 1.0) < 0.5 ? 9000 : -9000;
    EXPECT_LT(aliasingBelowFundamentalDb(naive, hz), 30);
}

TEST(SpeakerSynth, SoundStartsAndStopsWithoutAClick) {
    SpeakerSynth synth(kRate);
    synth.queue(0, 10);
    synth.queue(440, 50);
    const std::vector<std::int16_t> samples = render(synth, kRate / 10);
    const int steadyPeak = peak(std::span(samples).subspan(kRate * 20 / 1000, kRate * 30 / 1000));
    const std::size_t start = kRate * 10 / 1000;
    const std::size_t stop = kRate * 60 / 1000;
    EXPECT_TRUE(
        std::all_of(samples.begin(), samples.begin() + start, [](int s) { return s == 0; }));
    for (std::size_t i = 0; i < kRampSamples; ++i) {
        const double ramp = (i + 2.0) / kRampSamples;
        EXPECT_LE(std::abs(samples[start + i]), ramp * steadyPeak + 1) << i;
        EXPECT_LE(std::abs(samples[stop + i]), (1 - ramp + 2.0 / kRampSamples) * steadyPeak + 1)
            << i;
    }
    EXPECT_TRUE(std::all_of(samples.begin() + stop + kRampSamples + 1, samples.end(),
                            [](int s) { return s == 0; }));
    EXPECT_TRUE(synth.idle());
}

TEST(SpeakerSynth, SegmentsJoinWithoutLosingPhaseOrLevel) {
    SpeakerSynth whole(kRate);
    whole.queue(523.25, 100);
    SpeakerSynth pieces(kRate);
    for (int i = 0; i < 30; ++i) pieces.queue(523.25, 100.0 / 30);
    EXPECT_EQ(render(whole, kRate / 5), render(pieces, kRate / 5));
}

TEST(SpeakerSynth, FractionalLengthsAddUpExactly) {
    SpeakerSynth synth(kRate);
    for (int i = 0; i < 30; ++i) synth.queue(0, 1.0 / 3);
    synth.queue(440, 10);
    const std::vector<std::int16_t> samples = render(synth, kRate / 50);
    const auto firstSound =
        std::find_if(samples.begin(), samples.end(), [](int s) { return s != 0; });
    EXPECT_NEAR(std::distance(samples.begin(), firstSound), kRate * 10 / 1000, 2);
}

TEST(SpeakerSynth, EmptyQueueAndSilenceRenderZeros) {
    SpeakerSynth synth(kRate);
    EXPECT_TRUE(synth.idle());
    synth.queue(0, 5);
    EXPECT_FALSE(synth.idle());
    EXPECT_EQ(peak(render(synth, kRate / 10)), 0);
    EXPECT_TRUE(synth.idle());
}

TEST(SpeakerSynth, RefusesANonPositiveSampleRate) {
    EXPECT_THROW(SpeakerSynth(0), std::invalid_argument);
}

// A WAV file as written: the header's fields and the samples.
struct WavFile {
    std::vector<unsigned char> bytes;
    std::uint32_t field(std::size_t at, int size) const {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes.at(at + i);
        return value;
    }
    std::vector<std::int16_t> samples() const {
        std::vector<std::int16_t> out;
        for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
            out.push_back(static_cast<std::int16_t>(field(at, 2)));
        return out;
    }
};

WavFile readWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    WavFile wav{{std::istreambuf_iterator<char>(file), {}}};
    std::filesystem::remove(path);
    return wav;
}

// Each in a directory of its own: the tests run side by side.
WavFile streamed(std::span<const ToneSegment> segments, int rate) {
    const test::TempDataDir dir;
    const std::filesystem::path file = dir.path() / "streamed.wav";
    {
        WavStream wav(file, rate);
        for (const ToneSegment& segment : segments) wav.add(segment);
        wav.finish();
    }
    return readWav(file);
}

TEST(WavWriter, RendersGapsAsSilenceUntilTheLastSoundFades) {
    const std::vector<ToneSegment> segments = {{0, 440, 10}, {30, 0, 5}, {50, 880, 10}};
    const std::vector<std::int16_t> samples = streamed(segments, kRate).samples();
    EXPECT_NEAR(double(samples.size()), kRate * 60 / 1000 + kRampSamples, 2);
    const std::size_t gapStart = kRate * 10 / 1000 + kRampSamples + 1;
    const std::size_t gapEnd = kRate * 50 / 1000;
    EXPECT_EQ(peak(std::span(samples).subspan(gapStart, gapEnd - gapStart)), 0);
    EXPECT_GT(peak(std::span(samples).subspan(0, gapStart)), 0.25 * kFullScale);
    EXPECT_GT(peak(std::span(samples).subspan(gapEnd)), 0.25 * kFullScale);
}

// Written as the run goes, the file holds exactly the samples of the whole
// timeline rendered at once: tones joined inside a sample, gaps, a segment
// that starts before the last one ends.
TEST(WavWriter, StreamingSoundsAsTheWholeTimelineAtOnce) {
    const std::vector<ToneSegment> segments = {
        {0, 440, 10.01}, {10.01, 660, 0.03}, {10.04, 880, 7.777}, {40, 0, 2.5},
        {42.5, 300, 1},  {42, 500, 3.3},     {100, 1000, 0.01},   {100.01, 37, 20}};
    SpeakerSynth whole(kRate);
    double endMs = 0;
    for (const ToneSegment& segment : segments) {
        if (segment.startMs > endMs)
            whole.queue(0, segment.startMs - endMs), endMs = segment.startMs;
        whole.queue(segment.hz, segment.lengthMs);
        endMs += segment.lengthMs;
    }
    std::vector<std::int16_t> expected;
    for (std::int16_t sample = 0; !whole.idle(); expected.push_back(sample))
        whole.render({&sample, 1});
    EXPECT_EQ(streamed(segments, kRate).samples(), expected);
}

TEST(WavWriter, WritesA16BitMonoPcmFileWithItsSizes) {
    const std::vector<ToneSegment> segments = {{0, 440, 10}};
    const WavFile wav = streamed(segments, 8000);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(wav.bytes.size() - 44);
    EXPECT_GT(dataBytes, 160u);  // 10 ms at 8 kHz and the fade
    EXPECT_EQ(std::string(wav.bytes.begin(), wav.bytes.begin() + 4), "RIFF");
    EXPECT_EQ(wav.field(4, 4), 36u + dataBytes);
    EXPECT_EQ(std::string(wav.bytes.begin() + 8, wav.bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav.field(20, 2), 1u);  // PCM
    EXPECT_EQ(wav.field(22, 2), 1u);  // mono
    EXPECT_EQ(wav.field(24, 4), 8000u);
    EXPECT_EQ(wav.field(28, 4), 16000u);
    EXPECT_EQ(wav.field(34, 2), 16u);
    EXPECT_EQ(std::string(wav.bytes.begin() + 36, wav.bytes.begin() + 40), "data");
    EXPECT_EQ(wav.field(40, 4), dataBytes);
}

// On a way out that never reached finish (an exception), the file is still
// a whole WAV file.
TEST(WavWriter, AStreamLeftUnfinishedIsFinishedOnTheWayOut) {
    const test::TempDataDir dir;
    const std::filesystem::path file = dir.path() / "unfinished.wav";
    {
        WavStream wav(file, 8000);
        wav.add({0, 440, 10});
    }
    const WavFile wav = readWav(file);
    ASSERT_GT(wav.bytes.size(), 44u + 160u);
    EXPECT_EQ(wav.field(40, 4), wav.bytes.size() - 44);
    EXPECT_EQ(wav.field(4, 4), wav.bytes.size() - 8);
}

TEST(WavWriter, ReportsAFileItCannotWrite) {
    EXPECT_THROW(WavStream("/nonexistent-directory/out.wav"), std::runtime_error);
}

}  // namespace
}  // namespace zk
