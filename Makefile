# Thin wrapper over CMake: `make`, `make test`, `make run PROGRAM=<name>`.
BUILD ?= build
PROGRAM ?= normprob
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

export KORVO_DRIVE ?= $(CURDIR)/examples/drive
export KORVO_PRINTER ?= $(CURDIR)/$(BUILD)/LPT1.txt

.PHONY: all configure test run clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: all
	$(BUILD)/bin/$(PROGRAM)

clean:
	rm -rf $(BUILD)
