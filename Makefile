# The two commands of the README, and the benchmarks.
#   make play   set up, build and run the game
#   make test   set up, build (with sanitizers) and run every test; the benchmarks are
#               built there too (not run), so they always compile
#   make bench  set up, build (optimised) and run the benchmarks
#   make sounds rewrite assets/Sounds from the sound synthesiser in tools/ (the build
#               only warns when they differ)
#   make fuzz   build the libFuzzer harnesses of fuzz/ with clang and run each for
#               FUZZ_SECONDS; crashing inputs land in build/fuzz/findings/NAME/.
#               Not part of make test (which replays fuzz/corpus and fuzz/findings).
#   make soak   the bot plays the three marts and then the last one until SOAK_HOURS game
#               hours have passed, on an optimised sanitiser build (build/soak) with the
#               in-game checks, and the kill-safety test runs for KILL_SECONDS; prints
#               wall time and peak memory (log and data in build/soak-run/);
#               SOAK_WALL_MINUTES stops it early and says how far it got.
#               Not part of make test.
#   make balance the bot plays the three marts (optimised build) once for each of SEEDS,
#               BALANCE_JOBS runs side by side, and docs/balance/ gets a report per map with
#               the spread over the seeds and a money plot (gnuplot, setup.sh balance).
#   make package the Debian package in build/package (optimised, for /usr), then the
#               checks a distribution runs on it: lintian, desktop-file-validate and
#               appstreamcli validate (tools/check_package.sh; setup.sh package installs
#               them). Not part of make test.

JOBS ?= $(shell nproc)
# Precompiled headers (see CMakeLists.txt) are only cached by ccache with these
# sloppiness settings; without them ccache compiles every file afresh.
export CCACHE_SLOPPINESS ?= pch_defines,time_macros
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= profile settings scene template mapsave
SOAK_HOURS ?= 8
SOAK_WALL_MINUTES ?=
KILL_SECONDS ?= 60
SEED ?= 1
SEEDS ?= 1 2 3
BALANCE_HOURS ?= 4
BALANCE_JOBS ?= 3

.PHONY: play test bench sounds fuzz soak balance package setup build-release build-test clean

setup:
	@bash tools/setup.sh

build-release: setup
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSHOPFLOOR_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j $(JOBS)

# The test build keeps line tables only (-g1): the sanitisers' reports still name each
# frame's file and line, and compiling and linking take far less time than with full
# debug information (CMAKE_FLAGS=-DCMAKE_CXX_FLAGS_DEBUG=-g for a debugger's build).
build-test: setup
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DSHOPFLOOR_SANITIZE=ON -DSHOPFLOOR_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build/test -j $(JOBS)

# Only the game itself: no benchmarks, no asset tools.
play: setup
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSHOPFLOOR_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j $(JOBS) --target shopfloor
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./build/release/shopfloor $(ARGS); \
	else echo "No display found: running headless for 600 frames"; \
	     ./build/release/shopfloor --headless --frames 600 $(ARGS); fi

test: build-test
	ctest --test-dir build/test --output-on-failure -j $(JOBS)

bench: build-release
	./build/release/shopfloor_bench $(ARGS)

sounds: build-release
	./build/release/tools/shopfloor_sounds assets/Sounds

# Each harness fuzzes for FUZZ_SECONDS in a child process that is restarted after a
# crash, a hang (10 s) or 2 GB of memory, so one run collects every finding it meets.
# New inputs go to build/fuzz/corpus/NAME; fuzz/corpus/NAME only seeds it. The
# dictionaries in fuzz/dict hold JSON tokens, edge numbers and the game's own keys.
fuzz:
	@bash tools/setup.sh fuzz
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-16 \
	  -DSHOPFLOOR_FUZZ=ON -DSHOPFLOOR_TESTS=OFF -DSHOPFLOOR_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t build/fuzz/findings/$$t; \
	  case $$t in profile|settings|mapsave) dict=profile;; *) dict=assets;; esac; \
	  echo "== fuzz $$t for $(FUZZ_SECONDS) s (log: build/fuzz/$$t.log)"; \
	  ./build/fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -dict=fuzz/dict/$$dict.dict -max_len=65536 \
	    -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
	    -artifact_prefix=build/fuzz/findings/$$t/ build/fuzz/corpus/$$t fuzz/corpus/$$t \
	    > build/fuzz/$$t.log 2>&1; \
	  grep -E '^#[0-9]+: cov|DONE' build/fuzz/$$t.log | tail -1; \
	done
	@found=$$(find build/fuzz/findings -type f | wc -l); echo "== $$found finding(s) in build/fuzz/findings"; \
	  find build/fuzz/findings -type f | sort; test $$found -eq 0

# The soak's own build: the sanitisers of the test build (ASan + UBSan, same flags) on
# optimised code, so eight game hours play in a fraction of the Debug build's wall time.
soak: setup
	cmake -S . -B build/soak -DCMAKE_BUILD_TYPE=Soak -DSHOPFLOOR_SANITIZE=ON -DSHOPFLOOR_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build/soak -j $(JOBS) --target shopfloor shopfloor_tests
	SHOPFLOOR_KILL_SECONDS=$(KILL_SECONDS) ./build/soak/shopfloor_tests --gtest_filter='KillSafety.*'
	python3 tools/soak.py --binary build/soak/shopfloor --game-hours $(SOAK_HOURS) --seed $(SEED) --keep build/soak-run \
	  $(if $(SOAK_WALL_MINUTES),--wall-minutes $(SOAK_WALL_MINUTES))

balance: build-release
	@bash tools/setup.sh balance
	bash tools/balance.sh build/release/shopfloor "$(SEEDS)" $(BALANCE_HOURS) $(BALANCE_JOBS)

package: setup
	@bash tools/setup.sh package
	cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DSHOPFLOOR_PACKAGE=ON \
	  -DSHOPFLOOR_TESTS=OFF -DSHOPFLOOR_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build/package -j $(JOBS)
	rm -f build/package/shopfloor_*.deb
	cd build/package && cpack -G DEB
	bash tools/check_package.sh build/package/shopfloor_*.deb

clean:
	rm -rf build
