#!/bin/sh
# Side-maximum estimation: for each focus position of grid_calc.txt computes the
# field on grid_scan.txt and records the side-to-main maximum ratio.
cd "$(dirname "$0")" || exit 1
exec ../pondrix -mode scan-side -gridscan grid_scan.txt -genbin -donemark
