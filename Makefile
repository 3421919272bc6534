# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES := g++ cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev \
  libepoxy-dev libglm-dev libsqlite3-dev libgtest-dev libbenchmark-dev \
  fonts-noto-cjk fonts-noto-color-emoji fonts-noto-core xvfb xauth libgl1-mesa-dri xdotool python3 \
  dpkg-dev appstream desktop-file-utils

.PHONY: run build test setup bench deb golden clean

run: build
	$(BUILD)/tripile

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Remakes the golden replays and their game events (tests/replays/) after a change
# that alters the game on purpose; the diff shows what it changed.
golden: build
	cmake --build $(BUILD) -j $(JOBS) --target replay_golden_maker
	$(BUILD)/tests/replays/replay_golden_maker tests/replays
	sh tests/replays/golden_test.sh $(BUILD)/tripile tests/replays

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target tripile_bench
	$(BUILD)/bench/engine/tripile_bench

# A Debian package of the game in $(BUILD)/ (install it with apt-get install ./$(BUILD)/tripile_*.deb).
deb: build
	cd $(BUILD) && cpack -G DEB

setup:
	@sh tools/setup/install-packages.sh $(PACKAGES)

clean:
	rm -rf $(BUILD)
