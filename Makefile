# The two set-up commands: `make play` and `make test`. Each installs what is
# missing, configures and builds first. PRESET=asan|tsan|debug picks another build.
PRESET ?= default
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)

.PHONY: all bootstrap configure build play test bench clean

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

clean:
	@rm -rf build
