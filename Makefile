# Two entry points do all set-up on a fresh Debian 12 machine:
#   make test   install missing packages, configure, build, run every test
#   make run    install missing packages, configure, build, start the program
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

# Debian packages the build, the tests and the program need (libsqlite3-dev:
# the benchmarks' reference only).
PACKAGES := build-essential cmake ninja-build pkg-config \
	libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev \
	qt6-base-dev qt6-translations-l10n libgl-dev libsodium-dev \
	xvfb xauth poppler-utils fonts-dejavu-core fonts-liberation \
	python3 python3-dbf python3-dbfread libsqlite3-dev \
	libxml2-dev libssl-dev

.PHONY: all deps configure build test run bench fuzz deb clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
		$$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y --no-install-recommends $$missing; \
	fi

# ccache, where the machine has it, keeps rebuilds of several checkouts short.
CCACHE := $(shell command -v ccache 2>/dev/null)

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE))

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target raktar raktar-db
	./scripts/run.sh $(BUILD_DIR)

bench: build
	./scripts/bench.sh $(BUILD_DIR)

# libFuzzer targets need clang; they live in their own build directory.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAKTAR_FUZZ=ON -DRAKTAR_GUI=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzzers

# The Debian package (tests left out), built from a copy in build-deb/.
deb: PACKAGES += debhelper dpkg-dev
deb: deps
	./scripts/build_deb.sh build-deb

clean:
	rm -rf $(BUILD_DIR) build-fuzz build-deb
