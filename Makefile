BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all build run test test-asan bench fuzz assets clean

all: build

$(BUILD)/CMakeCache.txt:
	scripts/bootstrap
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run:
	scripts/bootstrap
	$(MAKE) build
	$(BUILD)/host/desktop/stonewatch $(ARGS)

test:
	scripts/bootstrap
	$(MAKE) build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 120

test-asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DSTONEWATCH_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

bench: build
	tools/run-benchmarks $(BUILD)

fuzz:
	tools/run-fuzzers

assets:
	tools/make-assets

clean:
	rm -rf $(BUILD) build-asan build-fuzz
