# The two commands of the README: `make run` and `make test`. Both install what is missing first.
# Release checks: `make package` (the .deb), `make check-package` (installs, starts and removes
# it), `make asan-test` (every test under AddressSanitizer and UndefinedBehaviorSanitizer) and
# `make fuzz` (each fuzz target for FUZZ_SECONDS; longer by hand, e.g. FUZZ_SECONDS=3600).
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DDUOMIRA_WERROR=ON
endif

.PHONY: all deps configure build run test bench clean format package check-package asan-test fuzz

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/duomira

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@bench/run $(BUILD)

package: build
	@cd $(BUILD) && cpack

check-package: package
	scripts/check-package "$$(ls -t $(BUILD)/duomira_*.deb | head -n 1)" $(BUILD)/shots

asan-test: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DDUOMIRA_SANITIZE=address,undefined -DDUOMIRA_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	scripts/sanitized-tests $(ASAN_BUILD) $(JOBS)

fuzz: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja -DDUOMIRA_FUZZ=ON \
		-DDUOMIRA_TESTS=OFF -DDUOMIRA_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_jpeg fuzz_settings
	@fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
