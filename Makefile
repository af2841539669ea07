# `make run` plays the game, `make check` runs the native tests, `make test`
# every test, `make web` builds the web page, `make deb` the Debian package,
# `make windows` the Windows build.
# Each builds first, and names the Debian packages it is missing (installed
# with tools/setup-debian.sh, as ./run.sh and ./test.sh do); `make run`
# builds the game alone.
BUILD ?= build
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)

.PHONY: run check test bench build build-game web web-serve web-test deb deb-check pictures clean
NEEDS = @tools/setup-debian.sh --check

run: build-game
	$(BUILD)/zurbalikondera

# The native tests, under a virtual display.
check: build
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j$(JOBS)

# The native tests, then the page's in headless Chromium and the node
# build's traces against the native program's.
test: check
	$(web-site)
	$(MAKE) web-test

# The game against its references and the host's micro-benchmarks
# (bench/run), then the web page's sizes, first frame and idle processor time.
bench: build
	@bench/setup-debian.sh
	bench/run $(BUILD)
	$(web-site)
	ZK_BUILD=$(abspath $(BUILD)) ZK_WEB_BUILD=$(abspath $(WEB_BUILD)) node bench/web_page.js

# The contact sheet of every picture and the README's screenshot.
pictures: build-game
	cmake --build $(BUILD) --target zk_pictures

# The game with its tests and benchmarks.
build:
	$(NEEDS) test
	cmake --preset tests -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS)

# The game alone: what a player needs.
build-game:
	$(NEEDS)
	cmake --preset game -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS)

# --- The web page -------------------------------------------------------------
# The game as a static web site in $(WEB_BUILD)/site and the single file
# $(WEB_BUILD)/zurbalikondera.html: the program built with Emscripten from the
# native build in $(BUILD), whose font and icons it takes and whose studio
# writes the site with the game's staff, as it writes a school's (so `make
# test` and `make bench` build it from their own native build).
define web-site
	$(NEEDS) web
	cmake --preset web -B $(WEB_BUILD) -DZK_NATIVE_BUILD=$(abspath $(BUILD))
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j$(JOBS)
endef

web: build-game
	$(web-site)

web-serve: web
	@echo "The game: http://127.0.0.1:8080/ (Ctrl+C stops the server)"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD)/site 8080

# The page's tests and the node build's against the builds there are.
web-test:
	$(NEEDS) web-test
	cd web && ZK_BUILD=$(abspath $(BUILD)) ZK_WEB_BUILD=$(abspath $(WEB_BUILD)) node --test tests/

# --- Debian package -----------------------------------------------------------
# Built by debian/ (debhelper, the games layout, every hardening feature) from
# a copy of the sources in $(DEB_BUILD), so that no build tree of the
# checkout goes into it; lintian checks it.
DEB_BUILD ?= build-deb

deb:
	$(NEEDS) package
	rm -rf $(DEB_BUILD) && mkdir -p $(DEB_BUILD)/source
	git ls-files -z --cached --others --exclude-standard | xargs -0 tar --ignore-failed-read -cf - | tar -xf - -C $(DEB_BUILD)/source
	cd $(DEB_BUILD)/source && dpkg-buildpackage -us -uc -b -j$(JOBS)
	lintian --info --fail-on warning $(DEB_BUILD)/zurbalikondera_*.deb
	tools/deb-check.sh unpacked $(DEB_BUILD)/zurbalikondera_*.deb

# The package on a fresh Debian 12 root made with debootstrap: installed
# with apt, a scripted game, the menu entry under Xvfb, a school's site made
# by the installed studio and played in headless Chromium (the native build
# gives the places its round clicks), the source built offline. Needs root
# and Debian's mirror; some minutes (CI runs it after the tests).
deb-check: deb build
	$(NEEDS) deb-check
	ZK_BUILD=$(abspath $(BUILD)) tools/deb-check.sh fresh $(DEB_BUILD)/zurbalikondera_*.deb $(DEB_BUILD)/source

clean:
	rm -rf $(BUILD) $(DEB_BUILD) $(WEB_BUILD) build-clang $(ASAN_BUILD) build-fuzz $(WINDOWS_BUILD)

# --- Windows ------------------------------------------------------------------
# The game and the studio for 64-bit Windows in $(WINDOWS_BUILD), cross-built
# with MinGW-w64 from the native build in $(BUILD), whose font and data
# directory it takes, and the download made of them: an NSIS installer and a
# zip. `make windows-test` plays them under Wine beside the native program
# (headless runs, a real window under Xvfb, the installer in a new prefix).
.PHONY: windows windows-test
WINDOWS_BUILD ?= build-windows
define windows-build
	$(NEEDS) windows
	cmake --preset windows -B $(WINDOWS_BUILD) -DZK_NATIVE_BUILD=$(abspath $(BUILD))
	cmake --build $(WINDOWS_BUILD) -j$(JOBS)
endef

windows: build-game
	$(windows-build)

windows-test: build
	$(windows-build)
	cd $(BUILD) && ZK_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD)) $(XVFB) ctest --output-on-failure -R '^Windows(Wine|Download|/)'

# --- Other compilers, sanitizers, fuzzing --------------------------------
.PHONY: setup-clang test-clang asan-build test-asan window-soak window-load soak fuzz-build fuzz fuzz-smoke
XVFB = xvfb-run -a -s "-screen 0 1280x1024x24"

setup-clang:
	$(NEEDS) test clang

# The whole suite built with clang 14.
test-clang: setup-clang
	cmake --preset clang
	cmake --build build-clang -j$(JOBS)
	cd build-clang && $(XVFB) ctest --output-on-failure -j$(JOBS)

# The whole suite under AddressSanitizer (with its leak check) and
# UndefinedBehaviorSanitizer; any report stops the program and fails its test.
# Built with clang 14: GCC at -O2 turns a cast of floor() or ceil() into a
# builtin that its float-cast check never sees (Sanitizer.nanCastIsReported
# shows the tree sees one).
ASAN_BUILD ?= build-asan
asan-build:
	$(NEEDS) test clang
	cmake --preset asan -B $(ASAN_BUILD)
	cmake --build $(ASAN_BUILD) -j$(JOBS)

# The real-window tests run without the leak check: D-Bus and the X server's
# GL driver, loaded under SDL (the driver unloaded before the exit), leave
# allocations that are not the game's and that no suppression can name.
test-asan: asan-build
	cd $(ASAN_BUILD) && $(XVFB) ctest --output-on-failure -j$(JOBS) -E '^Window'
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 $(XVFB) ctest --output-on-failure -R '^Window'

# Thirty-six random real-window sessions, each recorded and replayed headless
# to the same game.
window-soak: build
	cd $(BUILD) && ZK_WINDOW_SESSIONS=36 $(XVFB) tests/zk_tests --gtest_filter='WindowSessions.*'

# The real-window tests twenty times in a row with every core kept busy.
window-load: build
	bench/window-load $(BUILD) 20

# A thousand rounds under the sanitizers, memory read as they go (bench/soak).
soak: asan-build
	bench/soak $(ASAN_BUILD) 1000

# Every reader of the game's files under libFuzzer: FUZZ_RUNS inputs each
# (a million unless told), but no harness longer than FUZZ_MAX_SECONDS (25
# minutes), then the executions, crashes and seconds per harness. The slow
# song's harness runs as four workers that share the million.
FUZZ_RUNS ?= 1000000
FUZZ_MAX_SECONDS ?= 1500
fuzz-build: setup-clang
	cmake --preset fuzz
	cmake --build --preset fuzz -j$(JOBS)

fuzz: fuzz-build
	fuzz/run-all build-fuzz -runs=$(FUZZ_RUNS) -max_total_time=$(FUZZ_MAX_SECONDS)

# What CI runs: FUZZ_SMOKE_RUNS inputs a harness (20000 unless told: 17 s
# for all eight on two cores), the same work on any machine; five minutes
# at most a harness, so a stuck one still ends the run.
FUZZ_SMOKE_RUNS ?= 20000
fuzz-smoke: fuzz-build
	fuzz/run-all build-fuzz -runs=$(FUZZ_SMOKE_RUNS) -max_total_time=300
