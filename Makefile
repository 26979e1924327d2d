# The two set-up commands: `make demo` and `make check`. Everything else is a helper target.
BUILD ?= build
SAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build demo check test bench fuzz package clean

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Starts the viewer on a scratch copy of demo/, so the source tree is never written.
demo: build
	rm -rf $(BUILD)/demo-run && cp -r demo $(BUILD)/demo-run
	$(BUILD)/app/mibrox --ini=$(BUILD)/demo-run/MIBROX.INI --today=2026-12-22

test:
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

check: build
	$(MAKE) test

bench: build
	cmake --build $(BUILD) --target mibrox_bench
	$(BUILD)/bench/mibrox_bench

# Builds the Debian package $(BUILD)/mibrox_<version>_amd64.deb.
package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
