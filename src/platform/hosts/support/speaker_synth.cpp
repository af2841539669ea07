#include "platform/hosts/support/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zk {

namespace {

// The flat top of the square wave; with the ringing of a band-limited edge
// the peak comes to about 30% of full scale.
constexpr double kSquareLevel = 0.27 * 32767;
constexpr double kRampMs = 3;
// Bounds the work per sample for very low tones (about 11 Hz at 44.1 kHz).
constexpr int kMostHarmonics = 1000;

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
    for (std::int16_t& sample : out) sample = static_cast<std::int16_t>(std::lround(nextSample()));
}

double SpeakerSynth::nextSample() {
    dropFinished();
    const bool sounding = !segments_.empty() && segments_.front().hz > 0;
    if (sounding) {
        // Sound that starts from silence starts at a zero crossing.
        if (level_ == 0) phase_ = 0;
        hz_ = segments_.front().hz;
    }
    level_ = sounding ? std::min(1.0, level_ + rampStep_) : std::max(0.0, level_ - rampStep_);
    const double sample = level_ > 0 ? level_ * squareWave() : 0;

    phase_ += hz_ / sampleRate_;
    phase_ -= std::floor(phase_);
    if (!segments_.empty()) segments_.front().samplesLeft -= 1;
    return sample;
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

// 4/pi * sum of sin(k x)/k over the odd k whose frequency is below Nyquist,
// the sines by the recurrence sin((k+2)x) = 2 cos(2x) sin(kx) - sin((k-2)x).
double SpeakerSynth::squareWave() const {
    const double x = 2 * std::numbers::pi * phase_;
    const double twoCos2x = 2 * std::cos(2 * x);
    const double nyquist = sampleRate_ / 2;
    double previous = -std::sin(x);
    double current = std::sin(x);
    double sum = 0;
    for (int k = 1; k * hz_ < nyquist && k < 2 * kMostHarmonics; k += 2) {
        sum += current / k;
        const double next = twoCos2x * current - previous;
        previous = current;
        current = next;
    }
    return kSquareLevel * 4 / std::numbers::pi * sum;
}

}  // namespace zk
