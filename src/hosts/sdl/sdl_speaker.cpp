#include "hosts/sdl/sdl_speaker.h"

#include <cstdlib>
#include <string>

namespace zk {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kAudioBufferSamples = 512;  // about 12 ms
// The next tone of a tune is queued when the previous one has ended on the
// host's clock, or up to kToneSlackMs later when the game draws between the
// notes (a song's syllables). Some sound servers ask for two buffers at
// once; two buffers and the slack later the tone is still in time.
// What the sound server keeps queued ahead of the card, so that a moment in
// which the audio thread does not run (a loaded machine) is no gap in the
// sound; a sample is rendered that much before it is heard.
constexpr int kServerQueueMs = 40;
constexpr double kAudioLeadMs =
    kServerQueueMs + 2 * 1000.0 * kAudioBufferSamples / kSampleRate + kToneSlackMs;

}  // namespace

SdlSpeaker::SdlSpeaker(std::chrono::steady_clock::time_point hostStart)
    : DeviceSpeaker(hostStart, kSampleRate, kAudioLeadMs) {
    open();
}

void SdlSpeaker::open() {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kAudioBufferSamples;
    // Read by the PulseAudio client library (and PipeWire's) when the
    // stream is made; the lead counts on it.
    setenv("PULSE_LATENCY_MSEC", std::to_string(kServerQueueMs).c_str(), 1);
    wanted.callback = &SdlSpeaker::fill;
    wanted.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) failWithSdlError();
    SDL_PauseAudioDevice(device_, 0);
}

void SdlSpeaker::close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SdlSpeaker::fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlSpeaker*>(self)->render(
        {reinterpret_cast<std::int16_t*>(stream),
         static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

}  // namespace zk
