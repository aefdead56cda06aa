#!/bin/sh
# The built datacsv as a shell runs it: the drive from KORVO_DRIVE, else HOME; the summary
# on standard output, messages on standard error; the exit codes.
# Usage: datacsv_cli_test.sh path/to/datacsv
set -u
datacsv=$1
# Every file the script makes is in its scratch folder: without one it stops, as "$scratch/x"
# would name a file outside it.
scratch=$(mktemp -d) && [ -d "$scratch" ] || { echo "no scratch folder" >&2; exit 1; }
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
expect "import summary" "XY.DAT: 2 columns, 3 values; line 1 taken as labels
  column 1: \"x\", 2 items
  column 2: \"y\", 1 item" "$out"
expect "import messages" "" "$(cat "$scratch/err")"
[ -f "$scratch/drive/KORVO/DATA1/XY.DAT" ] || fail "XY.DAT not written on KORVO_DRIVE"

out=$(KORVO_DRIVE="$scratch/drive" "$datacsv" export XY.DAT | od -An -c | tr -s ' ')
expect "export to standard output" "$(printf 'column1,column2\r\n1,2\r\n3,\r\n' | od -An -c | tr -s ' ')" "$out"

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

data="$scratch/drive/KORVO/DATA1"
leftovers() { ls -A "$1" | grep -c '^\.korvo-new-'; }

# A file-size limit: a failed write (exit 4), and no temporary file left.
awk 'BEGIN { for (i = 0; i < 30000; i++) print i }' > "$scratch/big.csv"
(ulimit -f 100; KORVO_DRIVE="$scratch/drive" "$datacsv" import "$scratch/big.csv" BIG.DAT 2>/dev/null)
expect "import past the file-size limit" 4 $?
expect "leftovers of the import past the limit" 0 "$(leftovers "$data")"
(ulimit -f 100; KORVO_DRIVE="$scratch/drive" "$datacsv" import "$scratch/big.csv" BIG.DAT >/dev/null 2>&1)
KORVO_DRIVE="$scratch/drive" "$datacsv" import "$scratch/big.csv" BIG.DAT > /dev/null
(ulimit -f 100; KORVO_DRIVE="$scratch/drive" "$datacsv" export BIG.DAT "$scratch/big-out.csv" 2>/dev/null)
expect "export past the file-size limit" 4 $?
expect "leftovers of the export past the limit" 0 "$(leftovers "$scratch")"

# SIGTERM while the input comes: the process ends by it and leaves nothing.
# Opened for writing, a name that is not a FIFO would become a file holding the input.
mkfifo "$scratch/slow" && [ -p "$scratch/slow" ] || { echo "no FIFO in the scratch folder" >&2; exit 1; }
KORVO_DRIVE="$scratch/drive" "$datacsv" import "$scratch/slow" SLOW.DAT 2>/dev/null &
pid=$!
exec 3>"$scratch/slow"
printf '1\n2\n' >&3
sleep 0.3
kill -TERM $pid
wait $pid
expect "import ended by SIGTERM" 143 $?
exec 3>&-
[ -e "$data/SLOW.DAT" ] && fail "SLOW.DAT written after SIGTERM"
expect "leftovers after SIGTERM" 0 "$(leftovers "$data")"

# A file that takes the name while the input comes is kept: exit 9.
KORVO_DRIVE="$scratch/drive" "$datacsv" import "$scratch/slow" RACE.DAT 2>/dev/null &
pid=$!
exec 3>"$scratch/slow"
sleep 0.3
printf 'mine\r\n' > "$data/RACE.DAT"
printf '1\n' >&3
exec 3>&-
wait $pid
expect "a name taken meanwhile" 9 $?
expect "the file that took the name" "mine" "$(tr -d '\r' < "$data/RACE.DAT")"
expect "leftovers after the refused rename" 0 "$(leftovers "$data")"

# Export writes where the name leads: through a link to its target, into a FIFO.
printf 'old\n' > "$scratch/target.csv"
ln -s target.csv "$scratch/link.csv"
KORVO_DRIVE="$scratch/drive" "$datacsv" export --force XY.DAT "$scratch/link.csv"
expect "export --force through a link" 0 $?
[ -L "$scratch/link.csv" ] || fail "the link was replaced"
expect "the link's target written" "column1,column2" "$(head -1 "$scratch/target.csv" | tr -d '\r')"
mkfifo "$scratch/out.fifo"
head -1 "$scratch/out.fifo" > "$scratch/fifo-read" &
reader=$!
KORVO_DRIVE="$scratch/drive" "$datacsv" export XY.DAT "$scratch/out.fifo"
expect "export into a FIFO" 0 $?
wait $reader
[ -p "$scratch/out.fifo" ] || fail "the FIFO was replaced"
expect "the FIFO's reader" "column1,column2" "$(tr -d '\r' < "$scratch/fifo-read")"

# Standard streams closed at the start: no file takes their numbers, and an export to a
# standard output that was closed fails as it did, not into the null device. An import
# whose summary is lost has written its file, and fails for the summary.
KORVO_DRIVE="$scratch/drive" "$datacsv" import "$scratch/in.csv" CLOSED.DAT 1>&- 2>&-
expect "import with output and error closed" 4 $?
expect "the file imported with output and error closed" \
  "$(KORVO_DRIVE="$scratch/drive" "$datacsv" export XY.DAT)" "$(KORVO_DRIVE="$scratch/drive" "$datacsv" export CLOSED.DAT)"
expect "leftovers of the import with output and error closed" 0 "$(leftovers "$data")"
KORVO_DRIVE="$scratch/drive" "$datacsv" export XY.DAT - 1>&- 2>"$scratch/err"
expect "export to a closed standard output" 4 $?
expect "the reason of the closed standard output" 1 "$(grep -c '^datacsv: file operation failed: writing standard output: Bad file descriptor$' "$scratch/err")"
KORVO_DRIVE="$scratch/drive" "$datacsv" export XY.DAT - 1>&- 2>&-
expect "export to a closed standard output, error closed too" 4 $?
KORVO_DRIVE="$scratch/drive" "$datacsv" export XY.DAT - < /dev/null 0<&- > "$scratch/stdin-closed.csv"
expect "export with standard input closed" 0 $?
expect "the export with standard input closed" "column1,column2" "$(head -1 "$scratch/stdin-closed.csv" | tr -d '\r')"

# A standard output that fails says why; one whose reader has gone ends quietly by SIGPIPE,
# as cat does.
if [ -w /dev/full ]; then
  KORVO_DRIVE="$scratch/drive" "$datacsv" export BIG.DAT - > /dev/full 2>"$scratch/err"
  expect "export to a full standard output" 4 $?
  expect "the reason of the full standard output" 1 "$(grep -c '^datacsv: disk full: writing standard output: No space left on device$' "$scratch/err")"
fi
status=$( { KORVO_DRIVE="$scratch/drive" "$datacsv" export BIG.DAT - 2>"$scratch/err"; echo $? > "$scratch/status"; } | head -1 > /dev/null; cat "$scratch/status")
expect "export into a pipe whose reader has gone" 141 "$status"
expect "messages of the export into a gone reader" "" "$(cat "$scratch/err")"

# What datacsv says of itself or of an import reaches standard output, or the run fails
# (exit 4) saying why; the imported file is written all the same.
if [ -w /dev/full ]; then
  "$datacsv" --help > /dev/full 2>"$scratch/err"
  expect "--help into a full output" 4 $?
  expect "the reason of --help's failure" "datacsv: disk full: writing standard output: No space left on device" \
    "$(cat "$scratch/err")"
  KORVO_DRIVE="$scratch/drive" "$datacsv" import "$scratch/in.csv" FULL.DAT > /dev/full 2>"$scratch/err"
  expect "an import whose summary is lost" 4 $?
  expect "the reason of the lost summary" "datacsv: disk full: writing standard output: No space left on device" \
    "$(cat "$scratch/err")"
  expect "the file imported all the same" "$(KORVO_DRIVE="$scratch/drive" "$datacsv" export XY.DAT)" \
    "$(KORVO_DRIVE="$scratch/drive" "$datacsv" export FULL.DAT)"
fi
"$datacsv" --version >&- 2>"$scratch/err"
expect "--version into a closed output" 4 $?
expect "the reason of --version's failure" "datacsv: file operation failed: writing standard output: Bad file descriptor" \
  "$(cat "$scratch/err")"

# The cause first: past the file-size limit.
(ulimit -f 100; KORVO_DRIVE="$scratch/drive" "$datacsv" import "$scratch/big.csv" LIMIT.DAT 2>"$scratch/err")
expect "the cause of a write past the limit" "datacsv: file-size limit reached: writing LIMIT.DAT: File too large" \
  "$(head -1 "$scratch/err")"

# What an argument holds is shown, not acted on by the terminal.
"$datacsv" import "--x$(printf '\033')[2J" a.csv A.DAT 2>"$scratch/err"
expect "an option holding an escape" 2 $?
expect "the option shown" "datacsv: unknown option --x?[2J" "$(head -1 "$scratch/err")"

[ "$failures" -eq 0 ]
