/*
 * Hands tones to a schedule that the device's own thread plays from, with mutex_ guarding it
 * between the two.
 */
#include "hosts/support/device_speaker.h"

#include <algorithm>

namespace zk {
namespace {

constexpr double kQuietBeforeRestMs = 2000;

}  // namespace

DeviceSpeaker::DeviceSpeaker(std::chrono::steady_clock::time_point hostStart, int sampleRate,
                             double leadMs)
    : hostStart_(hostStart), schedule_(sampleRate, leadMs) {}

void DeviceSpeaker::add(const ToneSegment& segment) {
    if (!isOpen()) open();
    // The later end wins, so a short segment cannot bring the rest forward: sound until 5000 ms
    // keeps the device open until at least 7000.
    soundUntilMs_ = std::max(soundUntilMs_, segment.startMs + segment.lengthMs);
    const std::lock_guard lock(mutex_);
    schedule_.add(segment);
}

void DeviceSpeaker::restIfQuiet(double nowMs) {
    if (!isOpen() || nowMs - soundUntilMs_ < kQuietBeforeRestMs) return;
    bool quiet = false;
    {
        // Released before close, which may wait for a running callback; that callback needs this
        // same lock in render.
        const std::lock_guard lock(mutex_);
        quiet = schedule_.quiet();
    }
    if (quiet) close();
}

void DeviceSpeaker::render(std::span<std::int16_t> out) {
    const double nowMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - hostStart_)
            .count();
    const std::lock_guard lock(mutex_);
    schedule_.render(out, nowMs);
}

}  // namespace zk
