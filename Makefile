# Thin wrapper around CMake presets.
#   make play       build and start the game
#   make test       build and run every test
#   make bench      build and run every benchmark
#   make asan-test  run the tests under address and undefined-behaviour sanitizers
#   make soak       the autoplay bot plays quick challenges and tournaments in the sanitizer build
#   make fuzz       build the libFuzzer programs (clang) and run each for FUZZ_SECONDS (600)
#   make deps       install the Debian packages the build needs (only the missing ones)
#   make web        build the game for a browser into build/web/ (see docs/web.md)
#   make play-web   build it and serve it on 127.0.0.1 (PORT, 8080)

PACKAGES := build-essential cmake pkg-config ninja-build libsdl2-dev libsdl2-mixer-dev \
            libsdl2-ttf-dev libsdl2-image-dev libcairo2-dev libfreetype-dev libpugixml-dev nlohmann-json3-dev \
            libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core zlib1g-dev \
            xvfb xauth

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The web version: Debian's emscripten, and the Debian tools that fetch and build the libraries' sources.
WEB_PACKAGES := emscripten nodejs dpkg-dev autotools-dev cmake ninja-build pkg-config patch
PORT ?= 8080

.PHONY: deps configure build play test bench asan-test soak fuzz clean web web-deps play-web

# Installs whichever of the Debian packages given ($(1)) are not installed yet.
define install-missing
@missing=""; \
for p in $(1); do \
  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
done; \
if [ -n "$$missing" ]; then \
  echo "Installing:$$missing"; \
  $(SUDO) apt-get update && \
  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
fi
endef

deps:
	$(call install-missing,$(PACKAGES))

web-deps:
	$(call install-missing,$(WEB_PACKAGES))

web: web-deps
	@set -e; \
	export NODE_PATH=/usr/share/nodejs; \
	prefix="$$(JOBS=$(JOBS) web/build-deps.sh | tail -1)"; \
	emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCREASE_WEB_DEPS="$$prefix" >/dev/null; \
	cmake --build build/web -j $(JOBS) --target crease; \
	version="$$(web/package-page.sh build/web)"; \
	echo "The web version ($$version) is in build/web/: serve that folder from any static host,"; \
	echo "or run 'make play-web' to serve it on http://127.0.0.1:$(PORT)/"

play-web: web
	node web/serve.js build/web $(PORT)

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

play: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	  echo "No display found: running under xvfb-run (nothing will be visible)."; \
	  xvfb-run -a -s "-screen 0 1280x1024x24" build/default/crease $(ARGS); \
	else \
	  build/default/crease $(ARGS); \
	fi

test: build
	ctest --preset default -j $(JOBS)

bench: build
	@set -e; found=0; \
	for b in build/default/bench/bench_*; do \
	  [ -x "$$b" ] || continue; found=1; \
	  echo "== $$b"; "$$b"; \
	done; \
	[ $$found = 1 ] || echo "No benchmarks were built."

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j $(JOBS)

soak: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target crease
	JOBS=$(JOBS) .ci/soak build/asan

FUZZ_SECONDS ?= 600

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCREASE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/fuzz -j $(JOBS) --target fuzzers
	fuzz/run-all.sh build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
