// The PC speaker on the sound card, through waveOut: a thread of its own
// hands the card the buffers that the speaker schedule renders.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "hosts/support/device_speaker.h"
#include "hosts/support/host_side.h"

namespace zk {

class Win32Speaker final : public DeviceSpeaker {
public:
    // Throws std::runtime_error when no sound device opens.
    explicit Win32Speaker(std::chrono::steady_clock::time_point hostStart);
    ~Win32Speaker() override { close(); }

    static constexpr int kSampleRate = 44100;
    static constexpr int kBufferSamples = 512;  // about 12 ms
    static constexpr int kBuffers = 5;

private:
    struct Buffer {
        WAVEHDR header{};
        std::array<std::int16_t, kBufferSamples> samples{};
    };

    bool isOpen() const override { return device_ != nullptr; }
    void open() override;
    void close() override;
    void feed();
    void refill(Buffer& buffer);

    HWAVEOUT device_ = nullptr;
    HANDLE played_ = nullptr;  // set by the device when a buffer is done
    std::array<Buffer, kBuffers> buffers_;
    std::thread feeder_;
    std::atomic<bool> stopping_ = false;
};

}  // namespace zk
