#!/usr/bin/env bash
# Shows that a change to the engine changed nothing of what is shown: runs
# the same generated lines (over a million at the default SCALE, all 19
# commands, numbers and results at the limits) through qorcalc-cli as built
# before and after the change, in JSON and in plain output, and requires
# byte-identical output, standard error and exit status.
#   scripts/compare_before_after.sh BEFORE AFTER [SCALE]
# BEFORE and AFTER are qorcalc-cli programs; SCALE multiplies the 211 000
# lines of one round (default 5).
set -euo pipefail
cd "$(dirname "$0")/.."

[ $# -ge 2 ] || { echo "usage: scripts/compare_before_after.sh BEFORE AFTER [SCALE]" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -o "$work/generate_lines" tests/numbers/generate_lines.cpp
tests/numbers/compare_programs.sh "$work/generate_lines" "$1" "$2" "$work/lines" "${3:-5}"
