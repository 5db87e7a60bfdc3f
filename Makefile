# The two entry points of the project: `make demo` runs the examples, `make test` runs every test.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# The house style is that of clang-format 14, the version scripts/bootstrap.sh installs.
CLANG_FORMAT ?= clang-format-14
FORMATTED = find include libs tests examples bench -name '*.[ch]pp' -o -name '*.ipp'
# The checks of .clang-tidy, by clang-tidy 14 too.
RUN_CLANG_TIDY ?= run-clang-tidy-14

.PHONY: all deps configure build demo test bench format format-check tidy clean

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

format: deps
	@$(FORMATTED) | xargs $(CLANG_FORMAT) -i

# Fails, naming the places, when `make format` would change a file.
format-check: deps
	@$(FORMATTED) | xargs $(CLANG_FORMAT) --dry-run -Werror

# The checks of .clang-tidy over the libraries and the examples, and so over every public header
# they include; fails, printing the findings, when there are any.
tidy: configure
	@$(RUN_CLANG_TIDY) -p $(BUILD) -quiet -j $(JOBS) '$(CURDIR)/(libs|examples)/' \
	  >$(BUILD)/tidy.log 2>&1 || { sed -E 's/\x1b\[[0-9;]*m//g' $(BUILD)/tidy.log | \
	  grep -Ev '^(clang-tidy-14 |[0-9]+ warnings? .*generated|Suppressed [0-9]+ warnings)'; exit 1; }

clean:
	@rm -rf $(BUILD) $(BUILD)-bench
