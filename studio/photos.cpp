#include "studio/photos.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "studio/palette.h"
#include "studio/staff_file.h"
#include "studio/system_errors.h"

namespace zk::studio {
namespace {

// A photo this large is a mistake (a scan, a panorama), not a face: it
// would only take the memory of a small computer.
constexpr long kLargestFile = 64L << 20;
constexpr long kMostPixels = 64'000'000;

// ---- Reading ----

bool isPng(std::span<const std::uint8_t> b) {
    return b.size() >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
}
bool isJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// Bytes read from a part of the file that may be cut short: nothing past it
// is read.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, bool bigEndian) : b_(bytes), big_(bigEndian) {}
    std::optional<unsigned> u16(std::size_t at) const {
        if (at + 2 > b_.size()) return std::nullopt;
        return big_ ? (b_[at] << 8) | b_[at + 1] : (b_[at + 1] << 8) | b_[at];
    }
    std::optional<unsigned long> u32(std::size_t at) const {
        const auto high = u16(at + (big_ ? 0 : 2)), low = u16(at + (big_ ? 2 : 0));
        if (!high || !low) return std::nullopt;
        return (static_cast<unsigned long>(*high) << 16) | *low;
    }

private:
    std::span<const std::uint8_t> b_;
    bool big_;
};

// The orientation tag of the first image of an Exif block (1 when absent).
int tiffOrientation(std::span<const std::uint8_t> tiff) {
    if (tiff.size() < 8 || tiff[0] != tiff[1] || (tiff[0] != 'I' && tiff[0] != 'M')) return 1;
    const Reader r(tiff, tiff[0] == 'M');
    const auto ifd = r.u32(4);
    const auto count = ifd ? r.u16(*ifd) : std::nullopt;
    if (!count) return 1;
    for (unsigned i = 0; i < *count; ++i) {
        const std::size_t entry = *ifd + 2 + 12 * i;
        const auto tag = r.u16(entry), type = r.u16(entry + 2), value = r.u16(entry + 8);
        if (!tag || !type || !value) return 1;
        if (*tag == 0x0112 && *type == 3) return *value >= 1 && *value <= 8 ? *value : 1;
    }
    return 1;
}

// How a camera stored the picture: 1 upright, 2..8 mirrored or turned.
int jpegOrientation(std::span<const std::uint8_t> b) {
    const Reader r(b, true);
    for (std::size_t at = 2; at + 4 <= b.size() && b[at] == 0xFF;) {
        const unsigned marker = b[at + 1];
        if (marker == 0xDA || marker == 0xD9) break;  // the picture itself begins
        const auto length = r.u16(at + 2);
        if (!length || *length < 2) break;
        const std::size_t body = at + 4, end = std::min(b.size(), at + 2 + *length);
        constexpr std::array<std::uint8_t, 6> kExif{'E', 'x', 'i', 'f', 0, 0};
        if (marker == 0xE1 && end >= body + kExif.size() &&
            std::equal(kExif.begin(), kExif.end(), b.begin() + static_cast<long>(body)))
            return tiffOrientation(b.subspan(body + kExif.size(), end - body - kExif.size()));
        at += 2 + *length;
    }
    return 1;
}

// The picture as it is meant to be seen.
RgbImage upright(const RgbImage& stored, int orientation) {
    if (orientation == 1) return stored;
    const int w = stored.width, h = stored.height;
    const bool turned = orientation >= 5;
    RgbImage out{turned ? h : w, turned ? w : h, {}};
    out.rgb.resize(stored.rgb.size());
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2:
                    sx = w - 1 - x;
                    break;
                case 3:
                    sx = w - 1 - x, sy = h - 1 - y;
                    break;
                case 4:
                    sy = h - 1 - y;
                    break;
                case 5:
                    sx = y, sy = x;
                    break;
                case 6:
                    sx = y, sy = h - 1 - x;
                    break;
                case 7:
                    sx = w - 1 - y, sy = h - 1 - x;
                    break;
                case 8:
                    sx = w - 1 - y, sy = x;
                    break;
            }
            std::copy_n(stored.rgb.begin() + 3L * (static_cast<long>(sy) * w + sx), 3,
                        out.rgb.begin() + 3L * (static_cast<long>(y) * out.width + x));
        }
    return out;
}

// ---- Scaling ----

// Each output sample of one axis as a weighted run of input samples: the
// box of input that it covers, edges counted by the part they cover.
struct Tap {
    int first;
    std::vector<float> weights;
};

std::vector<Tap> boxTaps(int start, int length, int outLength) {
    std::vector<Tap> taps;
    const double step = static_cast<double>(length) / outLength;
    for (int i = 0; i < outLength; ++i) {
        const double from = start + i * step, to = from + step;
        Tap tap{static_cast<int>(std::floor(from)), {}};
        for (int p = tap.first; p < to; ++p)
            tap.weights.push_back(static_cast<float>(
                (std::min<double>(p + 1, to) - std::max<double>(p, from)) / step));
        taps.push_back(std::move(tap));
    }
    return taps;
}

// sRGB 0..255 to linear light and back, so that averaging a light and a
// dark pixel gives the grey the eye sees.
float linear(float s) {
    s /= 255;
    return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
}
float gammaEncoded(float l) {
    l = std::clamp(l, 0.0f, 1.0f);
    return 255 * (l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f);
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};

std::vector<Rgb> scaled(const RgbImage& photo, const PhotoCrop& crop) {
    std::array<float, 256> toLinear{};
    for (int i = 0; i < 256; ++i)
        toLinear[static_cast<std::size_t>(i)] = linear(static_cast<float>(i));
    const std::vector<Tap> across = boxTaps(crop.x, crop.width, kFaceWidth);
    const std::vector<Tap> down = boxTaps(crop.y, crop.height, kFaceHeight);
    std::vector<Rgb> out;
    out.reserve(static_cast<std::size_t>(kFaceWidth * kFaceHeight));
    for (const Tap& row : down)
        for (const Tap& column : across) {
            Rgb sum;
            for (std::size_t j = 0; j < row.weights.size(); ++j)
                for (std::size_t i = 0; i < column.weights.size(); ++i) {
                    const float w = row.weights[j] * column.weights[i];
                    const std::size_t at =
                        3 * (static_cast<std::size_t>(row.first + static_cast<int>(j)) *
                                 static_cast<std::size_t>(photo.width) +
                             static_cast<std::size_t>(column.first + static_cast<int>(i)));
                    sum.r += w * toLinear[photo.rgb[at]];
                    sum.g += w * toLinear[photo.rgb[at + 1]];
                    sum.b += w * toLinear[photo.rgb[at + 2]];
                }
            out.push_back({gammaEncoded(sum.r), gammaEncoded(sum.g), gammaEncoded(sum.b)});
        }
    return out;
}

// ---- Colours ----

// The colours a photo is painted with: all but the interface's bright
// green, which no face or classroom has.
struct PaletteColour {
    int index;
    Rgb rgb;
};

std::vector<PaletteColour> photoColours() {
    std::vector<PaletteColour> colours;
    const auto widen = [](int v) { return static_cast<float>((v << 2) | (v >> 4)); };
    for (int i = 0; i < 16; ++i) {
        if (i == kBrightGreen) continue;
        const Component3& c = kPalette[static_cast<std::size_t>(i)];
        colours.push_back({i, {widen(c.red), widen(c.green), widen(c.blue)}});
    }
    return colours;
}

// How far apart two colours look: green counts most, and red more in
// reddish colours ("redmean"). Squared, on 0..255 components.
float distance(const Rgb& a, const Rgb& b) {
    const float meanRed = (a.r + b.r) / 2;
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return (2 + meanRed / 256) * dr * dr + 4 * dg * dg + (3 - meanRed / 256) * db * db;
}

// Each pixel's colour goes to the nearest palette colour and what it
// missed is passed on to the pixels still to come (Floyd and Steinberg's
// error diffusion, every other row right to left so that the error does
// not drift one way). Two things keep a small face from turning to grain:
// only part of the error is passed on, and a pixel takes only one of the
// few colours nearest its own, so that no red or blue speck lands in a
// cheek to make up for the colour around it. It reads well at 1x and 2x.
constexpr float kDiffused = 0.75f;
constexpr std::size_t kNearColours = 3;

std::vector<std::uint8_t> dithered(const std::vector<Rgb>& original) {
    const std::vector<PaletteColour> colours = photoColours();
    std::vector<Rgb> picture = original;
    std::vector<std::uint8_t> indices(picture.size());
    const auto at = [](int x, int y) { return static_cast<std::size_t>(y * kFaceWidth + x); };
    const auto spread = [&](int x, int y, const Rgb& error, float share) {
        if (x < 0 || x >= kFaceWidth || y >= kFaceHeight) return;
        Rgb& p = picture[at(x, y)];
        p.r += error.r * share, p.g += error.g * share, p.b += error.b * share;
    };
    std::vector<const PaletteColour*> near(colours.size());
    for (int y = 0; y < kFaceHeight; ++y) {
        const bool leftward = y % 2 == 1;
        const int ahead = leftward ? -1 : 1;
        for (int i = 0; i < kFaceWidth; ++i) {
            const int x = leftward ? kFaceWidth - 1 - i : i;
            const Rgb& own = original[at(x, y)];
            for (std::size_t k = 0; k < colours.size(); ++k) near[k] = &colours[k];
            std::partial_sort(near.begin(), near.begin() + kNearColours, near.end(),
                              [&](const PaletteColour* a, const PaletteColour* b) {
                                  return distance(own, a->rgb) < distance(own, b->rgb);
                              });
            Rgb& p = picture[at(x, y)];
            p = {std::clamp(p.r, 0.0f, 255.0f), std::clamp(p.g, 0.0f, 255.0f),
                 std::clamp(p.b, 0.0f, 255.0f)};
            const PaletteColour& chosen =
                **std::min_element(near.begin(), near.begin() + kNearColours,
                                   [&](const PaletteColour* a, const PaletteColour* b) {
                                       return distance(p, a->rgb) < distance(p, b->rgb);
                                   });
            indices[at(x, y)] = static_cast<std::uint8_t>(chosen.index);
            const Rgb error{kDiffused * (p.r - chosen.rgb.r), kDiffused * (p.g - chosen.rgb.g),
                            kDiffused * (p.b - chosen.rgb.b)};
            spread(x + ahead, y, error, 7.0f / 16);
            spread(x - ahead, y + 1, error, 3.0f / 16);
            spread(x, y + 1, error, 5.0f / 16);
            spread(x + ahead, y + 1, error, 1.0f / 16);
        }
    }
    return indices;
}

// ---- The staff file's photo ----

std::string quoted(const Photo& photo) {
    return "«" + photo.file + "»";
}

std::vector<std::uint8_t> fileBytes(const Photo& photo, const std::filesystem::path& file) {
    const auto refuse = [&](const std::string& why) {
        return StaffFileError(photo.line, "no puedo leer la foto " + quoted(photo) + ": " + why);
    };
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) throw refuse("es un directorio");
    const auto size = std::filesystem::file_size(file, error);
    if (error) throw refuse(spanishReason(error));
    if (size > static_cast<std::uintmax_t>(kLargestFile))
        throw refuse("ocupa más de 64 MB; guárdala más pequeña");
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in) throw refuse(spanishReason(errno != 0 ? errno : EIO));
    return bytes;
}

void refuseCrop(const Photo& photo, const RgbImage& image, const PhotoCrop& crop) {
    const std::string size = std::to_string(image.width) + "×" + std::to_string(image.height);
    if (crop.x + crop.width > image.width || crop.y + crop.height > image.height)
        throw StaffFileError(photo.cropLine, "el encuadre se sale de la foto " + quoted(photo) +
                                                 ", que mide " + size +
                                                 " píxeles: x + ancho llega como mucho a " +
                                                 std::to_string(image.width) + " y y + alto a " +
                                                 std::to_string(image.height));
    if (crop.width < kFaceWidth || crop.height < kFaceHeight)
        throw StaffFileError(
            photo.cropLine,
            "el encuadre mide " + std::to_string(crop.width) + "×" + std::to_string(crop.height) +
                " píxeles y un retrato necesita al menos " + std::to_string(kFaceWidth) + "×" +
                std::to_string(kFaceHeight) + ": toma más foto alrededor de la cara");
}

}  // namespace

PhotoCrop centredCrop(int width, int height) {
    // The widest crop of the portrait's proportions that the height allows,
    // or the tallest the width allows.
    int w = width, h = static_cast<int>(static_cast<long>(width) * kFaceHeight / kFaceWidth);
    if (h > height)
        h = height, w = static_cast<int>(static_cast<long>(height) * kFaceWidth / kFaceHeight);
    return {(width - w) / 2, (height - h) / 2, w, h};
}

std::vector<std::uint8_t> portraitFromPhoto(const RgbImage& photo, const PhotoCrop& crop) {
    return dithered(scaled(photo, crop));
}

RgbImage decodePhoto(std::span<const std::uint8_t> bytes) {
    if (!isPng(bytes) && !isJpeg(bytes)) throw std::runtime_error("no es una imagen JPEG ni PNG");
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) || width <= 0 ||
        height <= 0)
        throw std::runtime_error("la imagen está dañada o cortada");
    if (static_cast<long>(width) * height > kMostPixels)
        throw std::runtime_error("mide " + std::to_string(width) + "×" + std::to_string(height) +
                                 " píxeles, demasiado para una cara; redúcela");
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels) throw std::runtime_error("la imagen está dañada o cortada");
    // Transparent parts show the drawn portraits' background.
    const Component3& back = kPalette[kSky];
    const auto widen = [](int v) { return (v << 2) | (v >> 4); };
    const std::array<int, 3> background{widen(back.red), widen(back.green), widen(back.blue)};
    RgbImage image{width, height, {}};
    image.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t p = 0; p < image.rgb.size() / 3; ++p) {
        const int alpha = pixels.get()[4 * p + 3];
        for (std::size_t c = 0; c < 3; ++c)
            image.rgb[3 * p + c] = static_cast<std::uint8_t>(
                (pixels.get()[4 * p + c] * alpha + background[c] * (255 - alpha) + 127) / 255);
    }
    return isJpeg(bytes) ? upright(image, jpegOrientation(bytes)) : image;
}

void readPhoto(Photo& photo, const std::filesystem::path& staffDirectory) {
    const std::vector<std::uint8_t> bytes = fileBytes(photo, staffDirectory / photo.file);
    RgbImage image;
    try {
        image = decodePhoto(bytes);
    } catch (const std::runtime_error& error) {
        throw StaffFileError(photo.line,
                             "no puedo leer la foto " + quoted(photo) + ": " + error.what());
    }
    if (image.width < kFaceWidth || image.height < kFaceHeight)
        throw StaffFileError(
            photo.line, "la foto " + quoted(photo) + " mide " + std::to_string(image.width) + "×" +
                            std::to_string(image.height) +
                            " píxeles y un retrato necesita al menos " +
                            std::to_string(kFaceWidth) + "×" + std::to_string(kFaceHeight));
    const PhotoCrop crop = photo.crop.value_or(centredCrop(image.width, image.height));
    if (photo.crop) refuseCrop(photo, image, crop);
    photo.portrait = portraitFromPhoto(image, crop);
}

}  // namespace zk::studio
