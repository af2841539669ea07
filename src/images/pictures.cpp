#include "images/pictures.h"

#include <cmath>
#include <string>

#include "ui/pointer.h"

namespace zk {

namespace {

constexpr int kHeaderRecordBytes = 4;
constexpr long kWidthRecord = 1;
constexpr long kHeightRecord = 2;
constexpr long kFirstPaletteRecord = 4;

std::array<std::int32_t, 16> paletteOf(const RecordFile& header) {
    std::array<std::int32_t, 16> palette{};
    for (std::size_t k = 0; k < palette.size(); ++k)
        palette[k] = header.readFixedRecord(kFirstPaletteRecord + static_cast<long>(k));
    return palette;
}

// A size no strip can be cut from is refused before the screen is touched.
void requireDrawableSize(std::int32_t width, std::int32_t height, const std::string& header) {
    if (width <= 0 || height < 1 || pieceHeight(width) < 2)
        throw BasicError(kIllegalFunctionCall, header);
}

// A real becomes a whole number as the PC's BASIC rounds it: halves to even.
int rounded(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

// The largest n for which a strip of n lines, 4 + 4 * rowBytes * n bytes,
// fits the picture buffer.
int pieceHeight(int width) {
    if (width <= 0) return 0;
    const std::size_t planeRowBytes = ImageBlock::rowBytes(width);
    return static_cast<int>((kPictureBufferBytes - 4) / (4 * planeRowBytes));
}

int pieceCount(int width, int height) {
    const int step = pieceHeight(width) - 1;
    return step > 0 ? height / step + 1 : 0;
}

std::array<std::int32_t, 16> readPalette(Game& g, std::string_view headerPath) {
    return paletteOf(g.m.openRecordFile(headerPath, kHeaderRecordBytes));
}

void showFullScreenPicture(Game& g, std::string_view name) {
    const std::string base = g.s.dataDir + "\\imagenes\\" + std::string(name);
    const std::string headerName = base + "co.ggp";
    const RecordFile header = g.m.openRecordFile(headerName, kHeaderRecordBytes);
    const std::int32_t width = header.readFixedRecord(kWidthRecord);
    const std::int32_t height = header.readFixedRecord(kHeightRecord);
    requireDrawableSize(width, height, headerName);
    namingFile(headerName, [&] { g.m.setPalette(paletteOf(header)); });

    int step = pieceHeight(width) - 1;
    const int pieces = pieceCount(width, height);
    g.m.clearScreen();
    int y = 0;
    for (int j = 1; j <= pieces; ++j) {
        // A piece longer than the picture buffer is refused, not loaded.
        const ImageBlock strip =
            g.m.loadBlockFile(base + std::to_string(j) + ".GGP", kPictureBufferBytes);
        // Xor on the cleared screen shows the strip as stored.
        g.m.putBlock(0, y, strip, PutAction::Xor);
        y += step + 1;
        // The shorter step only moves the piece after the next one.
        if (y + step > height) step = height - y - 1;
    }
}

void showPicturePiece(Game& g, double x, double y, int, int, std::string_view path) {
    const ImageBlock picture = g.m.loadBlockFile(std::string(path) + "1.GGP", kPictureBufferBytes);
    const PointerHidden hidden(g);
    g.m.putBlock(rounded(x), rounded(y), picture, PutAction::Replace);
}

}  // namespace zk
