# The two set-up commands: `make run` and `make test`. Both install what is
# missing first, then build with CMake and Ninja.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-main test-asan test-tsan clean

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@sh scripts/run.sh $(BUILD)/app

test: test-main test-asan test-tsan

test-main: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Everything once more with AddressSanitizer and UndefinedBehaviorSanitizer
# (float-cast-overflow included, which -fsanitize=undefined leaves out): Pondrix,
# Tesk and all their tests; and Pondrix once with ThreadSanitizer for the worker frame.
SANITIZE_ASAN = address,undefined,float-cast-overflow

test-asan: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DVELTRIN_BUILD_BENCH=OFF -DVELTRIN_SANITIZE=$(SANITIZE_ASAN) >/dev/null
	@cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

test-tsan: deps
	@cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRIN_BUILD_TESK=OFF \
	  -DVELTRIN_BUILD_BENCH=OFF -DVELTRIN_SANITIZE=thread >/dev/null
	@cmake --build build-tsan -j $(JOBS)
	ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -L pondrix

clean:
	rm -rf $(BUILD) build-asan build-tsan
