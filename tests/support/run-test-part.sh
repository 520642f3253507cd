#!/bin/sh
# Runs part K of N of a Qt Test program: of every row of every test function, in
# the order the program lists them (-datatags; a function without rows counts
# as one row), the rows K, K+N, K+2N, ..., each named on the command line as
# function:row (or function). The N parts together run every row exactly once,
# whatever rows and functions the program has; each part is a process of its
# own, so the parts of a long test run side by side.
#
# A part passes only when the program knew every row it named and no row
# failed. Qt Test meets a row or function it does not know by printing
# "Unknown test..." to its error output; for a row it then skips every row after
# it and still ends with 0. So the rows are listed where the part runs (the same
# platform, screen and files: a table that depends on them lists what the run
# will find), and the part fails when the program's error output holds such a
# line all the same (a table that changed between the listing and the run).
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

# Listed as the part runs (no platform of its own), so that a table that depends
# on the platform or the screen lists the rows the run finds. Each line is
# "Class function" or "Class function row".
if ! "$program" -datatags >"$dir/listing" 2>"$dir/errors"; then
  echo "run-test-part: $program -datatags failed:" >&2
  cat "$dir/errors" >&2
  exit 1
fi
# Rows of a global data table would be listed as "... __global__ ..." and are not
# split here. Some rows cannot be named alone on the command line, so no part
# could run them once: two rows of one name; a row with an empty name (Qt Test
# runs every row of the function for it); a row whose name begins with a colon
# (Qt Test reads "function::row" as one function's name). Such a listing is
# refused by every part, with the rows it holds.
if ! awk -v k="$part" -v n="$parts" '
  function refuse(why) { print "run-test-part: " why > "/dev/stderr"; bad = 1 }
  /^[A-Za-z_][A-Za-z0-9_:]* [A-Za-z_][A-Za-z0-9_]*( |$)/ {
    if (class == "") class = $1
    if ($1 != class) next
    head = $1 " " $2
    if ($0 == head) {
      item = $2
    } else {
      row = substr($0, length(head) + 2)
      item = $2 ":" row
      if (row ~ /__global__/) refuse("global test data is not supported")
      if (row == "") refuse($2 " has a row with an empty name: a row needs a name to be run alone")
      if (row ~ /^:/) refuse("the row \"" row "\" of " $2 " begins with a colon: it cannot be named alone")
    }
    if (seen[item]++) refuse("two rows named " item)
    if (count++ % n == k - 1) print item
  }
  END { if (count == 0) refuse("the program lists no test")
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

# The program's error output reaches ours as it comes and is kept to be read
# afterwards; its standard output and its exit code are the part's own.
{
  { "$program" "$@" 2>&1 >&3 3>&-; echo $? >"$dir/status"; } | tee "$dir/errors" >&2 3>&-
} 3>&1
status=$(cat "$dir/status" 2>/dev/null) || status=1
if grep -q -e '^Unknown testdata for function ' -e '^Unknown test function: ' "$dir/errors"; then
  echo "run-test-part: $program did not know a row or function that part $part of $parts named (above)" \
    "and ran none of the part's rows after it" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
