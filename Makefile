# Two entry points for a fresh Debian 12 machine: `make demo` and `make test`.
# Both install whatever Debian packages are missing, configure and build first.

BUILD     ?= build
PYTHON    := /usr/bin/python3
JOBS      ?= $(shell nproc)
CMAKE_ARGS ?=

# Everything the build, the tests, the benchmarks and the demo need.
PACKAGES := g++ make cmake pkg-config git \
            cyclonedds-dev cyclonedds-tools \
            python3 python3-dev python3-pytest python3-numpy \
            libgtest-dev libgmock-dev googletest libbenchmark-dev \
            clang-format iproute2 util-linux procps

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build test test-cpp test-python demo bench format clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build test-cpp test-python

test-cpp:
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-python:
	@if ls tests/python/test_*.py >/dev/null 2>&1; then \
	  PYTHONPATH=$(CURDIR)/$(BUILD)/python CORVANE_BUILD=$(CURDIR)/$(BUILD) \
	    $(PYTHON) -m pytest -q tests/python; \
	else echo "no Python tests yet"; fi

demo: build
	@$(PYTHON) examples/run_demo.py --build $(BUILD)

bench: build
	@$(BUILD)/bench/rpc_roundtrip

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
