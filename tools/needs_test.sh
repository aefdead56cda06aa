#!/usr/bin/env bash
# Runs tools/needs against stand-ins: the package query, apt-get, id and sudo, so that no
# case depends on what this machine has installed or on who runs the test.
set -uo pipefail

needs="$(cd "$(dirname "$0")" && pwd)/needs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir "$work/bin"
# id -u answers the user the case pretends to be.
cat >"$work/bin/id" <<'EOF'
#!/bin/sh
echo "$FAKE_UID"
EOF
# sudo -n runs its command as root when the case grants it, else fails as sudo does
# when it would have to ask for a password.
cat >"$work/bin/sudo" <<'EOF'
#!/bin/sh
[ "$1" = -n ] && [ "$FAKE_SUDO" = yes ] || exit 1
shift
FAKE_UID=0 exec "$@"
EOF
# The query reports every package asked for as installed, except those in FAKE_MISSING
# (all of them when it is "all").
cat >"$work/query" <<'EOF'
#!/bin/sh
for package in "$@"; do
  case " $FAKE_MISSING " in *" $package "*|" all ") ;; *) echo "$package" ;; esac
done
EOF
# apt-get writes down what it was asked and by whom.
cat >"$work/apt-get" <<'EOF'
#!/bin/sh
echo "uid $(id -u): $*" >>"$FAKE_LOG"
EOF
# dpkg-query as Debian's prints it: found packages only, and status 1 when one is unknown.
cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
shift 2
status=0
for package in "$@"; do
  case $package in
    tmux) echo "tmux deinstall ok config-files" ;;
    python3) echo "dpkg-query: no packages found matching python3" >&2; status=1 ;;
    *) echo "$package install ok installed" ;;
  esac
done
exit $status
EOF
chmod +x "$work/bin/"* "$work/query" "$work/apt-get"

# run_needs <set> <missing> <uid> <sudo works: yes|no>: sets status, output and log.
run_needs() {
  rm -f "$work/log"
  touch "$work/log"
  output=$(PATH="$work/bin:$PATH" FAKE_LOG="$work/log" FAKE_MISSING="$2" FAKE_UID="$3" \
           FAKE_SUDO="$4" KORVO_NEEDS_QUERY="$work/query" KORVO_NEEDS_INSTALL="$work/apt-get" \
           "$needs" "$1" 2>&1)
  status=$?
  log=$(cat "$work/log")
}

expect() {
  local case=$1 what=$2 got=$3 wanted=$4
  if [ "$got" != "$wanted" ]; then
    printf '%s: %s\n  got:    %s\n  wanted: %s\n' "$case" "$what" "$got" "$wanted" >&2
    failures=$((failures + 1))
  fi
}

# case | set | missing | uid | sudo | status | apt-get calls
while IFS='|' read -r case set missing uid sudo wanted_status wanted_log; do
  run_needs "$set" "$missing" "$uid" "$sudo"
  expect "$case" "status" "$status" "$wanted_status"
  expect "$case" "apt-get calls" "$log" "$(printf '%b' "$wanted_log")"
  if [ -z "$missing" ]; then
    expect "$case" "output" "$output" ""
  fi
done <<'EOF'
all there, as root|test||0|no|0|
all there, as a user|test||1000|no|0|
build set ignores what only the tests need|build|libgtest-dev tmux|0|no|0|
one missing, as root|test|tmux|0|no|0|uid 0: update -q\nuid 0: install -y tmux
two missing, in table order|test|tmux libgtest-dev|0|no|0|uid 0: update -q\nuid 0: install -y libgtest-dev tmux
one missing, through sudo|build|cmake|1000|yes|0|uid 0: update -q\nuid 0: install -y cmake
EOF

# Every set holds what make itself needs, so that each command of the Makefile can be the
# first on a machine where only make is installed.
run_needs build all 0 no
make_needs=$(sed -n 's/^uid 0: install -y //p' <<<"$log")
[ -n "$make_needs" ] || expect "what make needs" "apt-get calls" "$log" "an install of the build set"
sets=$("$needs" 2>&1 | sed -n 's/^usage: [^ ]* //p' | tr '|' ' ')
[ -n "$sets" ] || expect "the sets" "usage line" "$("$needs" 2>&1)" "usage: needs <set>|<set>..."
for set in $sets; do
  run_needs "$set" "$make_needs" 0 no
  expect "$set holds what make needs" "apt-get calls" "$log" "uid 0: update -q"$'\n'"uid 0: install -y $make_needs"
done

# Without root or sudo nothing is installed and the line to run is shown.
run_needs test "libgtest-dev tmux" 1000 no
expect "no sudo" "status" "$status" 1
expect "no sudo" "apt-get calls" "$log" ""
expect "no sudo" "line to run" "$(grep -x '    apt-get install libgtest-dev tmux' <<<"$output")" \
  "    apt-get install libgtest-dev tmux"

# The real query: a package removed with its configuration kept, or unknown, is missing.
output=$(PATH="$work/bin:$PATH" FAKE_UID=1000 FAKE_SUDO=no FAKE_LOG="$work/log" \
         KORVO_NEEDS_INSTALL="$work/apt-get" "$needs" test 2>&1)
expect "dpkg-query" "line to run" "$(grep -x '    apt-get install.*' <<<"$output")" \
  "    apt-get install tmux python3"

# A failing query is not taken for "nothing missing".
: >"$work/log"
output=$(PATH="$work/bin:$PATH" FAKE_UID=0 FAKE_LOG="$work/log" KORVO_NEEDS_QUERY=false \
         KORVO_NEEDS_INSTALL="$work/apt-get" "$needs" test 2>&1)
status=$?
expect "failing query" "status" "$status" 1
expect "failing query" "output" "$output" ""
expect "failing query" "apt-get calls" "$(cat "$work/log")" ""

exit $((failures > 0))
