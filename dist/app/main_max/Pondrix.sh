#!/bin/sh
# Main-maximum estimation: scans the focus over grid_calc.txt and records the
# pressure reached at each steered focus.
cd "$(dirname "$0")" || exit 1
exec ../pondrix -mode scan-main -genbin -donemark
