# The two set-up commands: `make run` builds and starts the program, `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_TYPE ?= RelWithDebInfo

FUZZ_SECONDS ?= 15
# Warnings fail the Makefile's builds; WERROR=OFF keeps a developer's build going past them.
WERROR ?= ON

.PHONY: all deps build build-asan build-fuzz fuzz format-check run test bench digest clean

all: build

deps:
	@./tools/deps.sh

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DLPD_WERROR=$(WERROR) >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLPD_SANITIZE=ON -DLPD_E2E=OFF -DLPD_BENCH=OFF -DLPD_WERROR=$(WERROR) >/dev/null
	@cmake --build build-asan -j $(JOBS)

build-fuzz: deps
	@cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DLPD_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DLPD_WERROR=$(WERROR) >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

# A bounded run of every fuzz target: the file readers seeded with the reference problems
# (the other tools' formats with the MPS originals), the help readers with the help files as
# built, the key decoder with nothing.
fuzz: build-fuzz
	@rm -rf build-fuzz/corpus build-fuzz/keys build-fuzz/formats build-fuzz/help
	@mkdir -p build-fuzz/corpus build-fuzz/keys build-fuzz/formats build-fuzz/help
	@cp tests/data/corpus/*.lp data/samples/* build-fuzz/corpus/
	@cp tests/data/corpus/mps/* build-fuzz/formats/
	@cp build-fuzz/help.hlp build-fuzz/table.hlp build-fuzz/help/
	@# Side by side, each for FUZZ_SECONDS; every one's tail is shown and any failure fails the run.
	@pids=""; for t in files:corpus keys:keys formats:formats help:help; do \
		./build-fuzz/fuzz/fuzz_$${t%%:*} -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
			-artifact_prefix=build-fuzz/$${t%%:*}- -print_final_stats=1 build-fuzz/$${t#*:} \
			>build-fuzz/fuzz-$${t%%:*}.log 2>&1 & pids="$$pids $$!"; \
	done; fail=0; set -- $$pids; \
	for n in files keys formats help; do \
		wait $$1; st=$$?; shift; \
		echo "fuzz_$$n:"; tail -n 6 build-fuzz/fuzz-$$n.log; \
		if [ $$st -ne 0 ]; then echo "fuzz_$$n: exit status $$st"; fail=1; fi; \
	done; exit $$fail

# The repository's own sources as .clang-format has them; the files it would change are named.
format-check: deps
	@find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | sort | \
		xargs clang-format --dry-run -Werror

# Runs in a working directory of its own, seeded with the sample problems, so the checkout stays clean.
run: build
	@mkdir -p build/run
	@for f in data/samples/*; do [ -e "build/run/$${f##*/}" ] || cp "$$f" build/run/; done
	@# Status 1 is the program's normal way out ("Конец"), not a failure of make.
	@cd build/run && ../lpdialog $(ARGS); st=$$?; [ $$st -le 1 ] || exit $$st

test: format-check build build-asan
	@cd build && ctest --output-on-failure -j $(JOBS)
	@cd build-asan && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz

bench: build
	@./build/bench/lpd_bench
	@./build/bench/lpd_solve_bench
	@./build/bench/lpd_exact_bench
	@./build/bench/lpd_editor_bench
	@./build/bench/lpd_cli_bench build/lpdialog tests/data/corpus

# Renews the stored digest of the final tableaux, for a change that moves them on purpose; the
# diff of the file shows which solves moved.
digest: build
	@./build/bench/lpd_tableau_digest >tests/data/tableau_digest.txt.new
	@mv tests/data/tableau_digest.txt.new tests/data/tableau_digest.txt
	@git diff --stat -- tests/data/tableau_digest.txt 2>/dev/null || true

clean:
	rm -rf build build-asan build-fuzz
