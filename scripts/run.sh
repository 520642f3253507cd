#!/bin/sh
# Starts Tesk from the assembled application folder.
set -eu
app=${1:-build/app}
if [ ! -x "$app/tesk" ]; then
  echo "run: $app/tesk was not built" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MSG
run: no display. Tesk is a desktop program and needs one.
  - on a desktop, run 'make run' from a terminal of that desktop;
  - on a headless machine: xvfb-run -a -s '-screen 0 1280x1024x24' sh -c 'cd $app && ./tesk'
  - the calculator alone works without a display: see README, "Running Pondrix by hand".
MSG
  exit 1
fi
cd "$app"
exec ./tesk
