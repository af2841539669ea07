#!/bin/sh
# Installs the Debian packages the build, the game and the tests need that
# this machine lacks: with apt-get as root, else through sudo, else it says
# the one line to run and stops. Arguments are further packages to install.
set -eu
packages="cmake make g++ pkg-config libsdl2-dev libgtest-dev libbenchmark-dev zlib1g-dev
          console-setup-linux xvfb xauth xdotool"
# A make target that needs more (clang for test-clang and fuzz) names it.
packages="$packages $*"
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
    echo "Some packages are missing. Run this as root, then try again:"
    echo "  $line"
    exit 1
fi
