#!/bin/sh
# Installs the Debian packages the build, the game and the tests need that
# this machine lacks: with apt-get as root, else through sudo, else it says
# the one line to run and stops.
#   --web    also Emscripten, for the web page (`make web`)
#   --tests  also Emscripten, Chromium and the browser tests' npm packages
set -eu
cd "$(dirname "$0")/.."
packages="cmake make g++ pkg-config libsdl2-dev libgtest-dev libbenchmark-dev zlib1g-dev
          console-setup-linux xvfb xauth xdotool"
case "${1:-}" in
    --web) packages="$packages emscripten" ;;
    --tests) packages="$packages emscripten chromium" ;;
esac
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# Any node and npm will do (a node from elsewhere may bring its own npm).
if [ "${1:-}" = --tests ]; then
    command -v node >/dev/null 2>&1 || missing="$missing nodejs"
    command -v npm >/dev/null 2>&1 || missing="$missing npm"
fi

# The browser tests' packages, as package-lock.json pins them, into web/.
install_npm_packages() {
    [ "${1:-}" = --tests ] || return 0
    [ web/node_modules/.package-lock.json -nt web/package-lock.json ] && return 0
    (cd web && npm ci --no-audit --no-fund)
}

if [ -z "$missing" ]; then
    install_npm_packages "$@"
    exit 0
fi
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
install_npm_packages "$@"
