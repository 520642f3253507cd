#!/bin/sh
# Runs one test program under an X server of its own: Xvfb with a 1920 x 1080
# screen at 96 dpi. The server chooses a free display number itself and says
# which (-displayfd), so there is no gap between picking a number and taking it
# in which another test could take the same one: any number of GUI tests can
# run side by side. The server ends with the test; the test's exit code is ours.
set -u

dir=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-test.XXXXXX") || exit 1
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

Xvfb -displayfd 3 -screen 0 1920x1080x24 -dpi 96 -nolisten tcp \
  3>"$dir/display" 2>"$dir/xvfb.log" &
xpid=$!

# The server writes its display number once it accepts clients.
until grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; do
  if ! kill -0 "$xpid" 2>/dev/null; then
    echo "run-under-xvfb: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.02
done

DISPLAY=":$(cat "$dir/display")" "$@"
