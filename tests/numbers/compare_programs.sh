#!/usr/bin/env bash
# Runs the same generated lines through two qorcalc-cli programs, for all 19
# commands, in JSON and in plain output, and requires the same standard
# output, standard error and exit status of both for every command.
#   compare_programs.sh GENERATOR FIRST SECOND WORK_DIR [SCALE]
# SCALE multiplies the lines of each command (1: 211 000 lines in all).
set -euo pipefail

generator=$1 first=$2 second=$3 work=$4 scale=${5:-1}

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "$first" ] && [ -n "$second" ] || fail "two programs are needed: '$first' and '$second' were given"
for program in "$generator" "$first" "$second"; do
  [ -x "$program" ] || fail "$program is not a program"
done
[ "$(readlink -f "$first")" != "$(readlink -f "$second")" ] || fail "both programs are $first"

# Lines per command: "=" reaches the ends of the number range, so it gets most.
declare -A count=([equals]=60000 [ratio]=15000)
commands=(equals ratio add subtract multiply divide mean min max f-to-c c-to-f inch-to-cm cm-to-inch
          yard-to-metre metre-to-yard mile-to-km km-to-mile pound-to-kilo kilo-to-pound)

# Runs one program in one output mode; its output in $work/NAME.out and .err,
# its exit status in $work/NAME.status.
run() {
  local name=$1 program=$2 command=$3 status=0
  shift 3
  "$program" "$@" -c "$command" < "$work/$command.in" > "$work/$name.out" 2> "$work/$name.err" || status=$?
  echo "$status" > "$work/$name.status"
}

mkdir -p "$work"
total=0 seed=1
for command in "${commands[@]}"; do
  lines=$(( ${count[$command]:-8000} * scale ))
  "$generator" "$command" "$lines" "$seed" > "$work/$command.in"
  seed=$((seed + 1))
  for mode in json plain; do
    options=()
    [ "$mode" = plain ] || options=(--json)
    run first "$first" "$command" "${options[@]}"
    run second "$second" "$command" "${options[@]}"
    if [ "$mode" = json ] && [ "$(wc -l < "$work/first.out")" -ne "$lines" ]; then
      fail "$command: $first wrote $(wc -l < "$work/first.out") JSON lines for $lines (status $(cat "$work/first.status"))"
    fi
    for part in out err status; do
      if ! cmp -s "$work/first.$part" "$work/second.$part"; then
        echo "FAIL: $command ($mode): the two programs differ in their $part; first differences (< $first, > $second):" >&2
        diff "$work/first.$part" "$work/second.$part" | head -n 20 >&2
        exit 1
      fi
    done
  done
  total=$((total + lines))
done
echo "the two programs agree on all $total lines of ${#commands[@]} commands, in JSON and in plain output"
