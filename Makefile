# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
SECONDS ?= 60
PACKAGES := g++ cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev \
  libepoxy-dev libglm-dev libsqlite3-dev libx11-dev libfontconfig-dev libgtest-dev libbenchmark-dev \
  fonts-noto-cjk fonts-noto-color-emoji fonts-noto-core xvfb xauth libgl1-mesa-dri xdotool x11-utils python3 \
  dpkg-dev debhelper lintian man-db appstream desktop-file-utils clang-14 libclang-rt-14-dev gettext

# The browser build (`make web`, then `make web-serve`): Debian's emscripten, the
# libraries from Debian's sources, the desktop build's baked art made phone-sized,
# and headless Chromium for its test.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
WEB_PACKAGES := emscripten ninja-build dpkg-dev tcl fonttools python3-pil python3-brotli pngquant sox chromium

# Any sanitizer report fails the run; leaks are checked at exit, except those of
# the system libraries listed (each with its reason) in tests/sanitize/lsan.supp.
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0

# Tests left out of the sanitizer run (a regular expression for ctest -E); none today.
SANITIZE_SKIP :=

.PHONY: run build test test-sanitize fuzz soak setup bench bench-frames bench-memory deb golden clean web web-setup web-serve

run: build
	$(BUILD)/tripile

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTRIPILE_WEB_BUILD=$(abspath $(WEB_BUILD)) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@[ -f $(WEB_BUILD)/site/tripile.wasm ] || echo "web test skipped: no web build in $(WEB_BUILD) (make web builds one)"

# The whole test suite built with -fsanitize=address,undefined, leak checks on.
test-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIPILE_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) $(if $(SANITIZE_SKIP),-E '$(SANITIZE_SKIP)')

# Every libFuzzer target for SECONDS seconds, side by side (clang, its own build).
fuzz: setup
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIPILE_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target tripile_fuzzers
	sh tests/fuzz/run.sh $(FUZZ_BUILD) $(SECONDS)

# The autoplayer over every packaged level and two seeds, under the sanitizers;
# some levels again on a damaged store and on one held across the quit.
soak: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIPILE_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target tripile prefs_lock_holder
	$(SANITIZE_ENV) sh tools/soak/soak.sh $(SANITIZE_BUILD)/tripile $(JOBS) \
	  $(SANITIZE_BUILD)/tests/engine_services/prefs_lock_holder

# Remakes the golden replays and their game events (tests/replays/) after a change
# that alters the game on purpose; the diff shows what it changed.
golden: build
	cmake --build $(BUILD) -j $(JOBS) --target replay_golden_maker
	$(BUILD)/tests/replays/replay_golden_maker tests/replays
	sh tests/replays/golden_test.sh $(BUILD)/tripile tests/replays

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target tripile_bench
	$(BUILD)/bench/engine/tripile_bench

# Frame times in a window under Xvfb: the largest packaged level in play (the
# autoplayer, a fixed seed) against the bare cube scene, alternating frame by
# frame, at both portrait sizes and a landscape one, with the mirror floor on
# (the default) and off (one window per process: a second GL context in a
# process would draw stale UI textures).
bench-frames: build
	cmake --build $(BUILD) -j $(JOBS) --target tripile_frames_bench
	for size in 540x960 1080x1920 900x600; do for mirror in on off; do \
	  xvfb-run -a -s "-screen 0 1200x2000x24" $(BUILD)/bench/frames/tripile_frames_bench --size $$size --mirror $$mirror || exit 1; \
	done; done

# Peak memory of the game on the largest packaged level, in a window under Xvfb and headless.
bench-memory: build
	sh bench/memory/peak_memory.sh $(BUILD)

# The Debian packages tripile and tripile-data in $(BUILD)/deb/, built from a copy of the
# sources by dpkg-buildpackage (debian/) and checked by lintian; install them with
# apt-get install ./$(BUILD)/deb/tripile_*.deb ./$(BUILD)/deb/tripile-data_*.deb
deb: setup
	sh tools/deb/make-packages.sh $(BUILD)/deb $(JOBS)

setup:
	@sh tools/setup/install-packages.sh $(PACKAGES)

web: setup web-setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTRIPILE_WEB_BUILD=$(abspath $(WEB_BUILD)) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target tripile_bake tripile_source_assets
	tools/web/build-deps.sh $(WEB_BUILD)/deps $(JOBS)
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTRIPILE_NATIVE_ASSETS=$(abspath $(BUILD))/assets -DTRIPILE_WEB_JOBS=$(JOBS) >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	sh tests/web/install-tools.sh $(WEB_BUILD)/npm

web-setup:
	@sh tools/setup/install-packages.sh $(WEB_PACKAGES)

web-serve: web
	@echo "Open http://127.0.0.1:$(WEB_PORT)/ in a browser (Ctrl+C stops the server)."
	/usr/bin/python3 tools/web/serve.py $(WEB_BUILD)/site --port $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(WEB_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
