# The two set-up commands: `make play` and `make test`; `make package` builds the .deb files.
# Each installs what is missing, configures and builds first. PRESET=asan|tsan|debug picks another build.
PRESET ?= default
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)

.PHONY: all bootstrap configure build play test bench package check-sanitizers fuzz soak netfault perf clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	@$(BUILD_DIR)/bin/kestrocat --local $(ARGS)

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

bench: build
	@cmake --build --preset $(PRESET) --target run_benchmarks

# The Debian packages kestrocat and kestrocat-server, written into $(BUILD_DIR).
package: build
	@cd $(BUILD_DIR) && cpack --config CPackConfig.cmake

# Neither is part of `make test`: the whole suite twice in sanitizer builds (an hour or more on
# two cores), and every fuzz target for ten minutes (FUZZ_SECONDS).
check-sanitizers: bootstrap
	@scripts/check-sanitizers

# libFuzzer is in clang's runtime package, which apt only recommends.
fuzz:
	@scripts/bootstrap clang libclang-rt-14-dev
	@scripts/fuzz-run

# Half an hour: a thousand bots at a human pace against one server, and a headless client.
soak: build
	@scripts/soak

# The network fault cases alone (they are part of `make test` too), with their table of figures;
# as root.
netfault: build
	@$(BUILD_DIR)/tests/netfault/netfault_tests

# Capacity figures into docs/PERFORMANCE.md (minutes of load: run it on a quiet machine).
perf: build
	@scripts/perf --build $(BUILD_DIR) $(ARGS)

clean:
	@rm -rf build
