# Kadrel: `make run` installs what is missing, builds and starts the game;
# `make test` installs, builds and runs every test.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/kadrel

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bin/kadrel-bench

# The libFuzzer targets, longer than in CI: FUZZ_SECONDS each (10 minutes).
FUZZ_SECONDS ?= 600

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) tests/fuzz/run-fuzzers build-fuzz

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz

# `make install` installs for the current user (PREFIX=/usr/local for a
# system-wide copy); `make uninstall` removes what it installed and keeps the
# settings file beside the installed program unless PURGE=1.
PREFIX ?= $(HOME)/.local

.PHONY: install uninstall

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	@cmake -DMANIFEST="$(BUILD)/install_manifest.txt" -DPURGE="$(PURGE)" -P cmake/Uninstall.cmake
