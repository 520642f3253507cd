#!/bin/sh
# Redraws the region window's help pictures (help_poper.png, help_prodol.png)
# into dist/app, from where the build copies them into the application folder.
# Needs the Qt 5 development packages (scripts/install-deps.sh).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -O1 -fPIC "$root/scripts/help_pictures/draw_help_pictures.cpp" -o "$tmp/draw" \
    $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$tmp/draw" "$root/dist/app"
echo "wrote $root/dist/app/help_poper.png and help_prodol.png"
