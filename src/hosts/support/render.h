// Turns a frame of colour indices into the picture the player sees: the
// palette applied (6-bit components widened to 8) and the pointer drawn as
// a layer on top, so the game's pixels under it are never touched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/support/host_side.h"
#include "machine/host.h"

namespace zk {

// An output of the run (the trace, the recording, the WAV, a screenshot)
// that could not be written: what() is "cannot write NAME: REASON", the
// reason from errno (the failed call's), and the program ends on it with
// status 1.
struct OutputError : std::runtime_error {
    OutputError(const std::string& name, int errorNumber);
};

// The file made (or emptied) for writing; throws OutputError naming it when
// it cannot be.
std::ofstream openOutput(const std::filesystem::path& file,
                         std::ios::openmode mode = std::ios::out);

// Closes the file; throws OutputError naming it when the close failed.
void closeChecked(std::ofstream& file, const std::string& name);

// An output written a piece at a time, each piece flushed and checked, so a
// killed run leaves every piece written. The first failure throws
// OutputError; after it nothing more is written, so the failure is told
// once.
class CheckedOutput {
public:
    CheckedOutput(std::ostream& out, std::string name) : out_(out), name_(std::move(name)) {}
    void write(std::string_view bytes);
    // Writes the bytes over those at `offset` from the start, then carries
    // on at the end.
    void overwrite(std::streamoff offset, std::string_view bytes);
    // A write the file cannot take (errno's number says why), failed as any.
    [[noreturn]] void fail(int errorNumber);
    bool failed() const { return failed_; }
    const std::string& name() const { return name_; }

private:
    template <typename Writes>
    void checked(Writes&& writes);

    std::ostream& out_;
    std::string name_;
    bool failed_ = false;
};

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

// The frame as a PNG file of 640x480 pixels; throws OutputError when the
// file cannot be written.
void writeFramePng(const Frame& frame, const std::filesystem::path& file);

// An RGB picture as a PNG file (the studio's contact sheet uses it too);
// with PngAlpha::Kept each pixel's alpha byte is written as well (icons).
// Throws OutputError when the file cannot be written.
enum class PngAlpha { Dropped, Kept };
void writePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint32_t> argb, PngAlpha alpha = PngAlpha::Dropped);

}  // namespace zk
