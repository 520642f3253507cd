#!/bin/sh
# The test of run-test-part.sh, run as the parts of the long tests run (under
# an X server of their own), on the small Qt Test program fixture.cpp:
# - split into parts, only the part holding a failing row fails, and the parts
#   together run every listed row exactly once;
# - a part that names a row the program does not have at run time fails;
# - a listing with a row that cannot be named alone is refused, and no row runs.
#
# usage: check.sh RUN_TEST_PART FIXTURE
set -u

if [ $# -ne 2 ]; then
  echo "usage: check.sh RUN_TEST_PART FIXTURE" >&2
  exit 2
fi
script=$1 fixture=$2
dir=$(mktemp -d "${TMPDIR:-/tmp}/check-test-part.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
trap 'exit 143' TERM INT HUP

failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# The fixture's rows where the parts run, with the extra rows $1, as the
# function:row (or function) items the parts name, in the program's order.
listed() {
  PART_FIXTURE_ROWS=$1 "$fixture" -datatags 2>/dev/null |
    sed -n -e 's/^PartFixture \([^ ]*\)$/\1/p' -e 's/^PartFixture \([^ ]*\) \(.*\)$/\1:\2/p'
}

# The part that runs the item $1 of the listing $2 in $3 parts: the item at
# line i is run by part (i - 1) % n + 1.
partOf() {
  awk -v item="$1" -v n="$3" '$0 == item { print (NR - 1) % n + 1; found = 1; exit }
                              END { if (!found) print 0 }' "$2"
}

# Runs every part of $2 with the extra rows $1: part k's exit code in
# $dir/status.k, its output in $dir/out.k, the rows it ran in $dir/ran.k.
runParts() {
  rm -f "$dir"/status.* "$dir"/out.* "$dir"/ran.*
  k=1
  while [ "$k" -le "$2" ]; do
    : >"$dir/ran.$k"
    PART_FIXTURE_ROWS=$1 PART_FIXTURE_LOG="$dir/ran.$k" "$script" "$fixture" "$k" "$2" >"$dir/out.$k" 2>&1
    echo $? >"$dir/status.$k"
    k=$((k + 1))
  done
}

status() { cat "$dir/status.$1"; }

showPart() {
  echo "--- part $1 of $2 ended with $(status "$1"), its output:" >&2
  cat "$dir/out.$1" >&2
}

# Of the $2 parts just run, part $1 failed and every other part passed; $3
# says what part $1 holds.
onlyPartFailed() {
  [ "$1" -ne 0 ] || fail "the fixture does not list $3"
  k=1
  while [ "$k" -le "$2" ]; do
    if [ "$k" -eq "$1" ] && [ "$(status "$k")" -eq 0 ]; then
      fail "part $k of $2 holds $3 and passed"
      showPart "$k" "$2"
    elif [ "$k" -ne "$1" ] && [ "$(status "$k")" -ne 0 ]; then
      fail "part $k of $2 holds only rows that pass and failed"
      showPart "$k" "$2"
    fi
    k=$((k + 1))
  done
}

# A row that fails fails its part and no other; every listed row runs once.
listed "failing" >"$dir/listing"
for item in 'plain' 'rows:two words' 'rows:a:b::c' 'rows: spaces around '; do
  grep -qxF "$item" "$dir/listing" || fail "the fixture does not list $item"
done
sort "$dir/listing" >"$dir/expected"
for n in 1 3; do
  runParts "failing" "$n"
  onlyPartFailed "$(partOf 'rows:fails' "$dir/listing" "$n")" "$n" "the failing row"
  cat "$dir"/ran.* | sort >"$dir/ran"
  if ! cmp -s "$dir/expected" "$dir/ran"; then
    fail "split into $n, the parts did not run every listed row exactly once (< listed, > ran):"
    diff "$dir/expected" "$dir/ran" >&2
  fi
done

# A row listed and not there at run time fails the part that names it, though
# no row of it fails; the other parts pass.
listed "listing-only" >"$dir/listing"
runParts "listing-only" 3
onlyPartFailed "$(partOf 'rows:listing only' "$dir/listing" 3)" 3 "a row the program does not have"

# Rows that cannot be named alone: the part refuses the listing, says why, and
# runs nothing (the refusal comes before any part's share is taken).
for rows in "empty-name:empty name" "leading-colon:begins with a colon"; do
  extra=${rows%%:*} why=${rows#*:}
  runParts "$extra" 1
  if [ "$(status 1)" -eq 0 ] || ! grep -q "$why" "$dir/out.1" || [ -s "$dir/ran.1" ]; then
    fail "a listing with the $extra row was not refused"
    showPart 1 1
  fi
done

[ "$failed" -eq 0 ] && echo "run-test-part.sh: every check passed"
exit "$failed"
