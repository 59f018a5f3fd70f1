# Entry points: `make play`, `make test`, `make build`, `make bench`.
# Each installs what is missing first, so a fresh Debian machine needs nothing else.

JOBS      ?= $(shell nproc)
DEBUG_DIR := build/debug
RELEASE_DIR := build/release
CMAKE_GEN := -G Ninja

.PHONY: deps build test bench play clean

deps:
	@bash scripts/install-deps.sh

$(RELEASE_DIR)/build.ninja: | deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release

$(DEBUG_DIR)/build.ninja: | deps
	cmake -S . -B $(DEBUG_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTUVRA_SANITIZE=ON

build: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

test: deps $(DEBUG_DIR)/build.ninja
	cmake --build $(DEBUG_DIR) -j $(JOBS)
	ctest --test-dir $(DEBUG_DIR) --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@set -e; for b in $(RELEASE_DIR)/bin/bench_*; do echo "== $$b"; $$b; done

play: build
	bash scripts/play.sh $(RELEASE_DIR)/bin

clean:
	rm -rf build
