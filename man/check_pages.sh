#!/usr/bin/env bash
# Checks the manual pages as configured: groff formats each without a warning; each has the
# sections of a page of the suite, in order and none empty, with the NAME line that whatis
# reads and --help and --version in its SYNOPSIS; and its EXIT STATUS lists the codes of the README's table of exit codes, in order.
# normprob's page states the error bound of the README's accuracy table.
#
#   check_pages.sh <README.md> <page>... [--tools <page>...]
#
# The pages after --tools are those of the command-line tools beside the programs: they
# are checked for groff's warnings, their sections and their NAME line only.
set -uo pipefail

readme=$1
shift
if ! command -v groff >/dev/null; then
  echo "groff was not found: install the Debian package groff-base (make test does)" >&2
  exit 1
fi
failures=0

fail() {
  printf '%s: %s\n' "$1" "$2" >&2
  failures=$((failures + 1))
}

expect() {
  local where=$1 what=$2 got=$3 wanted=$4
  if [ "$got" != "$wanted" ]; then
    fail "$where" "$what"
    printf '  got:    %s\n  wanted: %s\n' "$got" "$wanted" >&2
  fi
}

readme_codes=$(awk -F'|' '/^## / { inside = ($0 == "## Exit codes"); next }
                         inside && $2 ~ /^ *[0-9]+ *$/ { gsub(/ /, "", $2); print $2 }' "$readme" |
               paste -sd' ')
[ -n "$readme_codes" ] || fail "$readme" "no table under \"## Exit codes\""

sections="NAME|SYNOPSIS|DESCRIPTION|ENVIRONMENT|FILES|EXIT STATUS|SEE ALSO"

# normprob's worst absolute error in the README's accuracy table, as a decimal (1.2e-05 is
# 0.000012): its page states the same bound.
normprob_error=$(awk -F'|' '$2 ~ /^ *normprob *$/ { printf "%.10f\n", $4; exit }' "$readme" | sed 's/0*$//')
[ -n "$normprob_error" ] || fail "$readme" "no row for normprob in the accuracy table"

# The lines of one section of a page, without its heading.
section() {
  awk -v wanted="$2" '/^\.SH / { inside = (substr($0, 5) == wanted); next } inside' "$1"
}

tool=false
for page in "$@"; do
  if [ "$page" = --tools ]; then
    tool=true
    continue
  fi
  name=$(basename "$page" .1)
  warnings=$(groff -ww -man -z "$page" 2>&1)
  status=$?
  expect "$page" "groff's warnings and status" "$warnings / $status" " / 0"

  expect "$page" "sections" "$(sed -n 's/^\.SH //p' "$page" | paste -sd'|')" "$sections"
  IFS='|' read -ra wanted_sections <<<"$sections"
  for heading in "${wanted_sections[@]}"; do
    [ -n "$(section "$page" "$heading" | tr -d '[:space:]')" ] || fail "$page" "empty $heading"
  done
  expect "$page" "NAME line" "$(section "$page" NAME | head -1 | sed 's/ \\- .*//')" "$name"
  for option in help version; do
    section "$page" SYNOPSIS | grep -qx "\.B $name \\\\-\\\\-$option" || fail "$page" "SYNOPSIS without --$option"
  done

  $tool && continue
  environment=$(section "$page" ENVIRONMENT)
  for variable in KORVO_DRIVE KORVO_PRINTER NO_COLOR; do
    grep -qx "\.B $variable" <<<"$environment" || fail "$page" "ENVIRONMENT without $variable"
  done
  section "$page" FILES | grep -q 'KORVO_DRIVE/KORVO/DATA1/' || fail "$page" "FILES without the data directory"
  if [ "$name" = normprob ]; then
    section "$page" DESCRIPTION | grep -qw -- "at most $normprob_error" ||
      fail "$page" "DESCRIPTION without the error bound of the README's table, at most $normprob_error"
  fi

  page_codes=$(section "$page" "EXIT STATUS" |
               awk 'previous == ".TP" && /^\.B [0-9]+$/ { print $2 } { previous = $0 }' | paste -sd' ')
  expect "$page" "exit codes against the README's" "$page_codes" "$readme_codes"
done

exit $((failures > 0))
