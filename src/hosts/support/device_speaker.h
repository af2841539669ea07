// The PC speaker on a sound device whose own thread asks for the samples
// (SDL's audio callback, waveOut's feeder): the speaker schedule under a
// lock, and the device closed while the speaker is quiet.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>

#include "hosts/support/host_side.h"
#include "hosts/support/speaker_schedule.h"
#include "machine/host.h"

namespace zk {

class DeviceSpeaker {
public:
    virtual ~DeviceSpeaker() = default;
    DeviceSpeaker(const DeviceSpeaker&) = delete;
    DeviceSpeaker& operator=(const DeviceSpeaker&) = delete;

    // Opens the device again if it rests; throws std::runtime_error when it
    // cannot be.
    void add(const ToneSegment& segment);

    // Closes the device once nothing has sounded for a while, so that a
    // waiting game wakes no sound thread; the next tone opens it again (a
    // rest inside a tune is too short for that).
    void restIfQuiet(double nowMs);

protected:
    // A sample is heard leadMs after the host's clock asked for it
    // (SpeakerSchedule). The derived speaker opens its device.
    DeviceSpeaker(std::chrono::steady_clock::time_point hostStart, int sampleRate, double leadMs);

    // The device's next samples, asked for on its own thread.
    void render(std::span<std::int16_t> out);

    virtual bool isOpen() const = 0;
    // Throws std::runtime_error when the device does not open.
    virtual void open() = 0;
    virtual void close() = 0;

private:
    std::chrono::steady_clock::time_point hostStart_;
    std::mutex mutex_;
    SpeakerSchedule schedule_;
    double soundUntilMs_ = 0;  // host time where the last segment handed over ends
};

}  // namespace zk
