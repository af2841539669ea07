#include "hosts/support/speaker_synth.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zk {

namespace {

// The flat top of the square wave; with the ringing of a band-limited edge
// the peak comes to about 30% of full scale.
constexpr double kSquareLevel = 0.27 * 32767;
constexpr double kRampMs = 3;
// Bounds the size of a table for very low tones (about 11 Hz at 44.1 kHz).
constexpr int kMostHarmonics = 1000;
// Up to this many odd harmonics a pitch gets exactly those below Nyquist;
// above, the count is rounded down to a quarter octave, so that a few tables
// serve every low pitch and only partials close to Nyquist are left out.
constexpr int kExactHarmonics = 16;
// Samples a table gives the period of its highest partial: linear
// interpolation then keeps its error far below the 16-bit floor.
constexpr int kSamplesPerTopPeriod = 16;
constexpr std::size_t kSmallestTable = 512;

// The odd harmonics k with k * hz below Nyquist.
int oddHarmonicsBelow(double nyquist, double hz) {
    const double ratio = nyquist / hz;
    if (!(ratio > 1)) return 0;
    const int exact = std::min(kMostHarmonics, static_cast<int>(std::ceil((ratio - 1) / 2)));
    if (exact <= kExactHarmonics) return exact;
    const double quarterOctaves = std::floor(4 * std::log2(double(exact) / kExactHarmonics));
    return std::min(exact, static_cast<int>(kExactHarmonics * std::exp2(quarterOctaves / 4)));
}

// One period of 4/pi * sum of sin(k x)/k over the first `oddHarmonics` odd
// k, with the first sample repeated at the end for interpolation. The sines
// by the recurrence sin((k+2)x) = 2 cos(2x) sin(kx) - sin((k-2)x).
std::vector<float> bandLimitedSquare(int oddHarmonics) {
    const std::size_t size = std::bit_ceil(std::max(
        kSmallestTable, static_cast<std::size_t>(kSamplesPerTopPeriod * (2 * oddHarmonics - 1))));
    std::vector<float> table(size + 1);
    for (std::size_t i = 0; i < size; ++i) {
        const double x = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(size);
        const double twoCos2x = 2 * std::cos(2 * x);
        double previous = -std::sin(x);
        double current = std::sin(x);
        double sum = 0;
        for (int k = 1; k < 2 * oddHarmonics; k += 2) {
            sum += current / k;
            const double next = twoCos2x * current - previous;
            previous = current;
            current = next;
        }
        table[i] = static_cast<float>(4 / std::numbers::pi * sum);
    }
    table[size] = table[0];
    return table;
}

}  // namespace

SpeakerSynth::SpeakerSynth(int sampleRate)
    : sampleRate_(sampleRate), rampStep_(1000.0 / (kRampMs * sampleRate)) {
    if (sampleRate <= 0) throw std::invalid_argument("sample rate must be positive");
}

void SpeakerSynth::queue(double hz, double ms) {
    if (!(ms > 0) || !std::isfinite(ms)) return;
    segments_.push_back({hz > 0 ? hz : 0, ms * sampleRate_ / 1000});
}

void SpeakerSynth::render(std::span<std::int16_t> out) {
    const std::size_t written = renderUntilIdle(out);
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(written), out.end(), 0);
}

// Segment by segment: the level, the phase and the table change from one
// sample to the next, the choice of table only where a segment starts.
std::size_t SpeakerSynth::renderUntilIdle(std::span<std::int16_t> out) {
    std::size_t written = 0;
    while (written < out.size()) {
        dropFinished();
        if (idle()) break;
        const bool sounding = !segments_.empty() && segments_.front().hz > 0;
        if (sounding) startSounding(segments_.front().hz);
        // The samples up to the end of this segment, or of the fade after
        // the last one.
        const double left = segments_.empty() ? level_ / rampStep_ : segments_.front().samplesLeft;
        const std::size_t run =
            std::min(out.size() - written, static_cast<std::size_t>(std::ceil(left)));
        const double step = hz_ / sampleRate_;
        for (std::size_t i = 0; i < run; ++i) {
            level_ =
                sounding ? std::min(1.0, level_ + rampStep_) : std::max(0.0, level_ - rampStep_);
            const double sample = level_ > 0 ? level_ * squareWave() : 0;
            out[written++] = static_cast<std::int16_t>(std::lround(sample));
            phase_ += step;
            phase_ -= std::floor(phase_);
        }
        if (!segments_.empty()) segments_.front().samplesLeft -= static_cast<double>(run);
    }
    return written;
}

// A segment ends inside a sample; the overshoot is taken off the next one so
// that the lengths add up exactly over a long tune.
void SpeakerSynth::dropFinished() {
    while (!segments_.empty() && segments_.front().samplesLeft <= 0) {
        const double overshoot = segments_.front().samplesLeft;
        segments_.pop_front();
        if (!segments_.empty()) segments_.front().samplesLeft += overshoot;
    }
}

void SpeakerSynth::startSounding(double hz) {
    // Sound that starts from silence starts at a zero crossing.
    if (level_ == 0) phase_ = 0;
    if (hz == hz_ && table_) return;
    hz_ = hz;
    const int harmonics = oddHarmonicsBelow(sampleRate_ / 2, hz);
    table_ = harmonics > 0 ? &squareTable(harmonics) : nullptr;
}

const std::vector<float>& SpeakerSynth::squareTable(int oddHarmonics) {
    auto found = tables_.find(oddHarmonics);
    if (found == tables_.end())
        found = tables_.emplace(oddHarmonics, bandLimitedSquare(oddHarmonics)).first;
    return found->second;
}

double SpeakerSynth::squareWave() const {
    if (!table_) return 0;  // the fundamental itself lies above Nyquist
    const std::vector<float>& table = *table_;
    const double at = phase_ * static_cast<double>(table.size() - 1);
    const auto index = static_cast<std::size_t>(at);
    const double fraction = at - static_cast<double>(index);
    return kSquareLevel * (table[index] + fraction * (table[index + 1] - table[index]));
}

}  // namespace zk
