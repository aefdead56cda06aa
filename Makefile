# Thin wrapper over CMake: `make`, `make test`, `make test-sanitize`, `make fuzz`,
# `make run PROGRAM=<name>`, `make install`, `make package`, `make bench`. Each first
# installs the Debian packages it needs that are missing (tools/needs).
BUILD ?= build
PROGRAM ?= normprob
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# A build folder made here for the programs alone leaves the tests out, so that they need
# nothing more than the compiler, CMake and ncursesw; `make test` turns them on.
CONFIGURE = cmake -S . -B $(BUILD)
CONFIGURE_FRESH = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF)

.PHONY: all test test-sanitize fuzz run install package accuracy bench clean

all:
	@tools/needs build
	$(CONFIGURE) $(CONFIGURE_FRESH)
	cmake --build $(BUILD) -j $(JOBS)

test:
	@tools/needs test
	$(CONFIGURE) -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests on a build of everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# which end a test at their first error; the end-to-end runs fail on a report of the program.
SANITIZE_BUILD ?= $(BUILD)-sanitize
test-sanitize: export ASAN_OPTIONS ?= detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
test-sanitize: export UBSAN_OPTIONS ?= print_stacktrace=1
test-sanitize:
	@tools/needs test
	cmake -S . -B $(SANITIZE_BUILD) -DBUILD_TESTING=ON -DKORVO_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# The fuzz targets of fuzz/ (libFuzzer, with the sanitizers), built with clang in a folder
# of their own and each run for FUZZ_SECONDS on its seed corpus; any finding fails.
FUZZ_BUILD ?= $(BUILD)-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@tools/needs fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF -DKORVO_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	fuzz/run $(FUZZ_BUILD)/fuzz $(FUZZ_SECONDS)

# Ctrl+C, the programs' usual way out (exit code 255), ends the run as a normal end does; any
# other code stays make's error, as the program reported it (tools/run_program).
run: export KORVO_DRIVE ?= $(CURDIR)/examples/drive
run: export KORVO_PRINTER ?= $(abspath $(BUILD)/LPT1.txt)
run:
	@tools/needs build
	$(CONFIGURE) $(CONFIGURE_FRESH)
	cmake --build $(BUILD) --target $(PROGRAM) -j $(JOBS)
	tools/run_program $(BUILD)/bin/$(PROGRAM)

# The significances the programs show next to the exact values of Boost.Math.
ACCURACY_BUILD ?= $(BUILD)-accuracy
accuracy:
	@tools/needs accuracy
	cmake -S . -B $(ACCURACY_BUILD) -DBUILD_TESTING=OFF -DKORVO_ACCURACY=ON
	cmake --build $(ACCURACY_BUILD) -j $(JOBS) --target accuracy
	$(ACCURACY_BUILD)/tools/accuracy/accuracy
# `make install` and `make package` build the programs alone in a folder of their own, so
# that they compile none of the tests whatever the main build folder holds. The prefix is
# set when that folder is configured, as the manual pages name the installed example drive.
PREFIX ?= /usr/local
INSTALL_BUILD ?= $(BUILD)-install
CONFIGURE_INSTALL = cmake -S . -B $(INSTALL_BUILD) -DBUILD_TESTING=OFF

install:
	@tools/needs build
	$(CONFIGURE_INSTALL) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(INSTALL_BUILD) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(INSTALL_BUILD)

# A Debian package installs under /usr.
package:
	@tools/needs package
	$(CONFIGURE_INSTALL) -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(INSTALL_BUILD) -j $(JOBS)
	cd $(INSTALL_BUILD) && cpack -G DEB

# The programs and the benchmarks built, then both run; bench/RESULTS.md is rewritten. A
# folder of their own, so that the programs are timed as `make` builds them. Each case is
# printed under its goal; a goal missed is a figure to look into and leaves the exit status
# 0, as the times are the machine's too; a case that does not run as written fails.
BENCH_BUILD ?= $(BUILD)-bench
bench:
	@tools/needs bench
	cmake -S . -B $(BENCH_BUILD) -DBUILD_TESTING=OFF -DKORVO_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	bench/run --build $(BENCH_BUILD) --results bench/RESULTS.md

clean:
	rm -rf $(BUILD) $(INSTALL_BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(ACCURACY_BUILD) $(BENCH_BUILD)
