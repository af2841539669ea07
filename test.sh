#!/bin/sh
# Quick start: installs what is missing on Debian 12, the test tools included,
# builds, and runs every test.
set -eu
cd "$(dirname "$0")"
tools/setup-debian.sh test web-test
exec make test
