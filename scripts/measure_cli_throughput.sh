#!/usr/bin/env bash
# Times the built qorcalc-cli over a million short input lines, in plain and
# in JSON output, and prints the lines per second of each.
#   scripts/measure_cli_throughput.sh [PROGRAM] [LINES]
# PROGRAM defaults to build/cli/qorcalc-cli, LINES to 1000000.
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/cli/qorcalc-cli}
lines=${2:-1000000}
[ -x "$program" ] || { echo "no program at $program: build it first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Short lines of every kind the calculator meets: expressions, lists with
# signs, percentages, brackets, a divide by zero and a scan that fails.
awk -v n="$lines" 'BEGIN {
  split("+ - * /", op, " ")
  for (i = 0; i < n; i++) {
    a = (i * 7919) % 1000; b = (i * 104729) % 997 + 1
    k = i % 8
    if (k == 0)      printf "%d%s%d\n", a, op[i % 4 + 1], b
    else if (k == 1) printf "%d -%d %d.5\n", a, b, a
    else if (k == 2) printf "%d+%d%%\n", a, b
    else if (k == 3) printf "(%d+%d)*%d\n", a, b, a
    else if (k == 4) printf "%d/0\n", a
    else if (k == 5) printf "%dx%d\n", a, b
    else if (k == 6) printf "%d.%d/%d\n", a, b, b
    else             printf "-%d*%d-%d\n", a, b, a
  }
}' > "$work/input.txt"

measure() {
  local label=$1; shift
  local start end
  start=$(date +%s.%N)
  "$program" "$@" < "$work/input.txt" > "$work/out.txt" 2> "$work/err.txt" || true
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v n="$lines" -v l="$label" \
    'BEGIN { t = e - s; printf "%-18s %d lines in %.3f s: %.0f lines/s\n", l, n, t, n / t }'
}

measure "plain (=)" 
measure "plain (add)" -c add
measure "json (=)" --json
