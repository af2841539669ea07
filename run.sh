#!/bin/sh
# Quick start: installs what building and playing need on Debian 12, builds
# the game (no tests), and starts it.
set -eu
cd "$(dirname "$0")"
tools/setup-debian.sh
exec make run
