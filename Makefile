# The two entry points of the project: `make demo` runs the examples, `make test` runs every test.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps configure build demo test bench format clean

all: build

deps:
	@scripts/bootstrap.sh

configure: deps
	@cmake -S . -B $(BUILD) $(GENERATOR) -DORMEL_WERROR=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

demo: build
	@scripts/demo.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@scripts/bootstrap.sh "/usr/include/benchmark/benchmark.h|libbenchmark-dev" \
	  "/usr/include/cereal/cereal.hpp|libcereal-dev" "/usr/include/catch2/catch.hpp|catch2" \
	  "/usr/include/doctest/doctest.h|doctest-dev" "strace|strace"
	@cmake -S . -B $(BUILD)-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DORMEL_BUILD_BENCH=ON \
	  -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@scripts/bench.sh $(BUILD)-bench

format:
	@find include libs tests examples bench -name '*.[ch]pp' -o -name '*.ipp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(BUILD)-bench
