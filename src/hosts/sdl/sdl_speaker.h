// The PC speaker on the sound card, through SDL's audio callback.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "hosts/sdl/sdl_support.h"
#include "hosts/support/device_speaker.h"
#include "hosts/support/host_side.h"

namespace zk {

class SdlSpeaker final : public DeviceSpeaker {
public:
    // Throws std::runtime_error with SDL's reason when no card opens.
    explicit SdlSpeaker(std::chrono::steady_clock::time_point hostStart);
    ~SdlSpeaker() override { close(); }

private:
    bool isOpen() const override { return device_ != 0; }
    void open() override;
    void close() override;

    static void fill(void* self, Uint8* stream, int bytes);

    SdlSubsystem audio_{SDL_INIT_AUDIO};
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace zk
