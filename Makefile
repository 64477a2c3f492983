# The two set-up commands: `make run` builds and starts the program, `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_TYPE ?= RelWithDebInfo

.PHONY: all deps build build-asan run test bench clean

all: build

deps:
	@./tools/deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLPD_SANITIZE=ON -DLPD_E2E=OFF -DLPD_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)

# Runs in a working directory of its own, seeded with the sample problems, so the checkout stays clean.
run: build
	@mkdir -p build/run
	@for f in data/samples/*; do [ -e "build/run/$${f##*/}" ] || cp "$$f" build/run/; done
	@cd build/run && ../lpdialog $(ARGS)

test: build build-asan
	@cd build && ctest --output-on-failure -j $(JOBS)
	@cd build-asan && ctest --output-on-failure -j $(JOBS)

bench: build
	@./build/bench/lpd_bench
	@if [ -x build/bench/lpd_solve_bench ]; then ./build/bench/lpd_solve_bench; \
	else echo "lpd_solve_bench not built: GLPK (libglpk-dev) was not found"; fi

clean:
	rm -rf build build-asan
