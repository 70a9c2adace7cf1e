# Kadrel: `make run` installs what is missing, builds and starts the game;
# `make test` installs, builds and runs every test.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# WERROR=ON treats compiler warnings as errors (CI does), WERROR=OFF no longer;
# without it a build folder keeps what it was configured with (off when new), so
# that `make lint` after `make test WERROR=ON` lints that build as it is.
WERROR ?=
# CMAKE_FLAGS: further settings for a new build folder's configuration, such as
# CI's lighter debug information.
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench fuzz clean format format-check lint

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(if $(WERROR),-DKADREL_WERROR=$(WERROR)) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/kadrel

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bin/kadrel-bench

# The libFuzzer targets, longer than in CI: FUZZ_SECONDS each (10 minutes);
# what they find is merged into their corpus in tests/fuzz/corpus.
FUZZ_SECONDS ?= 600

fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) tests/fuzz/run-fuzzers --merge build-fuzz

clean:
	rm -rf $(BUILD) build-asan build-tsan build-fuzz

# The C++ sources under version control, for the formatter and the linter.
SOURCES = $(shell git ls-files '*.cpp' '*.h' '*.h.in')
# The sources that are compiled on their own (headers are checked through them).
COMPILED = $(shell git ls-files 'app/*.cpp' 'rules/*.cpp' 'record/*.cpp' 'text/*.cpp' 'computer/*.cpp' 'tovk/*.cpp' 'bench/*.cpp' 'tests/*.cpp' ':!:tests/fuzz/*')

format: deps
	clang-format -i $(SOURCES)

format-check: deps
	clang-format --dry-run --Werror $(SOURCES)

# clang-tidy with the root .clang-tidy, on the build's compile commands.
# The tests' precompiled header is GCC's, which clang cannot read: the linter
# gets the same commands without it, and parses the headers themselves.
# Version 22 leaves the system headers (Qt's) out of its matching, where
# version 14 matched all of them: it lints the same files in 40 % of the time.
CLANG_TIDY_VERSION = 22
lint: build
	@mkdir -p $(BUILD)/lint
	@sed -e 's| -Winvalid-pch||g' -e 's| -include [^ ]*/cmake_pch\.hxx||g' \
		$(BUILD)/compile_commands.json >$(BUILD)/lint/compile_commands.json
	run-clang-tidy-$(CLANG_TIDY_VERSION) -quiet -j $(JOBS) -p $(BUILD)/lint $(COMPILED) >$(BUILD)/clang-tidy.log 2>&1 || \
		{ grep -E 'warning:|error:' $(BUILD)/clang-tidy.log; exit 1; }
	@! grep -E 'warning:|error:' $(BUILD)/clang-tidy.log || { echo "clang-tidy found the above"; exit 1; }

# `make install` builds the game alone in a build folder of the user who
# runs it, build-install-USER, so that a build/ left by a `make test` run as
# root is no obstacle, and installs it for that user; it installs no Debian
# package (`make deps` does). `make uninstall` removes what it installed and
# keeps the settings file beside the installed program unless PURGE=1.
PREFIX ?= $(HOME)/.local
INSTALL_BUILD ?= build-install-$(shell id -un)

.PHONY: install uninstall

install:
	@cmake -S . -B $(INSTALL_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DBUILD_TESTING=OFF -DKADREL_BENCH=OFF >/dev/null
	@cmake --build $(INSTALL_BUILD) -j $(JOBS)
	cmake --install $(INSTALL_BUILD) --prefix "$(PREFIX)"

uninstall:
	@cmake -DMANIFEST="$(INSTALL_BUILD)/install_manifest.txt" -DPURGE="$(PURGE)" -P cmake/Uninstall.cmake

# `make deb` builds the Debian package of the last commit, for every user
# (the program in /usr/games, each player's options in ~/.config/kadrel/),
# into dist/kadrel_VERSION_ARCH.deb; `sudo apt install ./dist/kadrel_...deb`
# installs it.
DIST ?= dist

.PHONY: deb

deb: deps
	@scripts/build-deb $(DIST) $(JOBS)
