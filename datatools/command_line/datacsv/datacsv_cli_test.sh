#!/bin/sh
# The built datacsv as a shell runs it: the drive from KORVO_DRIVE, else HOME; the summary
# on standard output, messages on standard error; the exit codes.
# Usage: datacsv_cli_test.sh path/to/datacsv
set -u
datacsv=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect() {  # expect <what> <wanted> <got>
  [ "$2" = "$3" ] || fail "$1: wanted [$2], got [$3]"
}

mkdir -p "$scratch/drive/KORVO/DATA1" "$scratch/home/KORVO/DATA1"
printf 'x,y\r\n1,2\r\n3,\r\n' > "$scratch/in.csv"

out=$(KORVO_DRIVE="$scratch/drive" "$datacsv" import "$scratch/in.csv" XY.DAT 2>"$scratch/err")
expect "import exit code" 0 $?
expect "import summary" "XY.DAT: 2 columns, 3 values; the labels on line 1 left out" "$out"
expect "import messages" "" "$(cat "$scratch/err")"
[ -f "$scratch/drive/KORVO/DATA1/XY.DAT" ] || fail "XY.DAT not written on KORVO_DRIVE"

out=$(KORVO_DRIVE="$scratch/drive" "$datacsv" export XY.DAT | od -An -c | tr -s ' ')
expect "export to standard output" " 1 , 2 \r \n 3 , \r \n" "$out"

env -u KORVO_DRIVE HOME="$scratch/home" "$datacsv" import - HOME.DAT < "$scratch/in.csv" > /dev/null
expect "import from standard input to HOME" 0 $?
[ -f "$scratch/home/KORVO/DATA1/HOME.DAT" ] || fail "HOME.DAT not written under HOME"

out=$(KORVO_DRIVE="$scratch/drive" "$datacsv" import "$scratch/in.csv" XY.DAT 2>"$scratch/err")
expect "refusal exit code" 9 $?
expect "refusal output" "" "$out"
expect "refusal message" "datacsv: XY.DAT already exists in $scratch/drive/KORVO/DATA1: give --force to replace it
datacsv: XY.DAT was not written" "$(cat "$scratch/err")"

"$datacsv" > /dev/null 2>&1
expect "usage exit code" 2 $?
"$datacsv" --help | grep -q '^EXIT STATUS$' || fail "no manual on --help"

[ "$failures" -eq 0 ]
