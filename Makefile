# make run: build and start P-LINK QV.  make test: build and run every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# What the program needs: the executable, the emulation library and the files beside them (the
# plinkqv target depends on all of them), and fake_zelmo, the fake device for trying the link
# without one; tests and benchmarks are built by `make test` alone.
PROGRAM_TARGETS = plinkqv fake_zelmo

.PHONY: all deps configure build program run test clean

all: build

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

program: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAM_TARGETS)

run: program
	$(BUILD_DIR)/bin/plinkqv

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
