# The quick start: `make run` plays the game, `make test` runs every test.
# Both install what is missing on Debian 12 and build first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test bench build setup pictures clean

run: build
	$(BUILD)/zurbalikondera

test: build
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j$(JOBS)

# SDL's dummy drivers unless told otherwise, so the numbers need no display.
bench: build
	SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} \
	  $(BUILD)/bench/zk_bench

# The contact sheet of every picture and the README's screenshot.
pictures: build
	cmake --build $(BUILD) --target zk_pictures

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

setup:
	@tools/setup-debian.sh

clean:
	rm -rf $(BUILD)
