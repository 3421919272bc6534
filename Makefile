# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev \
  libepoxy-dev libglm-dev libsqlite3-dev libgtest-dev libbenchmark-dev \
  fonts-noto-cjk fonts-noto-color-emoji fonts-noto-core xvfb xauth libgl1-mesa-dri xdotool \
  dpkg-dev appstream desktop-file-utils

.PHONY: run build test setup bench bench-frames deb clean

run: build
	$(BUILD)/tripile

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target tripile_bench
	$(BUILD)/bench/engine/tripile_bench

# Frame times in a window under Xvfb: the bare cube scene against the largest
# packaged level, alternating frame by frame, at both portrait sizes (one window
# per process: a second GL context in a process would draw stale UI textures).
bench-frames: build
	cmake --build $(BUILD) -j $(JOBS) --target tripile_frames_bench
	for size in 540x960 1080x1920; do \
	  xvfb-run -a -s "-screen 0 1200x2000x24" $(BUILD)/bench/frames/tripile_frames_bench --size $$size || exit 1; \
	done

# A Debian package of the game in $(BUILD)/ (install it with apt-get install ./$(BUILD)/tripile_*.deb).
deb: build
	cd $(BUILD) && cpack -G DEB

setup:
	@sh tools/setup/install-packages.sh $(PACKAGES)

clean:
	rm -rf $(BUILD)
