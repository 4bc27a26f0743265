# Newcomer entry points: make run, make test, make bench.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
PREFIX ?= /usr/local

.PHONY: setup configure build run test bench asan tsan clean format install package layers \
	killtest fuzz soak web web-serve web-test

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake --preset release >/dev/null

build: configure
	@cmake --build --preset release -j $(JOBS)

run: build
	./$(BUILD)/flitterdell $(ARGS)

test: build
	@ctest --preset release -j $(JOBS)

# The logic's Google Benchmark programs, a headless autoplay run, then the game in a window
# side by side with BENCH_BASE (built in a temporary folder): the ratios new / base.
# BENCH_BASE is main from before the drawing and start-up work; BENCH_RUNS runs of each.
BENCH_BASE ?= 81f2305
BENCH_RUNS ?= 3
bench: configure
	@bash scripts/setup.sh bench
	@cmake --build --preset release -j $(JOBS) --target benchmarks flitterdell
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done
	@bash bench/autoplay_run.sh $(BUILD)/flitterdell 10000
	@python3 bench/window_compare.py --base $(BENCH_BASE) --runs $(BENCH_RUNS) --jobs $(JOBS)

asan: setup
	@cmake --preset asan >/dev/null && cmake --build --preset asan -j $(JOBS) && ctest --preset asan -j $(JOBS)

tsan: setup
	@cmake --preset tsan >/dev/null && cmake --build --preset tsan -j $(JOBS) && ctest --preset tsan -j $(JOBS)

# Crash tests of the real program: KILLS random SIGKILLs of an autoplay run, then a death
# at every write boundary of a seeded run (a short form of both runs inside `make test`).
KILLS ?= 1000
killtest: build
	@python3 tests/kill/killtest.py --game $(BUILD)/flitterdell --kills $(KILLS)
	@python3 tests/kill/boundary.py --game $(BUILD)/flitterdell --all --jobs $(JOBS)

# Every libFuzzer target for FUZZ_SECONDS each (clang, build-fuzz/); crashes land in
# build-fuzz/crashes/.
FUZZ_SECONDS ?= 60
fuzz:
	@bash scripts/setup.sh fuzz
	@cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j $(JOBS) --target fuzzers
	@bash tests/fuzz/run.sh build-fuzz/fuzz $(FUZZ_SECONDS) $(JOBS)

# A long autoplay run: flat memory, no error lines, the analytics store under its cap.
SOAK_FRAMES ?= 1000000
soak: build
	@python3 tests/soak/soak.py --game $(BUILD)/flitterdell --frames $(SOAK_FRAMES)

# The game, its assets, a desktop entry and an icon under PREFIX (DESTDIR is honoured).
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same, in build/package/.
package: build
	@cd $(BUILD) && cpack -G DEB

# Every #include under src/ against the layer order (docs/ARCHITECTURE.md).
layers: setup
	@python3 scripts/check-layers.py

# The browser build in build-web/site/ (README: "Playing in a browser").
WEB_PORT ?= 8765
web:
	@bash scripts/setup.sh scripts/web-packages.txt
	@bash scripts/web-config.sh build-web
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

web-serve: web
	@echo "Serving the game at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops it)"
	@python3 scripts/web-serve.py build-web/site $(WEB_PORT)

# The build in headless Chromium as a phone: a touch drag, a reload, screenshots.
web-test: web
	@bash tests/web/run.sh build-web

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build build-*
