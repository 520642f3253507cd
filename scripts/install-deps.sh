#!/bin/sh
# Installs the Debian packages that building, running and testing Veltrin need.
# Idempotent: prints nothing and touches nothing when every package is present.
set -eu

PACKAGES="
g++ cmake ninja-build make pkg-config
libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
qtbase5-dev qtbase5-private-dev libqt5opengl5-dev libqt5svg5-dev libqwt-qt5-dev
qt5-image-formats-plugins
libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
xvfb xauth fonts-dejavu-core fonts-liberation
poppler-utils ghostscript xdg-utils qttranslations5-l10n
"

missing=""
for p in $PACKAGES; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *" installed") ;;
    *) missing="$missing $p" ;;
  esac
done

[ -z "$missing" ] && exit 0

echo "install-deps: installing$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
