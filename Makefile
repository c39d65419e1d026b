# Front door: `make run` builds and starts the game, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Warnings are errors here and in CI; a plain cmake build only reports them.
WERROR ?= -DKANO_WERROR=ON

.PHONY: deps configure build run test bench asan clean

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) $(WERROR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kanomeria

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@for b in $(BUILD)/src/*/*/bench_* $(BUILD)/src/*/bench_*; do [ -x "$$b" ] && "$$b" || true; done

# The sanitizer build CI runs beside the normal one.
asan: export LSAN_OPTIONS = suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0
asan: export ASAN_OPTIONS = detect_leaks=1:abort_on_error=0
asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DKANO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

clean:
	rm -rf $(BUILD) build-asan
