# Two entry points for a fresh Debian 12 machine: `make demo` and `make test`.
# Both install whatever Debian packages are missing, configure and build first.
#
# `make test` runs three stages, each under its own heading (tests/run_stages.py): the normal
# build (build, format check, C++ and Python tests, install check); the sanitizer build
# (AddressSanitizer and UndefinedBehaviorSanitizer, build-asan/: C++ and Python tests again); and
# fuzzing (each fuzz target for FUZZ_SECONDS=20). A failed test does not stop it, a failed build
# does; any failure, sanitizer report or fuzz finding fails it. Its last line is the total:
# "total: N passed, N failed" (", N skipped" when tests were skipped). Before any of it, once the
# packages are there, tests/netns_run.sh is asked to run `true` as "make test": where it would
# refuse to run the tests (see there), make test stops at once with its message.
# Apart from it: `make fuzz` (60 s per target by default), `make soak` (100,000 exchanges).
#
# `make install` installs the Python module alone (see install below).

BUILD     ?= build
PYTHON    := /usr/bin/python3
JOBS      ?= $(shell nproc)
CMAKE_ARGS ?=

# Everything the build, the tests, the benchmarks and the demo need.
PACKAGES := g++ make cmake pkg-config git \
            cyclonedds-dev cyclonedds-tools \
            python3 python3-dev python3-pytest python3-numpy \
            libgtest-dev libgmock-dev googletest libbenchmark-dev \
            clang-format iproute2 util-linux procps \
            clang-16 libclang-rt-16-dev

# Every command that talks DDS runs through tests/netns_run.sh (isolated, or refused: see there),
# and so does ctest, which starts such commands (RUN): where no namespace can be made, the run
# holds the machine's loopback for its whole length and ctest starts its tests one at a time
# (netns_run.sh sets CTEST_PARALLEL_LEVEL to 1), so that a test's time limit counts only the test.
# Messages call each what the user ran.
ISOLATED = sh tests/netns_run.sh --as "make $@"
RUN      = sh tests/netns_run.sh --run --as "make $@"
CTEST    = CTEST_PARALLEL_LEVEL=$(JOBS) $(RUN) ctest --output-on-failure

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The sanitizer build. Reports stop the process (halt_on_error, -fno-sanitize-recover=all) and
# give it a failing exit status; leaks are reported at exit.
ASAN_BUILD ?= build-asan
LIBASAN    := $(shell gcc -print-file-name=libasan.so)
# Preloaded with the ASan runtime into the interpreter, which does not link the C++ library itself:
# without it ASan cannot find the real __cxa_throw when it starts, and the first C++ exception
# thrown inside an extension module (even one caught there) stops the process.
LIBSTDCXX  := $(shell g++ -print-file-name=libstdc++.so)
# Quoted for the sanitizers' option parser too: the clone's path may hold a blank.
LSAN_SUPP  := $(CURDIR)/tests/sanitizers/lsan.supp
SAN_OPTIONS := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1 \
               UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
               LSAN_OPTIONS="suppressions='$(LSAN_SUPP)':print_suppressions=0"
# The interpreter under the sanitizer: the ASan runtime preloaded into /usr/bin/python3, and leaks
# judged by the allocation's direct caller only (malloc_context_size=2), so that lsan.supp can
# drop what the interpreter and its own libraries leave behind without hiding leaks of our code
# that happen to be called from Python. Raise it to see deeper stacks when chasing a report.
PY_SAN_OPTIONS := $(subst detect_leaks=1,detect_leaks=1:malloc_context_size=2,$(SAN_OPTIONS))

# Fuzz targets (fuzz/): clang's libFuzzer, in a separate CMake build made with clang++-16.
# New inputs collect in $(FUZZ_BUILD)/corpus/<target>; the seeds in fuzz/corpus/<target> are read
# only. A crash or hang leaves its input in $(FUZZ_BUILD)/crashes/; once fixed, copy it into
# fuzz/corpus/<target>/, where every later run replays it first.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := response_record json_record status_header

SOAK_ARGS    ?=
SOAK_PY_ARGS ?=

# `make install` installs the extension module, and nothing else, into
# $(DESTDIR)$(PREFIX)/lib/python3.11/dist-packages (the CMake install rule), where Debian's
# /usr/bin/python3 finds it for PREFIX=/usr/local. DESTDIR stages the install elsewhere.
PREFIX  ?= /usr/local
DESTDIR ?=

# make test sets JUNIT to a file for each test step, and counts that step's results from it.
JUNIT ?=
ctest_junit  = $(if $(JUNIT),--output-junit $(JUNIT))
pytest_junit = $(if $(JUNIT),--junitxml=$(JUNIT))

.PHONY: all deps configure build install test test-cpp test-python test-install test-asan \
        asan-build test-asan-cpp test-asan-python fuzz fuzz-build soak demo bench format \
        format-check clean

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

# Through sudo only when the destination cannot be written as it is.
install: build
	@dir="$(DESTDIR)$(PREFIX)"; while [ ! -e "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	if [ -w "$$dir" ]; then sudo=; else sudo="$(SUDO)"; fi; \
	$$sudo env DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

test: deps
	@$(RUN) true
	@$(PYTHON) tests/run_stages.py --make "$(MAKE)" --build $(BUILD) --asan-build $(ASAN_BUILD) \
	  --fuzz-targets "$(FUZZ_TARGETS)" --fuzz-seconds 20

test-cpp:
	$(CTEST) --test-dir "$(BUILD)" $(ctest_junit)

# -s: the interpreter leaves out the user's own site-packages (~/.local), which would come before
# Debian's packages (a numpy of the user's own, say) and load the user's pytest plugins.
test-python:
	@PYTHONPATH="$(CURDIR)/$(BUILD)/python" CORVANE_BUILD="$(CURDIR)/$(BUILD)" \
	  $(ISOLATED) $(PYTHON) -s -m pytest -q tests/python $(pytest_junit)

# `make install` staged into a scratch DESTDIR: exactly the module must land there, and a fresh
# interpreter started in another folder must import it from there.
test-install: build
	@sh tests/install_check.sh "$(MAKE)" $(BUILD)

test-asan: asan-build
	@$(MAKE) --no-print-directory test-asan-cpp test-asan-python

asan-build: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_SANITIZE=ON \
	  $(CMAKE_ARGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan-cpp:
	$(SAN_OPTIONS) $(CTEST) --test-dir "$(ASAN_BUILD)" $(ctest_junit)

test-asan-python:
	@PYTHONPATH="$(CURDIR)/$(ASAN_BUILD)/python" CORVANE_BUILD="$(CURDIR)/$(ASAN_BUILD)" \
	  $(PY_SAN_OPTIONS) $(ISOLATED) env LD_PRELOAD="$(LIBASAN) $(LIBSTDCXX)" \
	  $(PYTHON) -s -m pytest -q -p no:cacheprovider tests/python $(pytest_junit)

fuzz-build: deps
	@CXX=clang++-16 cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each target runs alone for FUZZ_SECONDS; an input that takes over 5 s counts as a hang.
fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/crashes; \
	  log=$(FUZZ_BUILD)/$$t.log; \
	  if ! $(FUZZ_BUILD)/$${t}_fuzz -timeout=5 -max_total_time=$(FUZZ_SECONDS) \
	      -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/crashes/$$t- \
	      $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t >$$log 2>&1; then \
	    tail -n 60 $$log; echo "fuzz: $$t FAILED (input in $(FUZZ_BUILD)/crashes/)"; exit 1; \
	  fi; \
	  echo "fuzz: $$t passed: $$(sed -n 's/^stat::number_of_executed_units: *//p' $$log) execs" \
	    "in $(FUZZ_SECONDS) s, working corpus $$(ls $(FUZZ_BUILD)/corpus/$$t | wc -l) inputs"; \
	done

# 100,000 exchanges with every kind of stray answer mixed in, from C++ and then from Python (which
# also churns clients); each in its own network namespace, so nothing else on the machine's
# loopback takes part.
soak: build
	@$(ISOLATED) $(BUILD)/bench/soak $(SOAK_ARGS)
	@PYTHONPATH="$(CURDIR)/$(BUILD)/python" CORVANE_BUILD="$(CURDIR)/$(BUILD)" \
	  $(ISOLATED) $(PYTHON) bench/soak.py $(SOAK_PY_ARGS)

demo: build
	@$(ISOLATED) $(PYTHON) examples/run_demo.py --build $(BUILD)

# The RPC exchange against the raw DDS echo beneath it, what a client costs to make beside a bare
# DDS participant, then the Python layer against the SDK's own exchange; each in its own network
# namespace. Then the audio reply decoders against
# json::parse of the same texts, send_pcm_data against an exchange of the same body, and
# AudioClient's latency beside get_mode and its threads, descriptors and memory; then the
# speech operations (bench/speech_bench.py). Last, calls waiting for their answer under a flood of
# foreign replies, then of foreign operation events (10 s each).
bench: build
	@$(ISOLATED) $(BUILD)/bench/rpc_roundtrip
	@$(ISOLATED) $(BUILD)/bench/client_cost
	@PYTHONPATH="$(CURDIR)/$(BUILD)/python" CORVANE_BUILD="$(CURDIR)/$(BUILD)" \
	  $(ISOLATED) $(PYTHON) bench/get_mode_bench.py --build $(BUILD)
	@$(BUILD)/bench/audio_records
	@$(ISOLATED) $(BUILD)/bench/audio_pcm
	@PYTHONPATH="$(CURDIR)/$(BUILD)/python" CORVANE_BUILD="$(CURDIR)/$(BUILD)" \
	  $(ISOLATED) $(PYTHON) bench/audio_bench.py --build $(BUILD)
	@PYTHONPATH="$(CURDIR)/$(BUILD)/python" CORVANE_BUILD="$(CURDIR)/$(BUILD)" \
	  $(ISOLATED) $(PYTHON) bench/speech_bench.py --build $(BUILD)
	@$(ISOLATED) $(PYTHON) bench/detections_bench.py --build $(BUILD)
	@$(ISOLATED) $(BUILD)/bench/answer_flood --mode replies
	@$(ISOLATED) $(BUILD)/bench/answer_flood --mode events

format:
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

# Every C++ source as .clang-format wants it; `make format` mends what this finds.
format-check: deps
	@git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
