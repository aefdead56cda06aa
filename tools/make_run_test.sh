#!/usr/bin/env bash
# Runs `make run` against stand-ins for CMake and the program, so that only the Makefile's
# run target is on trial: how make takes each way the program ends.
#
#   make_run_test.sh <source folder>
set -uo pipefail

source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/stand-ins" "$work/build/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/stand-ins/cmake"
# The program ends with the code the case gives it.
printf '#!/bin/sh\nexit "$FAKE_STATUS"\n' >"$work/build/bin/normprob"
# Every package asked for is there, so tools/needs installs nothing.
printf '#!/bin/sh\nprintf "%%s\\n" "$@"\n' >"$work/query"
chmod +x "$work/stand-ins/cmake" "$work/build/bin/normprob" "$work/query"

# case | the program's exit code | make's | what make reports
while IFS='|' read -r case program wanted_status wanted_report; do
  output=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL PATH="$work/stand-ins:$PATH" FAKE_STATUS="$program" \
           KORVO_NEEDS_QUERY="$work/query" make -s -C "$source" run BUILD="$work/build" PROGRAM=normprob 2>&1)
  status=$?
  report=$(grep -o 'Error [0-9]*' <<<"$output")
  if [ "$status|$report" != "$wanted_status|$wanted_report" ]; then
    printf '%s: make ended with %s and reported "%s", wanted %s and "%s"\n%s\n' \
      "$case" "$status" "$report" "$wanted_status" "$wanted_report" "$output" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
a normal end|0|0|
Ctrl+C, a normal way out|255|0|
an invalid number in a data file|3|2|Error 3
the terminal cannot be used|2|2|Error 2
ended by SIGTERM|143|2|Error 143
CASES

exit $((failures > 0))
