// The PC speaker on the sound card, through waveOut: a thread of its own
// hands the card buffers that the speaker schedule renders, under a lock.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

#include "hosts/support/host_side.h"
#include "hosts/support/speaker_schedule.h"
#include "machine/host.h"

namespace zk {

class Win32Speaker {
public:
    // Throws std::runtime_error when no sound device opens.
    explicit Win32Speaker(std::chrono::steady_clock::time_point hostStart);
    ~Win32Speaker() { close(); }
    Win32Speaker(const Win32Speaker&) = delete;
    Win32Speaker& operator=(const Win32Speaker&) = delete;

    void add(const ToneSegment& segment);

    // Closes the device once nothing has sounded for a while, so that a
    // waiting game wakes no sound thread; the next tone opens it again (a
    // rest inside a tune is too short for that).
    void restIfQuiet(double nowMs);

    static constexpr int kSampleRate = 44100;
    static constexpr int kBufferSamples = 512;  // about 12 ms
    static constexpr int kBuffers = 5;

private:
    struct Buffer {
        WAVEHDR header{};
        std::array<std::int16_t, kBufferSamples> samples{};
    };

    void open();
    void close();
    void feed();
    void refill(Buffer& buffer);

    std::chrono::steady_clock::time_point hostStart_;
    std::mutex mutex_;
    SpeakerSchedule schedule_;
    HWAVEOUT device_ = nullptr;
    HANDLE played_ = nullptr;  // set by the device when a buffer is done
    std::array<Buffer, kBuffers> buffers_;
    std::thread feeder_;
    std::atomic<bool> stopping_ = false;
    double soundUntilMs_ = 0;  // host time where the last segment handed over ends
};

}  // namespace zk
