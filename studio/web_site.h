// The game as a web site for a staff: the built web game (its program and
// its page, the same for every school) with the school's data directory in
// one package of our own, the page told the size of each file, the offline
// cache versioned by what the site holds, and the single file that plays
// from a disk with everything inside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "studio/data_directory.h"

namespace zk::studio {

// What a web build leaves for the site in its program folder (and the
// package installs): the program, the page, its service worker and manifest,
// the icons.
inline constexpr const char* kWebGameFiles[] = {
    "zurbalikondera.js",    "zurbalikondera.wasm", "index.html",   "sw.js",
    "manifest.webmanifest", "icon-32.png",         "icon-128.png", "icon-256.png"};

// The site's folder and the single file, as --web DIR writes them in DIR.
inline constexpr const char* kSiteFolder = "site";
inline constexpr const char* kSingleFile = "zurbalikondera.html";

// The built web game's files from `folder`; a missing or unreadable one
// throws std::runtime_error naming it.
std::vector<DataFile> readWebGame(const std::filesystem::path& folder);

// The data directory's files in the package the page unpacks into the
// program's file system (its format is described where it is written). The
// window's icon stays out: the page has no window.
std::vector<std::uint8_t> dataPackage(const std::vector<DataFile>& data);

struct WebSite {
    std::vector<DataFile> site;        // the site's folder
    std::vector<std::uint8_t> single;  // the single file
};

// The site of `game` with `data`. Throws std::runtime_error when the page
// or its service worker lacks a place the site is written into.
WebSite webSite(const std::vector<DataFile>& game, const std::vector<DataFile>& data);

// The site into dir/site (replaced as --out replaces a data directory) and
// the single file as dir/zurbalikondera.html; anything else in dir is left
// alone. A failure leaves both as they were.
void writeWebSite(const WebSite& site, const std::filesystem::path& dir);

}  // namespace zk::studio
