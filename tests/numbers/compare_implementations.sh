#!/usr/bin/env bash
# Runs the same generated lines through qorcalc-cli computing with long double
# and through qorcalc-cli computing with GNU MPFR, for all 19 commands, and
# requires the same alerts, results and exit status on every line.
#   compare_implementations.sh GENERATOR PORTABLE_CLI NATIVE_CLI WORK_DIR
set -euo pipefail

generator=$1 portable=$2 native=$3 work=$4

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "$native" ] || fail "no qorcalc-cli computing with long double was given: configure with -DQORCALC_NATIVE_CLI=PATH (scripts/test_portable.sh does)"
for program in "$generator" "$portable" "$native"; do
  [ -x "$program" ] || fail "$program is not a program"
done
[ "$(readlink -f "$portable")" != "$(readlink -f "$native")" ] || fail "both programs are $portable"

# Lines per command: "=" reaches the ends of the number range, so it gets most.
declare -A count=([equals]=60000 [ratio]=15000)
commands=(equals ratio add subtract multiply divide mean min max f-to-c c-to-f inch-to-cm cm-to-inch
          yard-to-metre metre-to-yard mile-to-km km-to-mile pound-to-kilo kilo-to-pound)

mkdir -p "$work"
total=0 seed=1
for command in "${commands[@]}"; do
  lines=${count[$command]:-8000}
  "$generator" "$command" "$lines" "$seed" > "$work/$command.in"
  seed=$((seed + 1))
  status_native=0 status_portable=0
  "$native" --json -c "$command" < "$work/$command.in" > "$work/$command.native" 2> "$work/$command.native.err" ||
    status_native=$?
  "$portable" --json -c "$command" < "$work/$command.in" > "$work/$command.portable" 2> "$work/$command.portable.err" ||
    status_portable=$?
  [ "$(wc -l < "$work/$command.native")" -eq "$lines" ] ||
    fail "$command: the long double program wrote $(wc -l < "$work/$command.native") lines for $lines (status $status_native)"
  if ! cmp -s "$work/$command.native" "$work/$command.portable"; then
    echo "FAIL: $command: the two implementations differ; first differences (long double <, MPFR >):" >&2
    diff "$work/$command.native" "$work/$command.portable" | head -n 20 >&2
    exit 1
  fi
  cmp -s "$work/$command.native.err" "$work/$command.portable.err" || fail "$command: standard error differs"
  [ "$status_native" -eq "$status_portable" ] || fail "$command: exit status $status_native with long double, $status_portable with MPFR"
  total=$((total + lines))
done
echo "the two implementations agree on all $total lines of ${#commands[@]} commands"
