# The two commands of the README, and the benchmarks.
#   make play   set up, build and run the game
#   make test   set up, build (with sanitizers) and run every test; the benchmarks are
#               built there too (not run), so they always compile
#   make bench  set up, build (optimised) and run the benchmarks
#   make sounds rewrite assets/Sounds from the sound synthesiser in tools/ (the build
#               only warns when they differ)

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test bench sounds setup build-release build-test clean

setup:
	@bash tools/setup.sh

build-release: setup
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSHOPFLOOR_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/release -j $(JOBS)

build-test: setup
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSHOPFLOOR_SANITIZE=ON -DSHOPFLOOR_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build/test -j $(JOBS)

play: build-release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./build/release/shopfloor $(ARGS); \
	else echo "No display found: running headless for 600 frames"; \
	     ./build/release/shopfloor --headless --frames 600 $(ARGS); fi

test: build-test
	ctest --test-dir build/test --output-on-failure -j $(JOBS)

bench: build-release
	./build/release/shopfloor_bench $(ARGS)

sounds: build-release
	./build/release/tools/shopfloor_sounds assets/Sounds

clean:
	rm -rf build
