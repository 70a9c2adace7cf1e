# Kadrel: `make run` installs what is missing, builds and starts the game;
# `make test` installs, builds and runs every test.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean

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

clean:
	rm -rf $(BUILD) build-asan build-tsan

# `make install` installs for the current user (PREFIX=/usr/local for a
# system-wide copy); `make uninstall` removes what it installed and keeps the
# settings file beside the installed program unless PURGE=1.
PREFIX ?= $(HOME)/.local

.PHONY: install uninstall

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	@cmake -DMANIFEST="$(BUILD)/install_manifest.txt" -DPURGE="$(PURGE)" -P cmake/Uninstall.cmake
