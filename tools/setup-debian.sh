#!/bin/sh
# Installs the Debian packages this machine lacks for what is asked:
#   tools/setup-debian.sh            building and playing
#   tools/setup-debian.sh web        that, and Emscripten for the web page
#   tools/setup-debian.sh test       that, and the native tests and benchmarks
#   tools/setup-debian.sh web-test   that, and the page's tests (Emscripten,
#                                    Chromium, npm)
#   tools/setup-debian.sh package    that, and the .deb and its checks
#   tools/setup-debian.sh deb-check  that, and the fresh Debian 12 root
#   tools/setup-debian.sh clang      that, and clang 14 with libFuzzer and its sanitizers
#   tools/setup-debian.sh windows    that, and the Windows cross build, Wine to
#                                    test it under a virtual display
# As root it runs apt-get itself, else through sudo (which may ask for the
# password); failing that it prints the line to paste and stops. With
# --check first it installs nothing: it names what is missing and fails.
set -eu
cd "$(dirname "$0")/.."

# Building and playing; the game's font is built from Terminus's code page 850
# font in xfonts-terminus-dos (see cmake/TerminusFont.cmake), and the studio
# reads a school's photos with stb_image.
play="cmake make g++ pkg-config libsdl2-dev zlib1g-dev xfonts-terminus-dos libstb-dev"
# The web page: Emscripten (which brings node).
web="emscripten"
# The tests and benchmarks: GoogleTest, Google Benchmark, a virtual display,
# the pointer driven from outside, the pictures folder as xdg-user-dir names
# it (F12), the validators of the desktop files,
# the man page formatter, a terminal driven from outside (tmux) for
# --terminal, and scikit-image's sample photos (a real face for the studio's
# photo portraits).
test="libgtest-dev libbenchmark-dev xvfb xauth xdotool xdg-user-dirs desktop-file-utils appstream groff-base
      tmux python3-skimage"
# The page's tests: Emscripten, Chromium and npm (web/package-lock.json pins
# the npm packages they drive Chromium with).
web_test="$web chromium"
# The .deb: debhelper, the package checker, and Emscripten for the web game
# the package ships.
package="dpkg-dev debhelper file lintian $web"
# The package on a fresh root: debootstrap, the screenshot's conversion, and
# (on this machine, outside the root) Chromium and the page tests' npm
# packages to play the school's site that the installed studio made there,
# from a photo among scikit-image's samples.
deb_check="debootstrap netpbm chromium python3-skimage"
# The second compiler, the fuzzers and clang's sanitizer runtimes.
clang="clang-14 libfuzzer-14-dev libclang-rt-14-dev"
# The Windows build: MinGW-w64's compiler and zlib, Python for its icon, NSIS
# for its installer; Wine, a virtual display and xdotool for its tests.
windows="g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nsis python3 wine wine64 xvfb xauth xdotool"

check_only=no
if [ "${1:-}" = --check ]; then
    check_only=yes
    shift
fi
packages="$play"
npm_packages=no
for wanted in "$@"; do
    case "$wanted" in
        web) packages="$packages $web" ;;
        test) packages="$packages $test" ;;
        web-test) packages="$packages $web_test"; npm_packages=yes ;;
        package) packages="$packages $package" ;;
        deb-check) packages="$packages $package $deb_check"; npm_packages=yes ;;
        clang) packages="$packages $clang" ;;
        windows) packages="$packages $windows" ;;
        *) echo "usage: $0 [--check] [web] [test] [web-test] [package] [deb-check] [clang] [windows]" >&2; exit 2 ;;
    esac
done

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# Any node and npm will do (a node from elsewhere may bring its own npm).
if [ "$npm_packages" = yes ]; then
    command -v node >/dev/null 2>&1 || missing="$missing nodejs"
    command -v npm >/dev/null 2>&1 || missing="$missing npm"
fi

# The browser tests' npm packages, as package-lock.json pins them, into web/.
install_npm_packages() {
    [ "$npm_packages" = yes ] || return 0
    [ web/node_modules/.package-lock.json -nt web/package-lock.json ] && return 0
    (cd web && npm ci --no-audit --no-fund)
}

install_debian_packages() {
    [ -z "$missing" ] && return 0
    install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$missing"
    if [ "$(id -u)" = 0 ]; then
        sh -c "$install"
        return
    fi
    if command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
        echo "Installing with sudo:$missing"
        sudo sh -c "$install" && return 0
    fi
    echo "Some packages are missing. Paste this line (it asks for root's password), then try again:"
    echo "  su -c '$install'"
    exit 1
}

if [ "$check_only" = yes ]; then
    npm_missing=no
    [ "$npm_packages" = no ] || [ web/node_modules/.package-lock.json -nt web/package-lock.json ] ||
        npm_missing=yes
    [ -z "$missing" ] && [ "$npm_missing" = no ] && exit 0
    [ -z "$missing" ] || echo "Missing Debian packages:$missing" >&2
    [ "$npm_missing" = no ] || echo "Missing: the page tests' npm packages in web/node_modules" >&2
    echo "Install them with: tools/setup-debian.sh $*" >&2
    exit 1
fi
install_debian_packages
install_npm_packages
