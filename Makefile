# Kadrel: `make run` installs what is missing, builds and starts the game;
# `make test` installs, builds and runs every test.
# The recipes source bash scripts (scripts/sanitizer-env.sh).
SHELL := /bin/bash
BUILD ?= build
JOBS ?= $(shell nproc)
# Compiler warnings are errors, as in CI (WERROR=OFF: no longer).
WERROR ?= ON
# CMAKE_FLAGS: further settings for the build folder's configuration.
CMAKE_FLAGS ?=
# Every build of the game that is not sanitized, CI's and the package's too,
# compiles with Debian's flags and the package's options (debian/buildflags.mk:
# -O2, hardening, line tables, NDEBUG), so that the compiler cache
# (cmake/CompilerCache.cmake) serves one with what another compiled. The build
# type adds nothing to them; dpkg-buildflags (dpkg-dev, which `make deps`
# installs) is read when a recipe runs, after the packages are installed.
include debian/buildflags.mk
BUILD_TYPE ?= None
BUILD_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DKADREL_WERROR=$(WERROR) \
	-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)"
# Stops a recipe, saying why, before it configures a build without those flags.
HAVE_FLAGS = command -v dpkg-buildflags >/dev/null || \
	{ echo "dpkg-buildflags is missing: make deps installs it" >&2; exit 1; }

.PHONY: all deps configure build run test bench clean format format-check lint
.PHONY: asan-configure asan-build test-asan tsan-build test-tsan fuzz

all: build

deps:
	@scripts/install-deps

configure: deps
	@$(HAVE_FLAGS)
	@cmake -S . -B $(BUILD) $(BUILD_FLAGS) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/kadrel

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bin/kadrel-bench

# The sanitized builds, each in a folder of its own and compiled through the same
# cache. Their debug information is line tables (-g1): what reports print.
#
# ASAN_BUILD, built with clang, serves both the suite under AddressSanitizer
# with UndefinedBehaviorSanitizer and the libFuzzer targets: the whole project
# is instrumented for the fuzzer too (KADREL_FUZZ), and the tests link no
# fuzzer. A Debug build, for the assertions, at -O1: the sanitizers' advice,
# and the fuzz targets run several times faster than at -O0. Without the
# tests' precompiled headers: clang's hold the absolute paths of the clone they
# were built in, so no other clone's compiler cache could serve them nor the
# tests that use them (in another clone, 128 of 183 files were hits with them,
# all without).
ASAN_BUILD ?= build-asan
ASAN_FLAGS = -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	-DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DKADREL_FUZZ=ON -DKADREL_BENCH=OFF -DKADREL_WERROR=ON \
	-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
# TSAN_BUILD: GCC under ThreadSanitizer, for the tests that run code on a second
# thread (labelled `threads`), which alone it builds.
TSAN_BUILD ?= build-tsan
TSAN_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
	-DKADREL_SANITIZE=thread -DKADREL_BENCH=OFF -DKADREL_WERROR=ON

asan-configure: deps
	@cmake -S . -B $(ASAN_BUILD) $(ASAN_FLAGS) >/dev/null

asan-build: asan-configure
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, but for
# what needs no sanitizer or only checks the build.
test-asan: asan-build
	source scripts/sanitizer-env.sh && cd $(ASAN_BUILD) && \
		ctest --output-on-failure -j $(JOBS) -LE 'no-sanitizer|architecture'

tsan-build: deps
	@cmake -S . -B $(TSAN_BUILD) $(TSAN_FLAGS) >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target threaded_tests

# The tests that run code on a second thread, under ThreadSanitizer.
test-tsan: tsan-build
	source scripts/sanitizer-env.sh && cd $(TSAN_BUILD) && \
		ctest --output-on-failure -j $(JOBS) -L threads -LE 'no-sanitizer'

# The libFuzzer targets of ASAN_BUILD, each FUZZ_SECONDS of processor time (ten
# minutes; CI gives them 30 s), from and into their corpus in tests/fuzz/corpus
# (FUZZ_MERGE=: without merging what they found, as CI runs them).
FUZZ_SECONDS ?= 600
FUZZ_MERGE ?= --merge

fuzz: asan-configure
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) tests/fuzz/run-fuzzers $(FUZZ_MERGE) $(ASAN_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)

# The C++ sources under version control, for the formatter and the linter.
SOURCES = $(shell git ls-files '*.cpp' '*.h' '*.h.in')

format: deps
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES)

# clang-tidy with the root .clang-tidy on every source of the repository that the
# build compiles (headers are checked through them), with its compile command;
# clean results are kept in the build's cache folder (scripts/lint tells how).
# Version 22 leaves the system headers (Qt's) out of its matching, where
# version 14 matched all of them: it lints the same files in 40 % of the time.
lint: build
	@scripts/lint $(BUILD) $(JOBS)

# `make install` builds the game alone in a build folder of the user who
# runs it, build-install-USER, so that a build/ left by a `make test` run as
# root is no obstacle, and installs it for that user; it installs no Debian
# package (`make deps` does). `make uninstall` removes what it installed and
# keeps the settings file beside the installed program unless PURGE=1.
PREFIX ?= $(HOME)/.local
INSTALL_BUILD ?= build-install-$(shell id -un)

.PHONY: install uninstall

install:
	@$(HAVE_FLAGS)
	@cmake -S . -B $(INSTALL_BUILD) $(BUILD_FLAGS) -DBUILD_TESTING=OFF -DKADREL_BENCH=OFF >/dev/null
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
