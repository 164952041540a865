# make play: build and start the game.  make test: build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build play test goldens windows screenshots bench clean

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

# Rewrites the golden replays' expected files (tests/golden/cases) from this build, after an
# intended change of what the game draws, dumps or writes. Review them before committing.
goldens: build
	KOBANZA_UPDATE_GOLDENS=1 ctest --test-dir $(BUILD) -R '^golden\.' --output-on-failure -j $(JOBS)

# The Windows game, cross-built: $(WIN_BUILD)/kobanza/ holds kobanza.exe, bitmap\, rankS.dat
# and rank.dat, ready to zip. The artwork comes from the host build's run directory.
WIN_BUILD ?= build-win
windows: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) --target kobanza_run -j $(JOBS)
	cmake -S . -B $(WIN_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKOBANZA_RUN_DIR=$(abspath $(BUILD))/run
	cmake --build $(WIN_BUILD) -j $(JOBS)

# CPU, frame intervals, memory and start-up time of the game under Xvfb, 30 s each phase.
bench: build
	bash bench/sdl_bench.sh $(BUILD) 30

screenshots: build
	bash tools/shots/screenshots.sh $(BUILD) docs

clean:
	rm -rf $(BUILD)
