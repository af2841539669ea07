#include "hosts/win32/win32_speaker.h"

#include <stdexcept>
#include <string>

namespace zk {
namespace {

// The device plays the buffers queued on it one after the other: a sample
// is rendered up to kBuffers buffers before it is heard, and the next tone
// of a tune may come kToneSlackMs late (as with the SDL host's card).
constexpr double kAudioLeadMs =
    1000.0 * Win32Speaker::kBuffers * Win32Speaker::kBufferSamples / Win32Speaker::kSampleRate +
    kToneSlackMs;

}  // namespace

Win32Speaker::Win32Speaker(std::chrono::steady_clock::time_point hostStart)
    : DeviceSpeaker(hostStart, kSampleRate, kAudioLeadMs) {
    open();
}

void Win32Speaker::open() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kSampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kSampleRate * 2;
    played_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const MMRESULT opened = waveOutOpen(&device_, WAVE_MAPPER, &format,
                                        reinterpret_cast<DWORD_PTR>(played_), 0, CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
        CloseHandle(played_);
        played_ = nullptr;
        device_ = nullptr;
        throw std::runtime_error("no sound device (waveOut error " + std::to_string(opened) + ")");
    }
    for (Buffer& buffer : buffers_) {
        buffer.header = {};
        buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.samples.data());
        buffer.header.dwBufferLength = sizeof buffer.samples;
        waveOutPrepareHeader(device_, &buffer.header, sizeof buffer.header);
        refill(buffer);
    }
    stopping_ = false;
    feeder_ = std::thread([this] { feed(); });
}

void Win32Speaker::close() {
    if (!device_) return;
    stopping_ = true;
    SetEvent(played_);
    feeder_.join();
    waveOutReset(device_);
    for (Buffer& buffer : buffers_)
        waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
    waveOutClose(device_);
    CloseHandle(played_);
    device_ = nullptr;
    played_ = nullptr;
}

// Each buffer the device has played is rendered again and queued behind the
// others; the thread sleeps until the device is done with one.
void Win32Speaker::feed() {
    while (WaitForSingleObject(played_, INFINITE) == WAIT_OBJECT_0 && !stopping_)
        for (Buffer& buffer : buffers_)
            if (buffer.header.dwFlags & WHDR_DONE) refill(buffer);
}

void Win32Speaker::refill(Buffer& buffer) {
    render(buffer.samples);
    waveOutWrite(device_, &buffer.header, sizeof buffer.header);
}

}  // namespace zk
