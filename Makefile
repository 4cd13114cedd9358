# The two set-up commands: `make play` and `make test`; `make package` builds the .deb files.
# Each installs what is missing, configures and builds first. PRESET=asan|tsan|debug picks another build.
PRESET ?= default
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)

.PHONY: all bootstrap configure build play test bench package clean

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

clean:
	@rm -rf build
