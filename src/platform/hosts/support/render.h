// Turns a frame of colour indices into the picture the player sees: the
// palette applied (6-bit components widened to 8) and the pointer drawn as
// a layer on top, so the game's pixels under it are never touched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/host.h"
#include "platform/hosts/host_side.h"

namespace zk {

// The latest frame a host was given, copied, since the machine only lends
// its buffer for the call. A frame without pixels or palette keeps the last.
class KeptFrame {
public:
    KeptFrame() { frame_.palette = &palette_; }
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    void keep(const Frame& frame);
    const Frame& frame() const { return frame_; }

private:
    std::vector<std::uint8_t> pixels_ =
        std::vector<std::uint8_t>(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    Palette palette_{};
    Frame frame_{};
};

// 0xAARRGGBB per pixel, kScreenWidth * kScreenHeight of them.
void renderFrame(const Frame& frame, std::span<std::uint32_t> out);

// The frame as a PNG file of 640x480 pixels; throws std::runtime_error when
// the file cannot be written.
void writeFramePng(const Frame& frame, const std::filesystem::path& file);

// An RGB picture as a PNG file (the studio's contact sheet uses it too);
// with PngAlpha::Kept each pixel's alpha byte is written as well (icons).
enum class PngAlpha { Dropped, Kept };
void writePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint32_t> argb, PngAlpha alpha = PngAlpha::Dropped);

}  // namespace zk
