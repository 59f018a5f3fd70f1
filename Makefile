# Entry points: `make play`, `make test`, `make build`, `make bench`, `make install`, `make package`.
# Each installs what is missing first, so a fresh Debian machine needs nothing else.

JOBS      ?= $(shell nproc)
DEBUG_DIR := build/debug
TSAN_DIR := build/tsan
RELEASE_DIR := build/release
CMAKE_GEN := -G Ninja

.PHONY: deps build test bench play install package tsan soak fuzz-server clean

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

# The Release build installed under PREFIX (DESTDIR is honoured too): bin/tuvra, bin/tuvra-server,
# share/tuvra, the desktop entry and its icon.
PREFIX ?= /usr/local
install: build
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

# The Release build as a Debian package, written to build/release (tuvra_VERSION_ARCH.deb).
package: build
	cd $(RELEASE_DIR) && cpack -G DEB

bench: build
	@set -e; for b in $(RELEASE_DIR)/bin/bench_*; do echo "== $$b"; $$b; done

# The threaded parts (transport, session, server, client and server together) under ThreadSanitizer.
# Not part of `make test`: a second full build. The windowed run is left out: Mesa's software GL
# driver is not instrumented and its worker threads look racy to the sanitizer.
TSAN_TESTS := 'Session|Secure|WebSocket|ServerHost|TaskQueue|Driver|ServerProcess|ConnectionLimits|SlowReader|WorkerPool|FileWriteBehind'
tsan: deps
	cmake -S . -B $(TSAN_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTUVRA_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1 -Wno-tsan" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
	cmake --build $(TSAN_DIR) -j $(JOBS)
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(TSAN_DIR) --output-on-failure -j $(JOBS) --timeout 300 -R $(TSAN_TESTS) -E Windowed

# 200 bots against a fresh Release server: a steady minute, then 200 logins at once while 20 others play.
# Fails when a goal is missed; both runs report either way. Not part of `make test` (a few minutes).
LOADBOTS := $(RELEASE_DIR)/bin/loadbots
SOAK_SERVER := --server $(RELEASE_DIR)/bin/tuvra-server
soak: build
	@status=0; \
	$(LOADBOTS) steady $(SOAK_SERVER) --bots 200 --duration 60 --max-ping-p99-ms 50 --max-relay-p99-ms 100 \
	  --max-server-mb 200 --no-disconnects || status=1; \
	$(LOADBOTS) storm $(SOAK_SERVER) --players 20 --storm-bots 200 --max-ping-p99-ms 100 --no-disconnects \
	  || status=1; \
	exit $$status

# The server's command entry under libFuzzer with ASan + UBSan: clang's own build in its own folder,
# FUZZ_RUNS inputs from the wire seeds, then a ping that must still be answered. Not part of `make test`,
# which runs a fixed-seed mutation run of the same entry.
FUZZ_DIR := build/fuzz
FUZZ_RUNS ?= 1000000
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
fuzz-server: deps
	@dpkg-query -W -f='$${Status}\n' $(FUZZ_PACKAGES) 2>/dev/null | grep -c "install ok installed" | grep -qx 2 || \
	  { [ "$$(id -u)" -eq 0 ] && S= || S=sudo; $$S apt-get install -y -q --no-install-recommends $(FUZZ_PACKAGES); }
	cmake -S . -B $(FUZZ_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DTUVRA_FUZZ=ON -DTUVRA_BUILD_TESTS=OFF -DTUVRA_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_command_entry fuzz_seed_corpus
	$(FUZZ_DIR)/bin/fuzz_seed_corpus $(FUZZ_DIR)/corpus
	$(FUZZ_DIR)/bin/fuzz_command_entry -runs=$(FUZZ_RUNS) -seed=1 -max_len=65536 -print_final_stats=1 $(FUZZ_DIR)/corpus

play: build
	bash scripts/play.sh $(RELEASE_DIR)/bin

clean:
	rm -rf build
