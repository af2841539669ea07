/*
 * Renders frames to 32-bit pixels, packs them as PNG, and writes outputs with every failure turned
 * into OutputError. A screenshot passes through renderFrame, then writePng, which builds the whole
 * file in memory before it opens the output, writes through CheckedOutput and closes with
 * closeChecked. The output helpers share one habit: errno is cleared before the stream call, so
 * the number reported belongs to that call and not to an earlier one.
 */
#include "hosts/support/render.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "hosts/support/png_deflate.h"

namespace zk {

namespace {

// Our pointer: an arrow with a dark outline, hot spot at its tip.
constexpr std::array<std::string_view, 18> kArrow{
    "X",        "XX",       "X.X",       "X..X",       "X...X",       "X....X",
    "X.....X",  "X......X", "X.......X", "X........X", "X.....XXXXX", "X..X..X",
    "X.X X..X", "XX  X..X", "X    X..X", "     X..X",  "      X..X",  "       XX"};

// The top two bits are repeated at the bottom so that the full range is reached: 63 gives 252 | 3
// = 255, and 32 gives 128 | 2 = 130.
std::uint32_t widen(const Rgb6& c) {
    auto w = [](std::uint8_t v) { return static_cast<std::uint32_t>((v << 2) | (v >> 4)); };
    return 0xFF000000u | (w(c.red) << 16) | (w(c.green) << 8) | w(c.blue);
}

void drawPointer(int hotX, int hotY, std::span<std::uint32_t> out) {
    for (std::size_t row = 0; row < kArrow.size(); ++row)
        for (std::size_t col = 0; col < kArrow[row].size(); ++col) {
            const char c = kArrow[row][col];
            const int x = hotX + static_cast<int>(col), y = hotY + static_cast<int>(row);
            // A space in the arrow is transparent. Near the right or bottom edge the arrow is cut
            // off; without the test on x its pixels would wrap onto the next row.
            if (c == ' ' || x >= kScreenWidth || y >= kScreenHeight) continue;
            out[static_cast<std::size_t>(y * kScreenWidth + x)] =
                c == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
        }
}

void appendChunk(std::vector<std::uint8_t>& png, const char* type,
                 const std::vector<std::uint8_t>& data) {
    auto be32 = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    be32(static_cast<std::uint32_t>(data.size()));
    // The length counts the data alone, while the CRC covers the type and the data, so the start
    // is marked after the length is written.
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    be32(crc32Of(std::span(png).subspan(start)));
}

}  // namespace

OutputError::OutputError(const std::string& name, int errorNumber)
    : std::runtime_error("cannot write " + name + ": " +
                         (errorNumber ? std::generic_category().message(errorNumber)
                                      : std::string("the write failed"))) {}

std::ofstream openOutput(const std::filesystem::path& file, std::ios::openmode mode) {
    errno = 0;
    std::ofstream out(file, mode | std::ios::out);
    if (!out) throw OutputError(file.string(), errno);
    return out;
}

void closeChecked(std::ofstream& file, const std::string& name) {
    errno = 0;
    // Closing can flush bytes still buffered, so a full disk may show up here first.
    file.close();
    if (!file) throw OutputError(name, errno);
}

template <typename Writes>
void CheckedOutput::checked(Writes&& writes) {
    if (failed_) return;
    errno = 0;
    writes();
    // Flushing inside the check makes a write the system refuses fail now, with its own errno, and
    // not at some later piece.
    out_.flush();
    if (!out_) fail(errno);
}

void CheckedOutput::fail(int errorNumber) {
    // Set before the throw, so that later writes, for example during unwinding, return quietly.
    failed_ = true;
    throw OutputError(name_, errorNumber);
}

void CheckedOutput::write(std::string_view bytes) {
    checked([&] { out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); });
}

void CheckedOutput::overwrite(std::streamoff offset, std::string_view bytes) {
    checked([&] {
        out_.seekp(offset);
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Back to the end, or the next write would land on top of what follows the replaced bytes.
        out_.seekp(0, std::ios::end);
    });
}

void KeptFrame::keep(const Frame& frame) {
    frame_ = frame;
    // The assignment above copied the caller's pointer, which is lent for the call, so it is aimed
    // at our own copy again. A frame without a palette leaves the last colours in place.
    frame_.palette = &palette_;
    if (frame.palette) palette_ = *frame.palette;
    if (frame.pixels) {
        std::copy_n(frame.pixels, pixels_.size(), pixels_.begin());
        frame_.pixels = pixels_.data();
    }
}

void renderFrame(const Frame& frame, std::span<std::uint32_t> out) {
    if (frame.textMode || !frame.pixels) {
        std::fill(out.begin(), out.end(), 0xFF000000u);
        return;
    }
    // The sixteen colours are widened once per frame and then looked up per pixel; the mask by 15
    // below keeps each index inside this table.
    std::array<std::uint32_t, 16> colours;
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = widen((*frame.palette)[i]);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = colours[frame.pixels[i] & 15];
    if (frame.pointerVisible) drawPointer(frame.pointerX, frame.pointerY, out);
}

void writePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint32_t> argb, PngAlpha alpha) {
    const bool kept = alpha == PngAlpha::Kept;
    // Each row is one filter byte and its pixels: 640x480 without alpha takes 480 * (1 + 3 * 640)
    // = 922080 bytes.
    const std::size_t channels = kept ? 4 : 3;
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) *
                (1 + channels * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = argb[static_cast<std::size_t>(y * width + x)];
            raw.insert(raw.end(),
                       {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                        static_cast<std::uint8_t>(p)});
            if (kept) raw.push_back(static_cast<std::uint8_t>(p >> 24));
        }
    }
    const std::vector<std::uint8_t> packed = zlibStream(raw);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    for (std::uint32_t v : {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<std::uint8_t>(v >> shift));
    // 8-bit RGB, or RGB and alpha.
    header.insert(header.end(), {8, static_cast<std::uint8_t>(kept ? 6 : 2), 0, 0, 0});
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});

    // Opening empties an existing file, so it waits until the picture is packed.
    std::ofstream out = openOutput(file, std::ios::binary);
    CheckedOutput(out, file.string())
        .write({reinterpret_cast<const char*>(png.data()), png.size()});
    closeChecked(out, file.string());
}

void writeFramePng(const Frame& frame, const std::filesystem::path& file) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    renderFrame(frame, argb);
    writePng(file, kScreenWidth, kScreenHeight, argb);
}

}  // namespace zk
