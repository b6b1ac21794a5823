# Tarvelo: `make run` starts it, `make test` runs every test. Both install
# what a fresh Debian 12 machine lacks, configure with CMake and build.

BUILD    ?= build
TUR      ?= RelWithDebInfo
CMAKE_EK ?=
JOBS     := $(shell nproc 2>/dev/null || echo 2)
GRUPLAR  ?= temel pencere
# more ctest options, e.g. CTEST_EK="-LE tarayici" leaves out the browser tests
CTEST_EK ?=

.PHONY: all build run test bench bench-peers test-windows deb zip-windows clean kur

all: build

kur:
	@.ci/kur $(GRUPLAR)

build: kur
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TUR) $(CMAKE_EK)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/tarvelo $(ARGS)

test: GRUPLAR = temel pencere tarayici fuzz prometheus
test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j$(JOBS) --timeout 300 $(CTEST_EK)

bench: GRUPLAR = temel pencere bench
bench: TUR = Release
bench: BUILD = build-bench
bench: build
	@set -e; for B in $(BUILD)/bench/bench_*; do echo "== $$B"; $$B; done

# the running agent beside btop and top and two floors, at 6 to 3,200 processes
# (bench/esler.py; ESLER_SURE, ESLER_TEKRAR, ESLER_SAYILAR set its runs)
bench-peers: TUR = Release
bench-peers: BUILD = build-bench
bench-peers: GRUPLAR = temel pencere esler
bench-peers: kur
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TUR) -DTARVELO_BENCH=ON $(CMAKE_EK)
	cmake --build $(BUILD) -j$(JOBS) --target tarvelo esler_taban
	python3 bench/esler.py $(BUILD)

clean:
	rm -rf build build-*

# cross-builds for 64-bit Windows and runs the Windows tests under Wine
test-windows:
	.ci/windows

# build-deb/tarvelo_*.deb (the window) and tarvelo-penceresiz_*.deb (no Qt), checked by lintian
deb: GRUPLAR = deb
deb: kur
	JOBS=$(JOBS) paket/deb

# build-zip/tarvelo-<version>-win64.zip: the portable Windows folder
zip-windows:
	JOBS=$(JOBS) paket/zip-windows
