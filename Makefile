# The quick start: `make run` plays the game, `make test` runs every test,
# `make deb` builds the Debian package. Each installs what it is missing on
# Debian 12 and builds first; `make run` builds the game alone.
BUILD ?= build
JOBS ?= $(shell nproc)
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test bench build build-game deb deb-check pictures clean

run: build-game
	$(BUILD)/zurbalikondera

test: build
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j$(JOBS)

# SDL's dummy drivers unless told otherwise, so the numbers need no display.
bench: build
	SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} \
	  $(BUILD)/bench/zk_bench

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

# --- Debian package -----------------------------------------------------------
# Built from its own tree in the games layout; lintian checks it.
DEB_BUILD ?= build-deb

deb:
	@tools/setup-debian.sh package
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games
	cmake --build $(DEB_BUILD) -j$(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB
	lintian --info $(DEB_BUILD)/zurbalikondera_*.deb

clean:
	rm -rf $(BUILD) $(DEB_BUILD)
