# SPDX-License-Identifier: GPL-3.0-or-later
# The two set-up commands: `make demo` and `make check`. Everything else is a helper target.
BUILD ?= build
SAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
PORTABLE_BUILD ?= build-portable
WIN_BUILD ?= build-windows
WIN_RELEASE ?= build-windows-release
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build demo check test portable-check windows-check windows-installer bench fuzz package format clean

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DMIBROX_WERROR=ON $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Starts the viewer on a scratch copy of demo/, so the source tree is never written.
demo: build
	rm -rf $(BUILD)/demo-run && cp -r demo $(BUILD)/demo-run
	$(BUILD)/app/ui/mibrox --ini=$(BUILD)/demo-run/MIBROX.INI --today=2026-12-22

test:
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Every test: the main tree, the Qt-free tests with the portable byte searches, the core tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, a few seconds of each fuzz target from
# its seed corpus, and the Windows build under Wine.
check: build
	$(MAKE) test
	$(MAKE) portable-check
	SAN_BUILD=$(SAN_BUILD) TSAN_BUILD=$(TSAN_BUILD) JOBS=$(JOBS) ./scripts/sanitizer-check
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=5 JOBS=$(JOBS) ./scripts/fuzz-all
	$(MAKE) windows-check

# The Qt-free libraries, their tests and the headless export built for Windows (MinGW-w64) and
# tested under Wine.
windows-check: configure
	WIN_BUILD=$(WIN_BUILD) WIN_RELEASE=$(WIN_RELEASE) HOST_BUILD=$(BUILD) JOBS=$(JOBS) ./scripts/windows-check

# mibrox-export-setup.exe in $(WIN_RELEASE): the export for Windows as a stripped release,
# packed with NSIS (windows-check installs, runs and uninstalls it under Wine).
windows-installer: deps
	WIN_RELEASE=$(WIN_RELEASE) JOBS=$(JOBS) ./scripts/windows-installer

# The Qt-free libraries and their tests built without the SSE2 forms of the byte searches, as a
# Release (-O3), whose deeper analysis finds warnings the main tree's build does not.
portable-check:
	cmake -S . -B $(PORTABLE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIBROX_CORE_ONLY=ON -DMIBROX_SIMD=OFF -DMIBROX_WERROR=ON >/dev/null
	cmake --build $(PORTABLE_BUILD) -j $(JOBS)
	ctest --test-dir $(PORTABLE_BUILD) --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS (default 60), FUZZ_PARALLEL of them at a time (default 1);
# prints each target's execution count and rate at the end.
fuzz: deps
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) JOBS=$(JOBS) ./scripts/fuzz-all

bench: build
	cmake --build $(BUILD) --target mibrox_bench mibrox_window_bench mibrox_list_sort_bench mibrox_files_window_bench
	$(BUILD)/bench/mibrox_bench
	$(BUILD)/bench/ui/mibrox_window_bench
	$(BUILD)/bench/ui/mibrox_list_sort_bench
	$(BUILD)/bench/ui/mibrox_files_window_bench

# Builds the Debian package $(BUILD)/mibrox_<version>_amd64.deb.
package: build
	cmake --build $(BUILD) --target package

# Formats every C++ source with the tree's .clang-format (needs Debian's clang-format).
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(PORTABLE_BUILD) $(WIN_BUILD) $(WIN_RELEASE)
