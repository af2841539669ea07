#include "studio/web_site.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "app/data_lookup.h"
#include "studio/system_errors.h"

namespace zk::studio {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The program's files, which the page downloads under one bar.
constexpr const char* kProgramFiles[] = {"zurbalikondera.js", "zurbalikondera.wasm"};
constexpr const char* kDataPackageFile = "zurbalikondera.data";
constexpr const char* kIconFiles[] = {"icon-32.png", "icon-128.png", "icon-256.png"};

std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}
Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

const Bytes& fileNamed(const std::vector<DataFile>& files, std::string_view name) {
    const auto file =
        std::find_if(files.begin(), files.end(), [&](const DataFile& f) { return f.name == name; });
    if (file == files.end())
        throw std::runtime_error("al juego web le falta «" + std::string(name) + "»");
    return file->bytes;
}

Bytes readWholeFile(const fs::path& file) {
    const auto cannotRead = [&](const std::string& reason) {
        return std::runtime_error("no puedo leer el juego web: " + file.string() + ": " + reason +
                                  ". Lo instala el paquete zurbalikondera; si no, da con "
                                  "--web-game la carpeta program de una compilación para la web");
    };
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) throw cannotRead(spanishReason(error));
    Bytes bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) throw cannotRead("error de lectura o escritura en el disco");
    return bytes;
}

// ---- The data package ----

// A picture file: the BASIC header (7 bytes), the block's width and height
// words, then line by line four plane rows of a bit a pixel. Packed, each
// line holds its pixels side by side instead, four bits each (the leftmost
// in the high half of a byte): the same number of bytes, which gzip takes to
// about half. The page unpacks them before the game reads a byte.
constexpr std::size_t kBasicHeader = 7;
constexpr std::size_t kPictureStart = kBasicHeader + 4;

struct PictureLines {
    std::size_t rowBytes = 0, height = 0;
};

bool isPictureName(std::string_view name) {
    constexpr std::string_view kExtension = ".ggp";
    return name.size() >= kExtension.size() &&
           std::equal(
               kExtension.begin(), kExtension.end(), name.end() - kExtension.size(),
               [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::optional<PictureLines> pictureLines(const DataFile& file) {
    const Bytes& bytes = file.bytes;
    if (!isPictureName(file.name) || bytes.size() < kPictureStart || bytes[0] != 0xFD)
        return std::nullopt;
    const auto word = [&](std::size_t at) {
        return static_cast<std::size_t>(bytes[at] | (bytes[at + 1] << 8));
    };
    const PictureLines lines{(word(kBasicHeader) + 7) >> 3, word(kBasicHeader + 2)};
    if (kPictureStart + 4 * lines.rowBytes * lines.height > bytes.size()) return std::nullopt;
    return lines;
}

Bytes packedPicture(Bytes bytes, PictureLines lines) {
    Bytes line(4 * lines.rowBytes);
    for (std::size_t y = 0, at = kPictureStart; y < lines.height; ++y, at += line.size()) {
        std::fill(line.begin(), line.end(), 0);
        for (std::size_t x = 0; x < 8 * lines.rowBytes; ++x) {
            int colour = 0;
            for (std::size_t plane = 0; plane < 4; ++plane)
                colour |= ((bytes[at + plane * lines.rowBytes + (x >> 3)] >> (7 - (x & 7))) & 1)
                          << plane;
            line[x >> 1] |= static_cast<std::uint8_t>(x & 1 ? colour : colour << 4);
        }
        std::copy(line.begin(), line.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return bytes;
}

// ---- The site ----

// A version that changes with any byte of the site (64-bit FNV-1a over each
// file's length and bytes): the service worker keeps each version apart.
std::string siteVersion(const std::vector<const Bytes*>& files) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    const auto mix = [&](std::uint8_t byte) { hash = (hash ^ byte) * 0x100000001b3u; };
    for (const Bytes* file : files) {
        for (int shift = 0; shift < 64; shift += 8)
            mix(static_cast<std::uint8_t>(file->size() >> shift));
        for (const std::uint8_t byte : *file) mix(byte);
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string version;
    for (int shift = 60; shift >= 0; shift -= 4) version += kDigits[(hash >> shift) & 15];
    return version;
}

std::string base64(const Bytes& bytes) {
    constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t group =
            bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        for (std::size_t digit = 0; digit < 4; ++digit)
            text += digit <= left ? kDigits[(group >> (18 - 6 * digit)) & 63] : '=';
    }
    return text;
}

// Each place must be found, so that a change of the page cannot leave one
// unfilled.
std::string replacedOnce(std::string text, std::string_view marker, std::string_view by,
                         std::string_view file) {
    const std::size_t at = text.find(marker);
    if (at == std::string::npos)
        throw std::runtime_error("el juego web no sirve: su " + std::string(file) + " no tiene «" +
                                 std::string(marker) + "»");
    return text.replace(at, marker.size(), by);
}

std::string replacedEverywhere(std::string text, std::string_view what, std::string_view by) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

// Every <!--site-only-->...<!--/site-only--> of the page taken out.
std::string withoutSiteOnly(std::string page) {
    constexpr std::string_view kOpen = "<!--site-only-->", kClose = "<!--/site-only-->";
    for (std::size_t at = page.find(kOpen); at != std::string::npos; at = page.find(kOpen, at)) {
        const std::size_t close = page.find(kClose, at);
        if (close == std::string::npos) break;
        page.erase(at, close + kClose.size() - at);
    }
    return page;
}

constexpr std::string_view kFilesMarker =
    R"(<script type="application/json" id="site-files">{}</script>)";

// The page's list of the files it loads: their sizes, and in the single
// file their bytes.
std::string filesScript(const std::string& version,
                        const std::vector<std::pair<std::string, const Bytes*>>& files,
                        bool embedded) {
    std::string list;
    for (const auto& [name, bytes] : files) {
        list +=
            (list.empty() ? "\"" : ",\"") + name + "\":{\"size\":" + std::to_string(bytes->size());
        if (embedded) list += ",\"embedded\":\"" + base64(*bytes) + "\"";
        list += "}";
    }
    return R"(<script type="application/json" id="site-files">{"version":")" + version +
           R"(","files":{)" + list + "}}</script>";
}

// The service worker with its version and the files it keeps.
std::string serviceWorker(const std::string& worker, const std::string& version) {
    std::string kept = R"(["./")";
    for (const char* name : kProgramFiles)
        kept += ",\"" + std::string(name) + "?v=" + version + "\"";
    kept += ",\"" + std::string(kDataPackageFile) + "?v=" + version + "\"";
    for (const char* name : kIconFiles) kept += ",\"" + std::string(name) + "\"";
    kept += R"(,"manifest.webmanifest"])";
    return replacedOnce(replacedOnce(worker, "const VERSION = 'unbuilt';",
                                     "const VERSION = '" + version + "';", "sw.js"),
                        "const FILES = [];", "const FILES = " + kept + ";", "sw.js");
}

}  // namespace

std::vector<DataFile> readWebGame(const fs::path& folder) {
    std::vector<DataFile> game;
    for (const char* name : kWebGameFiles) game.push_back({name, readWholeFile(folder / name)});
    return game;
}

// The data package, zurbalikondera.data: a header of text lines, then the
// files' bytes one after another in the header's order, and nothing after.
//   zurbalikondera-datos 1        what it is, and the format's version
//   F 1234 GENTE.DAT              a file as it is: its length, its name
//   P 4567 IMAGENES/pro1_1.GGP    a picture with its pixels packed
//   (an empty line)               the header's end
// A name is the file's in the data directory, a folder before it with '/';
// it has no blank, and no part of it is empty, "." or "..". The page checks
// every line and that the lengths end exactly where the package does.
std::vector<std::uint8_t> dataPackage(const std::vector<DataFile>& data) {
    std::string header = "zurbalikondera-datos 1\n";
    Bytes contents;
    for (const DataFile& file : data) {
        if (file.name == kWindowIconFile) continue;
        const std::optional<PictureLines> lines = pictureLines(file);
        const Bytes bytes = lines ? packedPicture(file.bytes, *lines) : file.bytes;
        header += std::string(lines ? "P " : "F ") + std::to_string(bytes.size()) + " " +
                  file.name + "\n";
        contents.insert(contents.end(), bytes.begin(), bytes.end());
    }
    Bytes package = bytesOf(header + "\n");
    package.insert(package.end(), contents.begin(), contents.end());
    return package;
}

WebSite webSite(const std::vector<DataFile>& game, const std::vector<DataFile>& data) {
    const Bytes package = dataPackage(data);
    std::vector<std::pair<std::string, const Bytes*>> loaded;
    for (const char* name : kProgramFiles) loaded.emplace_back(name, &fileNamed(game, name));
    loaded.emplace_back(kDataPackageFile, &package);

    std::vector<const Bytes*> everything{&package};
    for (const DataFile& file : game) everything.push_back(&file.bytes);
    const std::string version = siteVersion(everything);

    const std::string page = textOf(fileNamed(game, "index.html"));
    WebSite site;
    site.site.push_back(
        {"index.html", bytesOf(replacedOnce(page, kFilesMarker, filesScript(version, loaded, false),
                                            "index.html"))});
    site.site.push_back(
        {"sw.js", bytesOf(serviceWorker(textOf(fileNamed(game, "sw.js")), version))});
    site.site.push_back({"manifest.webmanifest", fileNamed(game, "manifest.webmanifest")});
    for (const char* icon : kIconFiles) site.site.push_back({icon, fileNamed(game, icon)});
    for (const auto& [name, bytes] : loaded) site.site.push_back({name, *bytes});

    // The single file: the program and the data inside, the icons as data,
    // without the manifest (a page on a disk installs nothing).
    std::string single = withoutSiteOnly(
        replacedOnce(page, kFilesMarker, filesScript(version, loaded, true), "index.html"));
    for (const char* icon : kIconFiles)
        single =
            replacedEverywhere(single, "\"" + std::string(icon) + "\"",
                               "\"data:image/png;base64," + base64(fileNamed(game, icon)) + "\"");
    site.single = bytesOf(single);
    return site;
}

void writeWebSite(const WebSite& site, const fs::path& where) {
    fs::path dir = fs::absolute(where).lexically_normal();
    if (!dir.has_filename()) dir = dir.parent_path();
    if (fs::exists(dir) && !fs::is_directory(dir))
        throw std::runtime_error(dir.string() + " existe y no es un directorio");
    const fs::path single = dir / kSingleFile;
    const fs::file_status status = fs::symlink_status(single);
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw std::runtime_error("no sustituyo " + single.string() +
                                 ": no es un fichero que haya escrito el estudio");
    fs::create_directories(dir);
    // The single file goes in beside its place, and into it once the site is in.
    const fs::path fresh = dir / ("." + std::string(kSingleFile) + ".new");
    writeWholeFile(fresh, site.single);
    try {
        writeDataDirectory(site.site, dir / kSiteFolder);
        fs::rename(fresh, single);
    } catch (...) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        throw;
    }
}

}  // namespace zk::studio
