#!/usr/bin/env bash
# How close qorcalc-cli comes to the floor: bench/floor.c, which only reads
# each line, converts its numbers with strtold and prints one number per
# line. Over LINES mixed lines of the kind people type (expressions with
# brackets, %, decimals, lists; about 39 characters), runs the floor,
# qorcalc-cli and qorcalc-cli --json RUNS times each, interleaved, and prints
# the median time of each and its ratio to the floor's.
#   scripts/measure_floor_ratio.sh [PROGRAM] [LINES] [RUNS]
# PROGRAM defaults to build/cli/qorcalc-cli, LINES to 1000000, RUNS to 5.
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/cli/qorcalc-cli}
lines=${2:-1000000}
runs=${3:-5}
[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/floor" bench/floor.c

awk -v n="$lines" 'BEGIN {
  srand(13)
  split("+ - * /", op, " ")
  for (i = 0; i < n; i++) {
    a = int(rand() * 10000000) / 1000; b = int(rand() * 1000) + 1; c = int(rand() * 100000) / 10000
    k = i % 6
    if (k == 0)      printf "(%s+%d)*%s-%d%%+%s\n", a, b, c, b, c
    else if (k == 1) printf "%s -%d %s %d.25 %s 17.5 -%s\n", a, b, c, b, a, c
    else if (k == 2) printf "%s%s%d%%+(%s/%d)-%s\n", a, op[i % 4 + 1], b, c, b, a
    else if (k == 3) printf "%s/%s*(%d-%s)+%d.125\n", a, c, b, a, b
    else if (k == 4) printf "%s %s %s -%s %d %s\n", c, a, b, c, b, a
    else             printf "((%s+%s)/%d)*%s%%-(%s*%d)\n", a, c, b, a, c, b
  }
}' > "$work/input.txt"
awk '{ n += length($0) } END { printf "%d lines, %.1f characters on average\n", NR, n / NR }' "$work/input.txt"

# Standard output and standard error go to different places, as when the
# results are kept and the alerts shown.
time_run() {
  local start end
  start=$(date +%s%N)
  "$@" < "$work/input.txt" > /dev/null 2> "$work/errors.txt" || true
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

: > "$work/times"
for ((r = 0; r < runs; r++)); do
  echo "floor $(time_run "$work/floor")" >> "$work/times"
  echo "plain $(time_run "$program")" >> "$work/times"
  echo "json $(time_run "$program" --json)" >> "$work/times"
done

awk '
  { t[$1, ++n[$1]] = $2 }
  function median(k,   i, j, m, v, a) {
    m = n[k]
    for (i = 1; i <= m; i++) a[i] = t[k, i]
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) { v = a[i]; a[i] = a[j]; a[j] = v }
    return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
  }
  END {
    f = median("floor")
    printf "floor             %7.3f s\n", f / 1000
    printf "qorcalc-cli       %7.3f s  %.2f x the floor\n", median("plain") / 1000, median("plain") / f
    printf "qorcalc-cli --json %6.3f s  %.2f x the floor\n", median("json") / 1000, median("json") / f
  }' "$work/times"
