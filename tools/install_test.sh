#!/usr/bin/env bash
# Runs `make install` and `make package` as a user would, on a build folder of the test's
# own, and checks what lands where.
#
#   install_test.sh install|package <source folder> <build folder>
#
# install: `make install DESTDIR=...` with the default prefix and with PREFIX=/opt/korvo
#          puts the programs, their pages and the example drive in place, and nothing else.
# package: `make package` makes one Debian package holding the same files under /usr,
#          depending on the Debian packages of the libraries the programs link, that
#          lintian accepts; unpacked into a scratch root, its programs and a page work.
set -uo pipefail

mode=$1
source=$(cd "$2" && pwd)
folder=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
export LC_ALL=C

fail() {
  printf '%s\n' "$1" >&2
  failures=$((failures + 1))
}

expect() {
  local what=$1 got=$2 wanted=$3
  if [ "$got" != "$wanted" ]; then
    fail "$what"
    printf '  got:    %s\n  wanted: %s\n' "${got//$'\n'/ }" "${wanted//$'\n'/ }" >&2
  fi
}

# make <target> [variables]: the Makefile as typed at a prompt, whatever make runs this test.
run_make() {
  if ! env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u DESTDIR -u PREFIX \
       make -C "$source" "$@" INSTALL_BUILD="$folder" JOBS=4 >"$work/make.log" 2>&1; then
    cat "$work/make.log" >&2
    echo "make $* failed" >&2
    exit 1
  fi
}

# What a program built here ends as when installed: the programs are what the build
# put into its bin/.
programs() { ls "$folder/bin"; }
drive_files() { (cd "$source/examples/drive" && find . -type f | sed 's|^\./||' | sort); }

expected_files() {
  local program file
  for program in $(programs); do
    echo "bin/$program"
    echo "share/man/man1/$program.1.gz"
  done
  for file in $(drive_files); do echo "share/korvo/examples/drive/$file"; done
  echo share/doc/korvo/copyright
  echo share/doc/korvo/changelog.gz
}

# The version the build set, which every program and the package show.
built_version() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$folder/CMakeCache.txt"; }

# check_page <page> <prefix>: an installed page, gzipped, names the example drive there.
check_page() {
  gzip -dc "$1" | grep -qF "$2/share/korvo/examples/drive/" ||
    fail "the page $1 does not name the example drive under $2"
}

# An installed program runs: on an empty standard input its transcript ends at the first
# question with the report of the input's end; datacsv without a command shows its usage.
check_runs() {
  local program=$1 output status
  output=$("$program" --version 2>&1)
  status=$?
  expect "$program --version" "$status: $output" "0: $(basename "$program") (Korvo statistics suite) $(built_version)"
  if [ "$(basename "$program")" = datacsv ]; then
    output=$("$program" 2>&1 >/dev/null)
    status=$?
    expect "$program without a command" "$status: ${output%%$'
'*}" "2: datacsv: no command: import or export"
    return
  fi
  output=$("$program" </dev/null 2>&1 >/dev/null)
  status=$?
  expect "$program on an empty input" "$status: $output" \
    "8: Standard input ended before the dialogue did"
}

# check_installed <root> <prefix>: the tree that `make install DESTDIR=<root>` left.
check_installed() {
  local root=$1 prefix=$2 program file
  expect "files under $root (prefix $prefix)" \
    "$(cd "$root" && find . -type f | sed 's|^\./||' | sort)" \
    "$(expected_files | sed "s|^|${prefix#/}/|" | sort)"
  for program in $(programs); do
    cmp -s "$folder/bin/$program" "$root$prefix/bin/$program" || fail "$program differs from the one built"
    [ -x "$root$prefix/bin/$program" ] && check_runs "$root$prefix/bin/$program"
    check_page "$root$prefix/share/man/man1/$program.1.gz" "$prefix"
  done
  for file in $(drive_files); do
    cmp -s "$source/examples/drive/$file" "$root$prefix/share/korvo/examples/drive/$file" ||
      fail "example file $file differs"
  done
}

test_install() {
  run_make install DESTDIR="$work/default"
  programs | grep -qx normprob || fail "the build made no normprob"
  check_installed "$work/default" /usr/local
  run_make install DESTDIR="$work/opt" PREFIX=/opt/korvo
  check_installed "$work/opt" /opt/korvo
}

test_package() {
  rm -f "$folder"/*.deb
  run_make package
  local packages
  packages=$(ls "$folder"/*.deb 2>/dev/null)
  expect "packages made" "$(wc -l <<<"$packages")" 1
  local deb=$packages
  programs | grep -qx normprob || fail "the build made no normprob"

  # dpkg-deb lists "mode owner/group size date time ./path".
  local listing
  listing=$(dpkg-deb --contents "$deb") || fail "dpkg-deb cannot list $deb"
  expect "files in the package" \
    "$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sed 's|^\./||' | sort)" \
    "$(expected_files | sed 's|^|usr/|' | sort)"
  local program
  for program in $(programs); do
    expect "mode and owner of $program" \
      "$(awk -v path="./usr/bin/$program" '$6 == path { print $1, $2 }' <<<"$listing")" \
      "-rwxr-xr-x root/root"
  done

  expect "package name" "$(dpkg-deb --field "$deb" Package)" korvo
  expect "architecture" "$(dpkg-deb --field "$deb" Architecture)" "$(dpkg --print-architecture)"
  expect "dependencies" \
    "$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | awk '{ print $1 }' | sort | paste -sd' ')" \
    "libc6 libgcc-s1 libncursesw6 libstdc++6 libtinfo6"

  expect "version of the package" "$(dpkg-deb --field "$deb" Version)" "$(built_version)"
  check_lintian "$deb"

  local root=$work/unpacked
  dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack $deb"
  for program in $(programs); do
    check_runs "$root/usr/bin/$program"
    check_page "$root/usr/share/man/man1/$program.1.gz" /usr
  done
  check_transcript "$root/usr/bin/normprob"
  expect "man -l on the page of normprob" \
    "$(MANWIDTH=80 man -l "$root/usr/share/man/man1/normprob.1.gz" 2>&1 | grep -E '^ +normprob( --|$)')" \
    "$(printf '       normprob\n       normprob --help\n       normprob --version')"
}

# lintian's errors and warnings fail the test; what it says beyond them is shown.
check_lintian() {
  local tags
  tags=$(lintian --display-info --pedantic "$1" 2>&1)
  printf '%s\n' "$tags"
  expect "lintian's errors and warnings" "$(grep -E '^[EW]: ' <<<"$tags")" ""
}

# One run of normprob from the scratch root: the bottling machine of its help box.
check_transcript() {
  local output status
  output=$(printf 'n\n12.1\n.063\n12\nn\n' | KORVO_PRINTER="$work/LPT1.txt" KORVO_DRIVE="$work" "$1" 2>&1)
  status=$?
  expect "a transcript run of $1" "$status: $(grep SIGNIFICANCE <<<"$output")" "0: SIGNIFICANCE = 0.056220"
}

case $mode in
  install) test_install ;;
  package) test_package ;;
  *) echo "usage: $0 install|package <source folder> <build folder>" >&2; exit 2 ;;
esac
exit $((failures > 0))
