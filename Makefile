# The quick start: `make run` plays the game, `make test` runs every test.
# Both install what is missing on Debian 12 and build first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test bench build setup pictures clean

run: build
	$(BUILD)/zurbalikondera

test: build
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j$(JOBS)

# The game against its references, then the micro-benchmarks (bench/run).
bench: build
	@bench/setup-debian.sh
	bench/run $(BUILD)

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
