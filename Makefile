# The quick start: `make run` plays the game, `make test` runs every test.
# Both install what is missing on Debian 12 and build first.
BUILD ?= build
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)

.PHONY: run test bench build setup setup-tests pictures clean web web-serve web-test

run: build
	$(BUILD)/zurbalikondera

test: setup-tests build web
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j$(JOBS)
	$(MAKE) web-test

# SDL's dummy drivers unless told otherwise, so the numbers need no display;
# then the web page's sizes, first frame and idle processor time.
bench: setup-tests build web
	SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} \
	  $(BUILD)/bench/zk_bench
	ZK_BUILD=$(abspath $(BUILD)) ZK_WEB_BUILD=$(abspath $(WEB_BUILD)) node bench/web_page.js

# The contact sheet of every picture and the README's screenshot.
pictures: build
	cmake --build $(BUILD) --target zk_pictures

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

setup:
	@tools/setup-debian.sh

# The tests also need Emscripten, Chromium and the browser tests' npm packages.
setup-tests:
	@tools/setup-debian.sh --tests

# The game as a static web site in $(WEB_BUILD)/site, built with Emscripten;
# the font and the data come from the native build.
web: build
	@tools/setup-debian.sh --web
	NODE_PATH=/usr/share/nodejs emcmake cmake -S web -B $(WEB_BUILD) -DZK_NATIVE_BUILD=$(abspath $(BUILD))
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j$(JOBS)

web-serve: web
	@echo "The game: http://127.0.0.1:8080/ (Ctrl+C stops the server)"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD)/site 8080

# The page in headless Chromium and the node build's traces against the native ones.
web-test:
	cd web && ZK_BUILD=$(abspath $(BUILD)) ZK_WEB_BUILD=$(abspath $(WEB_BUILD)) node --test tests/

clean:
	rm -rf $(BUILD)
