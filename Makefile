# make play: build the game alone and start it.  make test: build and run every test.  make check: the
# quick tests only, the loop to run while working.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# WERROR=ON makes every warning an error, as CI builds (.ci/run).
WERROR ?= OFF

.PHONY: all deps-play deps configure build game play test check sanitize goldens install package \
  windows dist screenshots bench clean

all: build

# The game's packages (tools/packages-play.txt), and with them those of the tests, the packages
# and the Windows build (tools/packages-test.txt).
deps-play:
	bash tools/install-deps.sh play

deps:
	bash tools/install-deps.sh play test

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOBANZA_WERROR=$(WERROR) \
	  -DKOBANZA_TESTS=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game and its run folder: a player waits for neither the tests, the benchmarks nor
# the fuzz targets, which make test builds. A fresh build folder is configured without the
# tests, whose libraries only make test installs; one that make test configured keeps them.
# Without libsdl2-dev, SDL's headers come unpacked from that package alone (tools/sdl-headers.sh).
game: deps-play
	sdl=$$(bash tools/sdl-headers.sh $(BUILD)/sdl2-headers) && \
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOBANZA_WERROR=$(WERROR) \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DKOBANZA_TESTS=OFF) \
	  $${sdl:+-DKOBANZA_SDL2_HEADERS=$$sdl}
	cmake --build $(BUILD) -j $(JOBS) --target kobanza kobanza_run

play: game
	$(BUILD)/run/kobanza

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Every test carries labels for what it needs: quick (nothing but the build), x11 (an X server),
# wine, package (an install or the Debian tools), fuzz, slow (many seconds of running alone),
# timing (a race that a sanitizer's slowdown defeats), gl (a GL stack under the window). A test
# with none would fall out of every loop.
check: build
	@unlabeled=$$(ctest --test-dir $(BUILD) -N -LE . | sed -n 's/^ *Test *#[0-9]*: //p'); \
	  if [ -n "$$unlabeled" ]; then echo "tests without a label:"; echo "$$unlabeled"; exit 1; fi
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L '^quick$$'

# The suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer. Left out: the
# wine and Windows tests (label wine: the Windows build has no sanitizers), the endurance run
# and the kill loops (label slow: many minutes under ASan for what is a test of timing), and the
# X error guard's test of two X connections (label timing), which once could not reopen the
# display after SDL_Quit under ASan on two cores, and the Wayland window (label gl), whose GL
# and decoration libraries leak at exit and are unloaded before the leak check can name them.
# The plain suite runs them all. The fuzz targets run here too, for their usual runs: clang
# builds them with both sanitizers in either build.
# Leaks are reported except those fontconfig and dbus keep for the life of the process
# (tests/platform/lsan.supp).
SAN_BUILD ?= build-asan
# GCC's maybe-uninitialized analysis misfires on ASan's instrumentation (in <regex>, say).
SAN_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer \
  -Wno-maybe-uninitialized
sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOBANZA_FUZZ=ON \
	  -DKOBANZA_WERROR=$(WERROR) \
	  -DCMAKE_CXX_FLAGS="$(SAN_FLAGS)"
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(abspath tests/platform/lsan.supp):print_suppressions=0 \
	  ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS) -LE '^(wine|slow|timing|gl)$$'

# Rewrites the golden replays' expected files (tests/golden/cases) from this build, after an
# intended change of what the game draws, dumps or writes. Review them before committing.
goldens: build
	KOBANZA_UPDATE_GOLDENS=1 ctest --test-dir $(BUILD) -R '^golden\.' --output-on-failure -j $(JOBS)

# The game, its data, desktop entry, icons, metainfo and man page under $(PREFIX).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, $(DEB_BUILD)/kobanza_VERSION_ARCH.deb: a release build of its own with
# Debian's hardening flags, laid out as Debian's games are (/usr/games/kobanza,
# /usr/share/games/kobanza/).
DEB_BUILD ?= build-deb
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: deps
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DKOBANZA_GAMES_LAYOUT=ON -DKOBANZA_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack

# The Windows game, cross-built: $(WIN_BUILD)/kobanza/ holds kobanza.exe, bitmap\, rankS.dat
# and rank.dat, $(WIN_BUILD)/kobanza-VERSION-win64.zip a fresh copy of that folder, and
# $(WIN_BUILD)/kobanza-VERSION-setup.exe the per-user installer. The artwork, the icon and the
# solver's move table and the text tables come from the host build.
WIN_BUILD ?= build-win
windows: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOBANZA_WERROR=$(WERROR)
	cmake --build $(BUILD) --target kobanza_run kobanza_icons kobanza_move_table kobanza_text_tables -j $(JOBS)
	cmake -S . -B $(WIN_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKOBANZA_RUN_DIR=$(abspath $(BUILD))/run \
	  -DKOBANZA_WERROR=$(WERROR)
	cmake --build $(WIN_BUILD) -j $(JOBS)

# The core's per-frame work, then CPU, frame intervals, wake-ups, allocations, memory and start-up
# time of the game under Xvfb, 30 s each phase, drawing only what changed and with the full redraw;
# then the game at rest (title, play screen, a tile every 500 ms), resting and drawing every frame,
# and its start, the median of 12; and the Windows game's title at rest under wine, where the wine
# tests have cross-built it.
# The solver's benchmarks run pinned to BENCH_CORE, so runs compare on one core: choose one that
# nothing else keeps busy (make bench BENCH_CORE=7).
BENCH_CORE ?= 0
bench: build
	if [ -x $(BUILD)/bench/core_bench ]; then $(BUILD)/bench/core_bench --benchmark_min_time=0.2; fi
	taskset -c $(BENCH_CORE) $(BUILD)/bench/solver_bench $(BUILD)/run/patterns.dat 1000 1
	taskset -c $(BENCH_CORE) $(BUILD)/bench/hint_bench $(BUILD)/run/patterns.dat 1000 1 4
	bash bench/sdl_bench.sh $(BUILD) 30
	bash bench/rest_bench.sh $(BUILD) 30 12
	if [ -f $(BUILD)/tests/wine/cross/kobanza/kobanza.exe ] && command -v wine >/dev/null; then \
	  bash bench/wine_rest.sh $(BUILD)/tests/wine/cross/kobanza 30; fi

# The source tarball a release uploads, $(DIST_DIR)/kobanza-VERSION.tar.gz: the tree at HEAD
# under kobanza-VERSION/, without git's history.
VERSION := $(shell sed -n 's/^project.kobanza VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
DIST_DIR ?= $(BUILD)
dist:
	@git rev-parse --git-dir >/dev/null 2>&1 || { echo "make dist needs a git clone" >&2; exit 1; }
	mkdir -p $(DIST_DIR)
	git archive --format=tar.gz --prefix=kobanza-$(VERSION)/ \
	  -o $(DIST_DIR)/kobanza-$(VERSION).tar.gz HEAD
	@echo "$(DIST_DIR)/kobanza-$(VERSION).tar.gz"

screenshots: build
	bash tools/shots/screenshots.sh $(BUILD) docs

clean:
	rm -rf $(BUILD)
