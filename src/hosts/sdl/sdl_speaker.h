// The PC speaker on the sound card, through SDL's audio callback: the
// speaker schedule renders the samples, under a lock of its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <span>

#include "hosts/sdl/sdl_support.h"
#include "hosts/support/host_side.h"
#include "hosts/support/speaker_schedule.h"
#include "machine/host.h"

namespace zk {

class SdlSpeaker {
public:
    // Throws std::runtime_error with SDL's reason when no card opens.
    explicit SdlSpeaker(std::chrono::steady_clock::time_point hostStart);
    ~SdlSpeaker() { close(); }
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    void add(const ToneSegment& segment);

    // Closes the card once nothing has sounded for a while, so that a
    // waiting game wakes no sound thread; the next tone opens it again (a
    // rest inside a tune is too short for that).
    void restIfQuiet(double nowMs);

private:
    void open();
    void close();

    static void fill(void* self, Uint8* stream, int bytes);
    void fill(std::span<std::int16_t> out);

    SdlSubsystem audio_{SDL_INIT_AUDIO};
    std::chrono::steady_clock::time_point hostStart_;
    std::mutex mutex_;
    SpeakerSchedule schedule_;
    SDL_AudioDeviceID device_ = 0;
    double soundUntilMs_ = 0;  // host time where the last segment handed over ends
};

}  // namespace zk
