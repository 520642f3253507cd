#!/bin/sh
# Runs part K of N of a Qt Test program: of every row of every test function, in
# the order the program lists them (-datatags; a function without rows counts
# as one row), the rows K, K+N, K+2N, ..., each named on the command line as
# function:row (or function). The N parts together run every row exactly once,
# whatever rows and functions the program has; each part is a process of its
# own, so the parts of a long test run side by side.
#
# usage: run-test-part.sh PROGRAM K N [OPTION...]
# The options (such as -o file,xml) go to the program.
set -uf

if [ $# -lt 3 ]; then
  echo "usage: run-test-part.sh PROGRAM K N [OPTION...]" >&2
  exit 2
fi
program=$1 part=$2 parts=$3
shift 3
for number in "$part" "$parts"; do
  case $number in
    '' | *[!0-9]*) echo "run-test-part: K and N must be whole numbers, not $part and $parts" >&2; exit 2 ;;
  esac
done
if [ "$part" -lt 1 ] || [ "$part" -gt "$parts" ]; then
  echo "run-test-part: part $part of $parts does not exist" >&2
  exit 2
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/test-part.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
trap 'exit 143' TERM INT HUP

# The listing needs no window: each line is "Class function" or "Class function row".
if ! QT_QPA_PLATFORM=offscreen "$program" -datatags >"$dir/listing" 2>"$dir/errors"; then
  echo "run-test-part: $program -datatags failed:" >&2
  cat "$dir/errors" >&2
  exit 1
fi
# Rows of a global data table would be listed as "... __global__ ..." and are not
# split here; two rows of one name could not be told apart on the command line.
if ! awk -v k="$part" -v n="$parts" '
  /^[A-Za-z_][A-Za-z0-9_:]* [A-Za-z_][A-Za-z0-9_]*( |$)/ {
    if (class == "") class = $1
    if ($1 != class) next
    row = $0
    sub(/^[^ ]+ [^ ]+ ?/, "", row)
    if (row ~ /__global__/) { print "run-test-part: global test data is not supported" > "/dev/stderr"; bad = 1 }
    item = row == "" ? $2 : $2 ":" row
    if (seen[item]++) { print "run-test-part: two rows named " item > "/dev/stderr"; bad = 1 }
    if (count++ % n == k - 1) print item
  }
  END { if (count == 0) { print "run-test-part: the program lists no test" > "/dev/stderr"; bad = 1 }
        exit bad }' "$dir/listing" >"$dir/items"; then
  exit 1
fi
if [ ! -s "$dir/items" ]; then
  echo "run-test-part: part $part of $parts holds no row: fewer rows than parts" >&2
  exit 1
fi

# The options first, then the rows, one argument each (a row name may hold spaces).
for option; do
  printf '%s\n' "$option"
done >"$dir/arguments"
cat "$dir/items" >>"$dir/arguments"
set --
while IFS= read -r argument; do
  set -- "$@" "$argument"
done <"$dir/arguments"
rm -rf "$dir"
trap - EXIT
exec "$program" "$@"
