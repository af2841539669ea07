#!/bin/sh
# Installs the Debian packages this machine lacks for what is asked:
#   tools/setup-debian.sh            building and playing
#   tools/setup-debian.sh test       that, and the tests and benchmarks
#   tools/setup-debian.sh package    that, and the .deb and its checks
#   tools/setup-debian.sh deb-check  that, and the fresh Debian 12 root
#   tools/setup-debian.sh clang      that, and clang 14 with libFuzzer and its sanitizers
# As root it runs apt-get itself, else through sudo (which may ask for the
# password); failing that it prints the line to paste and stops.
set -eu

# Building and playing. The font needs no package: the build takes it out of
# the downloaded console-setup-linux package (see cmake/TerminusFont.cmake).
play="cmake make g++ pkg-config libsdl2-dev zlib1g-dev"
# The tests and benchmarks: GoogleTest, Google Benchmark, a virtual display,
# the pointer driven from outside, the validators of the desktop files and
# the man page formatter.
test="libgtest-dev libbenchmark-dev xvfb xauth xdotool desktop-file-utils appstream groff-base"
# The .deb: CPack's dependency computation and the package checker.
package="dpkg-dev file lintian"
# The package on a fresh root: debootstrap, and the screenshot's conversion.
deb_check="debootstrap netpbm"
# The second compiler, the fuzzers and clang's sanitizer runtimes.
clang="clang-14 libfuzzer-14-dev libclang-rt-14-dev"

packages="$play"
for wanted in "$@"; do
    case "$wanted" in
        test) packages="$packages $test" ;;
        package) packages="$packages $package" ;;
        deb-check) packages="$packages $package $deb_check" ;;
        clang) packages="$packages $clang" ;;
        *) echo "usage: $0 [test] [package] [deb-check] [clang]" >&2; exit 2 ;;
    esac
done

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$missing"
if [ "$(id -u)" = 0 ]; then
    exec sh -c "$install"
fi
if command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
    echo "Installing with sudo:$missing"
    sudo sh -c "$install" && exit 0
fi
echo "Some packages are missing. Paste this line (it asks for root's password), then try again:"
echo "  su -c '$install'"
exit 1
