#!/bin/sh
# Runs part K of N of a Qt Test program: of every row of every test function
# (-datatags; a function without rows counts as one row), sorted, the rows K,
# K+N, K+2N, ..., each named on the command line as function:row (or function),
# in the order the program lists them.
# The list is sorted so that every part splits the same list: a table filled in
# hash order (from a QSet, which Qt orders by a hash seeded anew in each
# process) lists its rows in another order in every process. The N parts
# together run every row exactly once, whatever rows and functions the program
# has; each part is a process of its own, so the parts of a long test run side
# by side.
#
# The rows are listed where the part runs and with the part's options but for
# its logs (the same platform, style, screen and files: a table that depends on
# them lists what the run will find). What initTestCase does the listing never
# sees: a split test's tables must not depend on it. Where it shows, it fails
# the part: a function listed without rows that runs rows all the same.
#
# The verdict rests on Qt Test's own record of the run: a second logger, in
# TeamCity's format (one line an event, every text in it escaped, so nothing a
# row prints can pass for it), beside the console's plain text. A part passes
# only when the program ends with 0, every row it named has exactly one result
# (a pass, a skip, an expected failure), no row failed (a failure, an
# unexpected pass, a crash), no row it did not name ran, and the record ends
# with the end of the run. So a row the program does not know at run time (Qt
# Test then skips every row after it and still ends with 0), or a row that ends
# the process (a library calling exit(0)), fails the part. A skipped
# initTestCase skips every row, and a skip in a function's _data every row of
# it, as they do unsplit.
#
# usage: run-test-part.sh PROGRAM K N [OPTION...]
# The options go to the program, and to its listing but for -o. A log is given
# as -o FILE,FORMAT (-o -,FORMAT for the console), which takes the console's
# place as it does unsplit; the older -o FILE, -xml and the like are refused
# (Qt Test drops them once another logger is given), and so are -functions,
# -datatags and -help, and -silent (which leaves the passes out of the record).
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

refuse() {
  echo "run-test-part: $*" >&2
  exit 2
}
# The console shows the plain text, unless the caller gives logs of its own.
console=-,txt
log=no
for option; do
  if [ "$log" = yes ]; then
    case $option in
      *,*) ;;
      *) refuse "-o $option: give a log as -o FILE,FORMAT (-o -,FORMAT for the console):" \
           "beside the part's record Qt Test drops an -o FILE" ;;
    esac
    log=no
    continue
  fi
  case $option in
    -o) log=yes console= ;;
    -txt | -csv | -junitxml | -xunitxml | -xml | -lightxml | -teamcity | -tap)
      refuse "$option: give a log as -o FILE,FORMAT (-o -,${option#-} for the console):" \
        "beside the part's record Qt Test drops $option" ;;
    -functions | -datatags | -help | -perfcounterlist)
      refuse "$option: the part lists the program's rows and names its own" ;;
    -silent) refuse "-silent: Qt Test would leave the passes out of the part's record" ;;
  esac
done
[ "$log" = no ] || refuse "-o takes FILE,FORMAT"

# Qt Test reads "-o FILE,FORMAT" up to the first comma.
tmp=${TMPDIR:-/tmp}
case $tmp in *,*) tmp=/tmp ;; esac
dir=$(mktemp -d "$tmp/test-part.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
trap 'exit 143' TERM INT HUP

# The program's rows, listed with the options ($@) but for the logs (-o FILE,FORMAT).
listRows() {
  count=$#
  while [ "$count" -gt 0 ]; do
    option=$1
    shift
    count=$((count - 1))
    if [ "$option" = -o ]; then
      shift
      count=$((count - 1))
    else
      set -- "$@" "$option"
    fi
  done
  "$program" "$@" -datatags
}
# Each line is "Class function" or "Class function row".
if ! listRows "$@" >"$dir/listing" 2>"$dir/errors"; then
  echo "run-test-part: $program -datatags failed:" >&2
  cat "$dir/errors" >&2
  exit 1
fi
# Rows of a global data table would be listed as "... __global__ ..." and are not
# split here. Some rows cannot be named alone on the command line, so no part
# could run them once: two rows of one name; a row with an empty name (Qt Test
# runs every row of the function for it); a row whose name begins with a colon
# (Qt Test reads "function::row" as one function's name); a row whose name holds
# a line end (listed as two lines). Such a listing is refused by every part, with
# the rows it holds.
if ! awk '
  function refuse(why) { print "run-test-part: " why > "/dev/stderr"; bad = 1 }
  /^[A-Za-z_][A-Za-z0-9_:]* [A-Za-z_][A-Za-z0-9_]*( |$)/ && (class == "" || $1 == class) {
    class = $1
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
    print item
    next
  }
  { refuse("the listing holds a line that is no row: \"" $0 "\" (a row name with a line end?)") }
  END { if (NR == 0) refuse("the program lists no test")
        exit bad }' "$dir/listing" >"$dir/rows"; then
  exit 1
fi
# The part's share of the sorted list, run in the order the program lists it
# (a part runs as the rows would run unsplit, but for the rows of other parts).
LC_ALL=C sort "$dir/rows" | awk -v k="$part" -v n="$parts" '(NR - 1) % n == k - 1' >"$dir/share"
awk 'FILENAME == ARGV[1] { share[$0] = 1; next } $0 in share' "$dir/share" "$dir/rows" >"$dir/items"
if [ ! -s "$dir/items" ]; then
  echo "run-test-part: part $part of $parts holds no row: fewer rows than parts" >&2
  exit 1
fi

# The options, the console's log, the record, then the rows, one argument each
# (a row name may hold spaces). The program's output and error output are the
# part's own.
[ -z "$console" ] || set -- "$@" -o "$console"
set -- "$@" -o "$dir/record,teamcity"
while IFS= read -r item; do
  set -- "$@" "$item"
done <"$dir/items"
: >"$dir/record"
"$program" "$@"
status=$?

# The record: "##teamcity[event name='function(row)' ...]", the name escaped
# (|| for |, |' for ', |[ and |] for brackets, |n and |r for line ends).
awk -v k="$part" -v n="$parts" -v status="$status" '
  function itemOf(name,  open, row) {
    open = index(name, "(")
    row = substr(name, open + 1, length(name) - open - 1)
    return substr(name, 1, open - 1) (row == "" ? "" : ":" row)
  }
  function functionOf(item) { return substr(item, 1, index(item ":", ":") - 1) }
  # Up to ten items of each kind are shown, with how many more there are.
  function note(kind, item) { if (++noted[kind] <= 10) shown[kind] = shown[kind] "\n  " item }
  function report(kind, what) {
    if (!noted[kind]) return
    say(what ":" shown[kind] (noted[kind] > 10 ? "\n  and " noted[kind] - 10 " more" : ""))
  }
  function say(what) { print "run-test-part: part " k " of " n ": " what > "/dev/stderr"; bad = 1 }
  BEGIN { q = sprintf("%c", 39); named_re = " name=" q "([^|" q "]|[|].)*" q }
  FILENAME == ARGV[1] { named[$0] = 1; order[++count] = $0; if ($0 != functionOf($0)) hasRows[functionOf($0)] = 1
                        next }
  { lines++; ended = 0 }
  /^##teamcity\[testSuiteFinished / { ended = 1; next }
  !match($0, named_re) { next }
  {
    event = substr($0, 12, index($0, " ") - 12)
    name = substr($0, RSTART + 7, RLENGTH - 8)
    gsub(/[|][|]/, "\001", name); gsub(/[|]n/, "\n", name); gsub(/[|]r/, "\r", name)
    gsub(/[|]/, "", name); gsub(/\001/, "|", name)
    item = itemOf(name)
  }
  event == "testFailed" { note("failed", item) }
  event != "testFinished" && event != "testIgnored" { next }
  item == "initTestCase" || item == "cleanupTestCase" {
    if (item == "initTestCase" && event == "testIgnored") allSkipped = 1
    next
  }
  item in named { results[item]++; next }
  event == "testIgnored" && hasRows[item] { skippedFunction[item] = 1; next }
  functionOf(item) in named { note("table changed", item); changed[functionOf(item)] = 1; next }
  { note("unnamed", item) }
  END {
    for (i = 1; i <= count; i++) {
      item = order[i]
      r = results[item]
      if (r == 0 && (allSkipped || skippedFunction[functionOf(item)])) r = 1
      if (r == 0 && !(item in changed)) note("missing", item)
      if (r > 1) note("repeated", item " (" r " results)")
    }
    report("failed", "rows failed")
    report("missing", "named rows without a result (the program did not know them, or ended before them)")
    report("repeated", "rows with more than one result")
    report("table changed", "ran rows its listing did not hold, of a function listed without rows" \
           " (a table that depends on initTestCase?)")
    report("unnamed", "ran rows it did not name")
    if (!lines) say("the program left no record of its run")
    else if (!ended) say("its record stops before the end of the run (a crash, or exit() in a row?)")
    if (status != 0 && !bad) say("the program ended with " status)
    exit bad
  }' "$dir/items" "$dir/record"
verdict=$?
[ "$status" -ne 0 ] || status=$verdict
exit "$status"
