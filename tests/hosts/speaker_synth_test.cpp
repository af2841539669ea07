#include "hosts/support/speaker_synth.h"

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

#include "hosts/support/wav_writer.h"
#include "machine/music.h"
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

// Renders until the synthesiser falls idle, `chunk` samples at a time, as a
// sound card or the WAV writer asks for them.
std::vector<std::int16_t> renderInChunks(SpeakerSynth& synth, std::size_t chunk) {
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> buffer(chunk);
    while (!synth.idle()) {
        const std::size_t written = synth.renderUntilIdle(buffer);
        samples.insert(samples.end(), buffer.begin(),
                       buffer.begin() + static_cast<std::ptrdiff_t>(written));
    }
    return samples;
}

// A tone that ends inside a sample sounds through that sample at its full
// level, as a longer tone does, and only then fades, however many samples
// are asked for at a time.
TEST(SpeakerSynth, AToneSoundsThroughTheSampleItEndsIn) {
    constexpr double kMs = 10.01;           // 441.441 samples
    constexpr std::size_t kSounding = 442;  // the last of them partly
    SpeakerSynth longer(kRate);
    longer.queue(440, 100);
    const std::vector<std::int16_t> held = render(longer, kSounding);
    SpeakerSynth whole(kRate);
    whole.queue(440, kMs);
    const std::vector<std::int16_t> atOnce = renderInChunks(whole, kRate);
    ASSERT_GT(atOnce.size(), kSounding);
    EXPECT_TRUE(std::equal(held.begin(), held.end(), atOnce.begin()));
    for (const std::size_t chunk : {1, 7, 441, 442}) {
        SpeakerSynth synth(kRate);
        synth.queue(440, kMs);
        EXPECT_EQ(renderInChunks(synth, chunk), atOnce) << chunk << " at a time";
    }
}

// 0.1 s of a tone at full level that follows a 1025 Hz one without a break,
// so that it starts a quarter period on: a partial at exactly half the
// sample rate sampled from phase zero would be all zeros.
std::vector<std::int16_t> steadyJoinedTone(double hz) {
    constexpr std::size_t kLeadSamples = kRate / 100;  // 10.25 periods
    SpeakerSynth synth(kRate);
    synth.queue(1025, 10);
    synth.queue(hz, 200);
    const std::vector<std::int16_t> all = render(synth, kLeadSamples + kRate / 10);
    return {all.begin() + kLeadSamples, all.end()};
}

double power(std::span<const std::int16_t> samples) {
    double sum = 0;
    for (const std::int16_t s : samples) sum += double(s) * s;
    return sum / static_cast<double>(samples.size());
}

// A square wave keeps its odd partials below half the sample rate, each at
// 1/k of the fundamental, and none at or above it: all the power of the
// samples is in the partials kept. Every frequency here makes whole cycles
// in 0.1 s, so a partial's bin holds it exactly.
TEST(SpeakerSynth, OnlyThePartialsBelowHalfTheSampleRateSound) {
    const struct {
        double hz;
        std::vector<int> partials;
    } cases[] = {
        {7300, {1, 3}},     // the third just below 22050 Hz
        {7350, {1}},        // the third at 22050 Hz
        {7400, {1}},        // the third above
        {4410, {1, 3}},     // the fifth at 22050 Hz
        {3150, {1, 3, 5}},  // the seventh at 22050 Hz
        {22050, {}},        // the fundamental itself
        {30000, {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::int16_t> steady = steadyJoinedTone(c.hz);
        if (c.partials.empty()) {
            EXPECT_EQ(peak(steady), 0) << c.hz;
            continue;
        }
        const double fundamental = magnitudeAt(steady, c.hz);
        EXPECT_GT(fundamental, 0.3 * kFullScale) << c.hz;
        double partialsPower = 0;
        for (const int k : c.partials) {
            const double magnitude = magnitudeAt(steady, k * c.hz);
            EXPECT_NEAR(magnitude, fundamental / k, 0.01 * fundamental / k) << c.hz << " x" << k;
            partialsPower += magnitude * magnitude / 2;
        }
        EXPECT_LT(power(steady) - partialsPower, 1e-6 * partialsPower) << c.hz;
    }
}

// A tone that starts from silence starts from phase zero, rising from a zero
// crossing; one that starts while the last is still fading keeps the phase
// running, so that once its level is full again it is the unbroken tone.
TEST(SpeakerSynth, AToneStartsFromPhaseZeroOnlyOnceTheLastHasFadedOut) {
    const struct {
        double gapMs;
        bool restarts;
    } cases[] = {{1, false}, {2.5, false}, {3.5, true}, {50, true}};  // the fade takes 3 ms
    for (const auto& c : cases) {
        // 10 ms of firstHz, the gap at gapHz, then 30 ms of 440 Hz; from 5 ms
        // into the last tone, its level full again, to its end.
        const auto secondTone = [&c](double firstHz, double gapHz) {
            SpeakerSynth synth(kRate);
            synth.queue(firstHz, 10);
            synth.queue(gapHz, c.gapMs);
            synth.queue(440, 30);
            const std::vector<std::int16_t> all = render(synth, kRate / 10);
            const auto from = static_cast<std::ptrdiff_t>((15 + c.gapMs) * kRate / 1000);
            const auto to = static_cast<std::ptrdiff_t>((40 + c.gapMs) * kRate / 1000);
            return std::vector<std::int16_t>(all.begin() + from, all.begin() + to);
        };
        const std::vector<std::int16_t> fromSilence = secondTone(0, 0);
        const std::vector<std::int16_t> unbroken = secondTone(440, 440);
        ASSERT_NE(fromSilence, unbroken) << c.gapMs;
        EXPECT_EQ(secondTone(440, 0), c.restarts ? fromSilence : unbroken) << c.gapMs << " ms";
    }
    const std::vector<std::int16_t> start = renderTone(440, 30, 3);
    EXPECT_EQ(start[0], 0);
    EXPECT_GT(start[1], 0);
    EXPECT_GT(start[2], start[1]);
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

// The timeline's samples as the synthesiser renders them in one go, the
// gaps silent.
std::vector<std::int16_t> renderedAtOnce(std::span<const ToneSegment> segments) {
    SpeakerSynth synth(kRate);
    double endMs = 0;
    for (const ToneSegment& segment : segments) {
        if (segment.startMs > endMs) synth.queue(0, segment.startMs - endMs);
        synth.queue(segment.hz, segment.lengthMs);
        endMs = std::max(endMs, segment.startMs) + segment.lengthMs;
    }
    return renderInChunks(synth, kRate);
}

// The file ends with the sample the last tone ends in, still sounding, and
// the fade after it; where a tone follows another, the sample at the join
// waits for the second: as the synthesiser renders the timeline in one go.
TEST(WavWriter, TheLastSampleQueuedIsWrittenAsTheWholeTimelineHasIt) {
    const std::vector<std::vector<ToneSegment>> timelines = {
        {{5, 440, 10.01}},  // ends inside a sample
        {{5, 440, 10}},     // on a sample's edge
        {{5, 440, 9.99}},
        {{5, 440, 3.01}},                     // before its level is full
        {{0, 440, 10}, {10, 880, 10}},        // joined on a sample's edge
        {{0, 440, 10.01}, {10.01, 880, 10}},  // inside a sample
    };
    for (const std::vector<ToneSegment>& segments : timelines)
        EXPECT_EQ(streamed(segments, kRate).samples(), renderedAtOnce(segments))
            << segments.size() << " tones, the first " << segments.front().lengthMs << " ms";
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
