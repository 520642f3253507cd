#!/bin/sh
# The test of run-test-part.sh, run as the parts of the long tests run (under
# an X server of their own), on the small Qt Test program fixture.cpp:
# - split into parts, the parts together run every listed row exactly once: a
#   table in hash order too, and the rows listed under -platform offscreen when
#   the parts are given it;
# - a part holding a row that fails, passes unexpectedly, crashes or ends the
#   process with exit 0 fails, and so does a part that names a row the program
#   does not have at run time, even with bytes on the error output before Qt
#   Test's line; every other part passes;
# - a skipped row, an expected failure, a row that writes Qt Test's words for
#   an unknown row to the error output, a skipped initTestCase all pass;
# - a part whose function, listed without rows, runs rows that initTestCase
#   made fails;
# - a listing with a row that cannot be named alone (an empty name, a leading
#   colon, two rows of one name) is refused, and no row runs;
# - a log asked for as -o FILE,FORMAT is written; -xml and -silent are refused.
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

# The program the parts run: the fixture, or a wrapper around it.
program=$fixture

# The fixture's rows where the parts run, with the extra rows $1 and the
# options after it, as the function:row (or function) items the parts name,
# sorted as the parts sort them.
listed() {
  rows=$1
  shift
  PART_FIXTURE_ROWS=$rows "$fixture" "$@" -datatags 2>/dev/null |
    sed -n -e 's/^PartFixture \([^ ]*\)$/\1/p' -e 's/^PartFixture \([^ ]*\) \(.*\)$/\1:\2/p' | LC_ALL=C sort
}

# The part that runs the item $1 of the listing $2 in $3 parts: the item at
# line i is run by part (i - 1) % n + 1.
partOf() {
  awk -v item="$1" -v n="$3" '$0 == item { print (NR - 1) % n + 1; found = 1; exit }
                              END { if (!found) print 0 }' "$2"
}

# Runs every part of $2 with the extra rows $1 and the options after $2, side
# by side as ctest runs them: part k's exit code in $dir/status.k, its output in
# $dir/out.k, the rows it ran in $dir/ran.k.
runParts() {
  rows=$1 n=$2
  shift 2
  rm -f "$dir"/status.* "$dir"/out.* "$dir"/ran.*
  k=1
  while [ "$k" -le "$n" ]; do
    : >"$dir/ran.$k"
    (
      PART_FIXTURE_ROWS=$rows PART_FIXTURE_LOG="$dir/ran.$k" "$script" "$program" "$k" "$n" "$@" >"$dir/out.$k" 2>&1
      echo $? >"$dir/status.$k"
    ) &
    k=$((k + 1))
  done
  wait
}

status() { cat "$dir/status.$1"; }

showPart() {
  echo "--- part $1 of $2 ended with $(status "$1"), its output:" >&2
  cat "$dir/out.$1" >&2
}

# Of the $2 parts just run, part $1 failed and every other part passed (part
# 0: every part passed); $3 says what part $1 holds.
onlyPartFailed() {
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

# The $2 parts just run ran every row of the sorted listing $1 exactly once; $3
# says how they were run.
ranEachOnce() {
  cat "$dir"/ran.* | LC_ALL=C sort >"$dir/ran"
  if ! cmp -s "$1" "$dir/ran"; then
    fail "$3, the $2 parts did not run every listed row exactly once (< listed, > ran):"
    diff "$1" "$dir/ran" >&2
  fi
}

# A row that fails fails its part and no other; every listed row runs once.
listed "failing" >"$dir/listing"
for item in 'plain' 'rows:two words' 'rows:a:b::c' 'rows: spaces around ' 'rows:fails'; do
  grep -qxF "$item" "$dir/listing" || fail "the fixture does not list $item"
done
for n in 1 3; do
  runParts "failing" "$n"
  onlyPartFailed "$(partOf 'rows:fails' "$dir/listing" "$n")" "$n" "the failing row"
  ranEachOnce "$dir/listing" "$n" "split into $n"
done

# A table whose order changes from process to process: every part splits the
# same sorted list.
listed "hash-order" >"$dir/listing"
runParts "hash-order" 3
onlyPartFailed 0 3 "no failing row"
ranEachOnce "$dir/listing" 3 "with a table in hash order"

# The options the part is given shape its listing: under -platform offscreen
# the table holds a row more, and it runs.
listed "" -platform offscreen >"$dir/listing"
grep -qxF 'rows:offscreen only' "$dir/listing" || fail "the fixture does not list its offscreen row there"
runParts "" 3 -platform offscreen
onlyPartFailed 0 3 "no failing row"
ranEachOnce "$dir/listing" 3 "under -platform offscreen"

# A row that does not pass, or ends the process, or a row listed and not there
# at run time, fails the part that names it, and only that one; so too when
# the program's error output holds bytes without a line end before Qt Test's
# message about the row it does not know.
printf '#!/bin/sh\nprintf "progress... " >&2\nexec "%s" "$@"\n' "$fixture" >"$dir/noisy"
chmod +x "$dir/noisy"
for rows in "unexpected-pass:rows:passes unexpectedly" "crashing:rows:crashes" "exiting:rows:exits" \
    "listing-only:rows:listing only" "noisy listing-only:rows:listing only"; do
  extra=${rows%%:*} item=${rows#*:}
  case $extra in
    noisy\ *) extra=${extra#noisy } program=$dir/noisy ;;
  esac
  listed "$extra" >"$dir/listing"
  runParts "$extra" 3
  part=$(partOf "$item" "$dir/listing" 3)
  [ "$part" -ne 0 ] || fail "the fixture does not list $item"
  onlyPartFailed "$part" 3 "the row $item (${program##*/})"
  program=$fixture
done

# A skipped row, an expected failure, a row that writes "Unknown testdata for
# function ..." to the error output, a skipped initTestCase: every part passes.
for extra in "skipping expected-failure says-unknown" skip-all; do
  runParts "$extra" 3
  onlyPartFailed 0 3 "rows that pass with $extra"
done

# A function listed without rows that has rows at run time (initTestCase made
# them): the part that names it fails, and says why.
listed "after-init" >"$dir/listing"
runParts "after-init" 3
part=$(partOf 'late' "$dir/listing" 3)
onlyPartFailed "$part" 3 "late, whose rows initTestCase makes"
[ "$part" -eq 0 ] || grep -q 'initTestCase' "$dir/out.$part" || fail "the part holding late did not say why it failed"

# Rows that cannot be named alone: the part refuses the listing, says why, and
# runs nothing (the refusal comes before any part's share is taken).
for rows in "empty-name:empty name" "leading-colon:begins with a colon" "duplicate:two rows named rows:twice"; do
  extra=${rows%%:*} why=${rows#*:}
  runParts "$extra" 1
  if [ "$(status 1)" -eq 0 ] || ! grep -qF "$why" "$dir/out.1" || [ -s "$dir/ran.1" ]; then
    fail "a listing with the $extra row was not refused"
    showPart 1 1
  fi
done

# A log the caller asks for is written, in place of the console's text, and the
# part's verdict stands.
listed "failing" >"$dir/listing"
runParts "failing" 1 -o "$dir/log.xml,xml"
onlyPartFailed 1 1 "the failing row"
if ! grep -q '<Incident type="fail"' "$dir/log.xml" 2>/dev/null || grep -q 'FAIL!' "$dir/out.1"; then
  fail "-o FILE,xml did not put the part's log in the file alone"
  showPart 1 1
fi
# The older form of it, and -silent (which would leave the passes out of the
# record the verdict reads), are refused before any row runs.
for refused in "-xml:-o -,xml" "-silent:the passes"; do
  option=${refused%%:*} why=${refused#*:}
  runParts "" 1 "$option"
  if [ "$(status 1)" -eq 0 ] || ! grep -qF -- "$why" "$dir/out.1" || [ -s "$dir/ran.1" ]; then
    fail "$option was not refused"
    showPart 1 1
  fi
done

[ "$failed" -eq 0 ] && echo "run-test-part.sh: every check passed"
exit "$failed"
