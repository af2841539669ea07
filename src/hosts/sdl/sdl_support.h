// What the SDL host's parts share: SDL's failures as exceptions, and SDL's
// objects owned.
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>

#include "hosts/support/host_side.h"

namespace zk {

[[noreturn]] inline void failWithSdlError() {
    throw std::runtime_error(SDL_GetError());
}

// One SDL subsystem, started for the lifetime of the object (SDL counts).
class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags) : flags_(flags) {
        if (SDL_InitSubSystem(flags) != 0) failWithSdlError();
    }
    ~SdlSubsystem() { SDL_QuitSubSystem(flags_); }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

private:
    Uint32 flags_;
};

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

template <typename T>
std::unique_ptr<T, SdlDeleter> checked(T* made) {
    if (!made) failWithSdlError();
    return std::unique_ptr<T, SdlDeleter>(made);
}

}  // namespace zk
