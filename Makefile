# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README: `make run` and `make test`. Both install what is missing first:
# `make run` only what the game needs to build and run, and it builds only the game.
# Release checks: `make package` (the Debian source package and .deb), `make check-package`
# (lintian; installs, starts and removes it), `make check-reproducible` (two builds, one .deb),
# `make asan-test` (every test under AddressSanitizer and UndefinedBehaviorSanitizer) and
# `make fuzz` (each fuzz target for FUZZ_SECONDS; longer by hand, e.g. FUZZ_SECONDS=3600) and
# `make fuzz-long` (each fuzz target until FUZZ_RUNS inputs, 10 million, shared by
# FUZZ_PROCESSES processes per target).
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?= 10000000
FUZZ_PROCESSES ?= 1
JOBS ?= $(shell nproc)
# Tests at a time: twice the cores, as most of them wait (for an X server, for the program's own
# timers, for a process to start) more than they compute.
TEST_JOBS ?= $(shell expr $(JOBS) \* 2)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DDUOMIRA_WERROR=ON
endif

# Package groups of scripts/install-deps; a group found complete is stamped in the build folder
# and not looked at again while its list stays the same.
DEPS = scripts/install-deps --stamps $(BUILD)

.PHONY: all deps configure configure-run build run test bench bench-build clean format package check-package check-reproducible asan-test fuzz-build fuzz fuzz-long

all: build

deps:
	@$(DEPS) run test

configure: deps
	@scripts/configure $(BUILD) all $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game alone: a folder first configured here builds neither tests nor benchmarks, and a
# `make run` with nothing to do starts the program at once: make itself sees the package stamp
# newer than the list and the folder configured, so no script runs, and ninja itself builds
# (one process less than `cmake --build`: each costs a moment on a loaded machine).
run: $(BUILD)/.deps-run $(if $(strip $(CMAKE_FLAGS)),configure-run,$(BUILD)/build.ninja)
	@cd $(BUILD) && ninja -j $(JOBS) duomira
	$(BUILD)/duomira

$(BUILD)/.deps-run: scripts/install-deps
	@$(DEPS) run && touch $@

$(BUILD)/build.ninja:
	@scripts/configure $(BUILD) run

# Options given to cmake always reach it.
configure-run:
	@scripts/configure $(BUILD) run $(CMAKE_FLAGS)

test: build
	@scripts/run-tests $(BUILD) $(TEST_JOBS)

bench: build
	@$(DEPS) bench
	@bench/run $(BUILD)

# The benchmarks without running them (`make test` leaves them out): CI compiles them this way.
bench-build: build
	@cmake --build $(BUILD) -j $(JOBS) --target duomira_benchmarks

# The Debian source package and the .deb, by dpkg-buildpackage from the work tree, with the
# tests that need no display (DEB_BUILD_OPTIONS=nocheck leaves them out): in $(BUILD)/package.
package:
	@$(DEPS) run test package
	@scripts/build-package $(BUILD)/package >$(BUILD)/package.log 2>&1 || \
		{ tail -n 40 $(BUILD)/package.log; echo "make package: see $(BUILD)/package.log"; exit 1; }
	@ls $(BUILD)/package/duomira_*

check-package: package
	scripts/check-package "$$(ls $(BUILD)/package/duomira_*_$$(dpkg --print-architecture).changes)" $(BUILD)/shots

# Two builds of the same commit in two folders, at two times, by two users: the same .deb.
check-reproducible:
	@$(DEPS) run package
	scripts/check-reproducible

asan-test:
	@scripts/install-deps --stamps $(ASAN_BUILD) run test
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DDUOMIRA_SANITIZE=address,undefined -DDUOMIRA_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	scripts/sanitized-tests $(ASAN_BUILD) $(JOBS)

# The fuzz build links libjpeg-turbo built from Debian's source with the same instrumentation
# (fuzz/build-libjpeg-turbo, cached in $(FUZZ_BUILD)/libjpeg-turbo), so the fuzzer sees inside it.
fuzz-build:
	@scripts/install-deps --stamps $(FUZZ_BUILD) run fuzz
	@jpeg=$$(fuzz/build-libjpeg-turbo $(FUZZ_BUILD)) && \
		CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja -DDUOMIRA_FUZZ=ON \
		-DDUOMIRA_TESTS=OFF -DDUOMIRA_BENCH=OFF -DJPEG_INCLUDE_DIR=$$jpeg/include \
		-DJPEG_LIBRARY=$$jpeg/lib/libjpeg.a -DJPEG_LIBRARY_RELEASE=$$jpeg/lib/libjpeg.a >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_jpeg fuzz_settings

fuzz: fuzz-build
	@fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Each target until it has tried FUZZ_RUNS inputs. Both targets run at once: more than one
# process per target pays on a machine with more than two cores, or for one target by hand.
fuzz-long: fuzz-build
	@fuzz/run --processes $(FUZZ_PROCESSES) --runs $(FUZZ_RUNS) $(FUZZ_BUILD)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
