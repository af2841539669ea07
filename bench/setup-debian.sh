#!/bin/sh
# Installs what the benchmarks need beyond the game's own set-up: qplay
# (hxtools) as the reference synthesiser, a sound server and its tools for
# recording the song, Xvfb for a real window, the X11 headers the
# comparison reads the screen with. As tools/setup-debian.sh does it.
set -eu
packages="hxtools pulseaudio pulseaudio-utils xvfb xauth libx11-dev"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$missing"
if [ "$(id -u)" = 0 ]; then
    sh -c "$line"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo sh -c "$line"
else
    echo "Some packages are missing for the benchmarks. Run this as root, then try again:"
    echo "  $line"
    exit 1
fi
