#!/bin/sh
# Field calculation: Tesk starts this with calc/ as the current folder, where it
# has written the input set; the results and the done marker land here too.
cd "$(dirname "$0")" || exit 1
exec ../pondrix -mode calc -donemark
