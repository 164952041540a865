# make play: build and start the game.  make test: build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build play test windows screenshots bench clean

all: build

deps:
	bash tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

play: build
	cd $(BUILD)/run && ../kobanza

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The Windows game, cross-built: $(WIN_BUILD)/kobanza/ holds kobanza.exe, bitmap\, rankS.dat
# and rank.dat, ready to zip. The artwork comes from the host build's run directory.
WIN_BUILD ?= build-win
windows: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) --target kobanza_run -j $(JOBS)
	cmake -S . -B $(WIN_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKOBANZA_RUN_DIR=$(abspath $(BUILD))/run
	cmake --build $(WIN_BUILD) -j $(JOBS)

# The core's per-frame work, then CPU, frame intervals, wake-ups, allocations, memory and start-up
# time of the game under Xvfb, 30 s each phase, drawing only what changed and with the full redraw.
bench: build
	if [ -x $(BUILD)/bench/core_bench ]; then $(BUILD)/bench/core_bench --benchmark_min_time=0.2; fi
	bash bench/sdl_bench.sh $(BUILD) 30

screenshots: build
	bash tools/shots/screenshots.sh $(BUILD) docs

clean:
	rm -rf $(BUILD)
