#!/usr/bin/env bash
# Types into the calculator on a real X server with real key and mouse
# events, as a fast typist does on a busy machine: the program is stopped,
# the keys are typed 60 ms apart, and the program is resumed, so that it finds
# them all waiting at once. Every line must read as if each key had been
# handled before the next one was typed.
#
#   typing_test.sh PROBE
#
# PROBE is qorcalc_lines_probe. It runs under its own Xvfb with a window
# manager; the display is the first free one of QORCALC_X_DISPLAYS (default
# 110 to 119).
set -euo pipefail

probe=${1:?usage: typing_test.sh PROBE}

. "$(dirname "$0")/x_display.sh"
calculator=
cleanup() {
  exec 3>&- 2>/dev/null || true
  [ -n "$calculator" ] && kill -CONT "$calculator" 2>/dev/null && kill "$calculator" 2>/dev/null
  stop_x_display
}
trap cleanup EXIT
start_x_display typing_test.sh

# Asks the running calculator for its lines; they land in $work/lines.
report() {
  : >"$work/out"
  echo report >&3
  for _ in $(seq 100); do
    grep -qx '\.' "$work/out" 2>/dev/null && break
    sleep 0.02
  done
  cp "$work/out" "$work/lines"
}

line() { sed -n "s/^$1=//p" "$work/lines"; }

start_calculator() {
  rm -f "$work/requests"
  mkfifo "$work/requests"
  "$probe" <"$work/requests" >>"$work/out" 2>"$work/errors" &
  calculator=$!
  exec 3>"$work/requests"
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^QOR Calculator$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "the calculator did not appear" >&2; cat "$work/errors" >&2; exit 1; }
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
    sleep 0.02
  done
  report
}

stop_calculator() {
  exec 3>&-
  wait "$calculator" || true
  calculator=
}

failures=0
check() {
  local name=$1 expected=$2 actual
  actual=$(line "$name")
  if [ "$actual" != "$expected" ]; then
    echo "  FAIL: $name is \"$actual\", expected \"$expected\"" >&2
    failures=$((failures + 1))
  fi
}

# Every line: the input line, the result line, memory lines 1 to 5; then the
# control with the focus.
check_lines() {
  local name
  for name in input result memory1 memory2 memory3 memory4 memory5 focus; do
    check "$name" "$1"
    shift
  done
}

# Runs a scenario: the calculator freshly started, the program stopped, the
# given xdotool commands run, the program resumed; then the lines are read.
typed_while_busy() {
  local title=$1
  shift
  echo "$title"
  start_calculator
  kill -STOP "$calculator"
  for command in "$@"; do
    eval "xdotool $command"
  done
  kill -CONT "$calculator"
  settle
}

# Reads the lines once two reports a moment apart agree.
settle() {
  local previous
  report
  for _ in $(seq 50); do
    sleep 0.1
    previous=$(cat "$work/lines")
    report
    [ "$(cat "$work/lines")" = "$previous" ] && break
  done
}

# The centre of a control, by its identifier, in screen pixels.
at() { line "at$1"; }

typed_while_busy '"2*3", Enter, "4": "=" works out "2*3"' \
  "type --delay 60 '2*3'" "key --delay 60 Return" "type --delay 60 4"
check_lines '2*34' 6 '' '' '' '' '' 1000
stop_calculator

typed_while_busy '"1", Tab, Tab, "9": the 9 goes into memory line 1' \
  "type --delay 60 1" "key --delay 60 Tab Tab" "type --delay 60 9"
check_lines 1 0 9 '' '' '' '' 1004
stop_calculator

typed_while_busy '"2*3", Enter, a click on "S" of row 1: the 6 is stored' \
  "type --delay 60 '2*3'" "key --delay 60 Return" 'mousemove --sync $(at 44) click 1'
check_lines '2*3' 6 6 '' '' '' '' 1000
stop_calculator

typed_while_busy '"2*3", Enter, a click on memory line 2, "5": the 5 goes there' \
  "type --delay 60 '2*3'" "key --delay 60 Return" 'mousemove --sync $(at 1005) click 1' "type --delay 60 5"
check_lines '2*3' 6 '' 5 '' '' '' 1005
stop_calculator

# A list command whose line shows two alerts, each closed with Enter as the
# window manager brings it up: the focus stays on the button, and a digit
# typed then does not land in the input line.
echo '"2x3y", "+", two alerts closed with Enter, "7": the focus stays on "+"'
start_calculator
xdotool type --delay 20 '2x3y'
xdotool mousemove --sync $(at 43) click 1
closed=
for _ in 1 2; do
  box=
  for _ in $(seq 200); do
    box=$(xdotool search --onlyvisible --name '^Input Error$' 2>/dev/null | grep -vx "${closed:-none}" | head -n 1) &&
      [ -n "$box" ] && break
    sleep 0.02
  done
  [ -n "$box" ] || { echo "  FAIL: no alert came" >&2; failures=$((failures + 1)); break; }
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] && break
    sleep 0.02
  done
  xdotool key Return
  closed=$box
done
sleep 0.3
xdotool type 7
settle
check_lines '2x3y' 0 '' '' '' '' '' 43
stop_calculator

if [ "$failures" -ne 0 ]; then
  echo "typing_test.sh: $failures line(s) wrong" >&2
  exit 1
fi
echo "typing_test.sh: every line as typed"
