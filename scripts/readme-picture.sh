#!/bin/sh
# Makes docs/quality_result.png, the picture on the README's first screen: a real
# main-maximum estimation by the built pondrix on the example array (focus shifted
# over ±2 cm around the geometric focus), shown in Tesk's quality result window.
# Needs a build (make run or make test) and xvfb-run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The estimation, as the transverse quality window starts it in main_max.
mkdir -p "$tmp/main_max"
cp "$root"/dist/example/array.txt "$root"/dist/example/medium.txt \
   "$root"/dist/example/array_elements.txt "$root"/dist/example/focus.txt "$tmp/main_max/"
printf 'xy\r\n0.13\r\n41\r\n41\r\n-0.02\r\n-0.02\r\n0.001\r\n0.001' > "$tmp/main_max/grid_calc.txt"
(cd "$tmp/main_max" && "$build/app/pondrix" -mode scan-main -genbin -donemark > /dev/null)

# The window, through the wizard's own show, linked against the built Tesk library.
g++ -std=c++20 -O1 -fPIC "$root/scripts/readme_picture/readme_picture.cpp" -o "$tmp/readme_picture" \
    -I"$root/Tesk" "$build/Tesk/libtesk_lib.a" \
    $(pkg-config --cflags --libs Qt5Widgets Qt5OpenGL Qt5PrintSupport Qt5Svg Qt5Concurrent Qt5Qwt6 gl glu)
mkdir -p "$root/docs"
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    "$tmp/readme_picture" "$root/docs/quality_result.png" 21 21 0.001 0.001 0.13
echo "wrote $root/docs/quality_result.png"
