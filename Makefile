# The quick start: `make run` plays the game, `make test` runs every test,
# `make web` builds the web page, `make deb` the Debian package. Each installs
# what it is missing on Debian 12 and builds first; `make run` builds the
# game alone.
BUILD ?= build
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test bench build build-game web web-serve web-test deb deb-check pictures clean

run: build-game
	$(BUILD)/zurbalikondera

# The native tests, then the page's in headless Chromium and the node
# build's traces against the native program's.
test: build
	$(web-site)
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j$(JOBS)
	$(MAKE) web-test

# SDL's dummy drivers unless told otherwise, so the numbers need no display;
# then the web page's sizes, first frame and idle processor time.
bench: build
	$(web-site)
	SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} \
	  $(BUILD)/bench/zk_bench
	ZK_BUILD=$(abspath $(BUILD)) ZK_WEB_BUILD=$(abspath $(WEB_BUILD)) node bench/web_page.js

# The contact sheet of every picture and the README's screenshot.
pictures: build-game
	cmake --build $(BUILD) --target zk_pictures

# The game with its tests and benchmarks.
build:
	@tools/setup-debian.sh test
	$(CONFIGURE) -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j$(JOBS)

# The game alone: what a player needs.
build-game:
	@tools/setup-debian.sh
	$(CONFIGURE) -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j$(JOBS)

# --- The web page -------------------------------------------------------------
# The game as a static web site in $(WEB_BUILD)/site, built with Emscripten
# from the native build in $(BUILD), whose font and data directory it takes
# (so `make test` and `make bench` build it from their own native build).
define web-site
	@tools/setup-debian.sh web
	NODE_PATH=/usr/share/nodejs emcmake cmake -S web -B $(WEB_BUILD) -DZK_NATIVE_BUILD=$(abspath $(BUILD))
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j$(JOBS)
endef

web: build-game
	$(web-site)

web-serve: web
	@echo "The game: http://127.0.0.1:8080/ (Ctrl+C stops the server)"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD)/site 8080

# The page's tests and the node build's against the builds there are.
web-test:
	cd web && ZK_BUILD=$(abspath $(BUILD)) ZK_WEB_BUILD=$(abspath $(WEB_BUILD)) node --test tests/

# --- Debian package -----------------------------------------------------------
# Built from its own tree in the games layout; lintian checks it.
DEB_BUILD ?= build-deb
# Debian's compiler and linker flags, every hardening feature on.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

deb:
	@tools/setup-debian.sh package
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
	  -DZK_DEBIAN_PACKAGE=ON
	cmake --build $(DEB_BUILD) -j$(JOBS)
	rm -f $(DEB_BUILD)/zurbalikondera_*.deb
	cd $(DEB_BUILD) && cpack -G DEB
	lintian --info --fail-on warning $(DEB_BUILD)/zurbalikondera_*.deb
	tools/deb-check.sh unpacked $(DEB_BUILD)/zurbalikondera_*.deb

# The package on a fresh Debian 12 root made with debootstrap: installed
# with apt, a scripted game, the menu entry under Xvfb. Needs root and
# Debian's mirror; about two minutes (CI runs it after the tests).
deb-check: deb
	@tools/setup-debian.sh deb-check
	tools/deb-check.sh fresh $(DEB_BUILD)/zurbalikondera_*.deb

clean:
	rm -rf $(BUILD) $(DEB_BUILD) $(WEB_BUILD)
