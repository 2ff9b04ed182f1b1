#!/usr/bin/env bash
# Drives qorcalc.exe under Wine as a user does, with real input events on a
# virtual X server (xdotool), and checks what its lines show, where the focus
# is and which message boxes open, through window_probe.exe, which looks at
# the window with the system's own calls. The lines expected are those the
# window shows on Linux for the same steps.
#
#   window_test.sh QORCALC_EXE WINDOW_PROBE_EXE
#
# Needs wine, Xvfb and xdotool; makes its own Wine prefix and X display.
set -euo pipefail

calculator=$1
probe_exe=$2
for tool in wine wineserver Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_test: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid= calculator_pid= probe_pid=
finish() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap finish EXIT

# A display of our own among :130 to :139.
for n in $(seq 130 139); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=:$n; break; fi
done
[ -n "${display:-}" ] || { echo "window_test: no free X display in :130-:139" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Every program of the prefix runs on one Wine desktop, which keeps the
# keyboard focus inside it as Windows does.
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x500 /f >/dev/null 2>&1

wine "$calculator" >"$scratch/calculator.log" 2>&1 &
calculator_pid=$!
coproc PROBE { wine "$probe_exe" 2>/dev/null; }
probe_pid=$PROBE_PID

failures=0
ask() {
  echo "$1" >&"${PROBE[1]}"
  IFS= read -r answer <&"${PROBE[0]}"
  answer=${answer%$'\r'}
}
# expect WHAT REQUEST EXPECTED
expect() {
  ask "$2"
  if [ "$answer" != "$3" ]; then
    echo "FAIL $1: $2 gave '$answer', expected '$3'" >&2
    failures=$((failures + 1))
  else
    echo "ok   $1: $2 = '$answer'"
  fi
}
click() {
  ask "center $1"
  xdotool mousemove --sync $answer click 1
}
keys() { xdotool key --delay 20 "$@"; }
type_text() { xdotool type --delay 15 "$1"; }
# Empties the input line as the user does and types a new text.
retype() {
  click 1000
  keys ctrl+a BackSpace
  type_text "$1"
}

expect "window" window ok
expect "opens cleared" "text 1000" ""
expect "opens cleared" "text 1001" "0"
expect "opens cleared" focus 1000

# Typing and Enter.
click 1000
type_text "5+4*(6-2)/4"
keys Return
expect "Enter" "text 1001" "9"
expect "Enter" "text 1000" "5+4*(6-2)/4"
expect "Enter" focus 1000

# A list command and a conversion.
retype "10 -4 2.5"
click 10
expect "Mean" "text 1001" "2.833333333"
expect "Mean" focus 1000
retype "5"
click 16
expect "Mile >" "text 1001" "8.0467"

# An alert, closed with Enter.
retype "8/0+3"
click 8
expect "divide by zero" alert "Divide by Zero Error|Input line contains an invalid divide by '0'."
keys Return
expect "divide by zero" "text 1001" "0"
expect "divide by zero" focus 1000

# A list command whose line cannot be scanned keeps the result line and
# leaves the focus on its button; "=" takes it back to the input line.
retype "7"
keys Return
retype "2x3"
click 43
expect "failed +" alert "Input Error|'x' is not a valid input character."
keys Return
expect "failed +" "text 1001" "7"
expect "failed +" focus 43
click 8
expect "failed =" alert "Input Error|'x' is not a valid input character."
keys Return
expect "failed =" focus 1000

# S and R in two rows: row 2 is line 1005, row 4 is line 1008.
retype "1/3"
keys Return
click 48
expect "S row 2" "text 1005" "0.333333333"
expect "S row 2" "selection 1005" "0 0"
expect "S row 2" "text 1001" "0.333333333"
expect "S row 2" focus 1000
retype "6*7"
keys Return
click 54
expect "S row 4" "text 1008" "42"
expect "S row 4" "text 1007" ""
retype "12"
click 55
expect "R row 4" "text 1000" "12 42"
click 49
expect "R row 2" "text 1000" "12 42 0.333333333"
expect "R row 2" focus 1000

# Pi over a selection.
retype "2*9"
keys shift+Left
click 37
expect "Pi" "text 1000" "2* 3.1415926535897932"

# The 149-character limit of the input line and of a memory line.
retype "$(printf '1234567890%.0s' $(seq 15))"
expect "limit" "text 1000" "$(printf '1234567890%.0s' $(seq 14))123456789"
click 1004
type_text "$(printf '1234567890%.0s' $(seq 15))"
expect "limit" "text 1004" "$(printf '1234567890%.0s' $(seq 14))123456789"

# Clear keeps the memory lines.
click 62
expect "Clear" "text 1000" ""
expect "Clear" "text 1001" "0"
expect "Clear" "text 1005" "0.333333333"
expect "Clear" focus 1000

# Help and About.
click 64
expect "Help" alert "QORCALC|Welcome to QORCALC, the calculator with the functions I always wanted in a calculator. View inputs, store values or expressions in memory that you can see and edit.\n\n QORCALC has four modes of operation: \n 1) Enter numbers only and press: + - * / Mean Min Max\n 2) Enter numbers/functions, press equals '=' :\n      5+4*(6-2)/4 or 125+15% or 3.45/7 \n 3) Enter ratios, if 1000m = 1km then 1075m = ? :\n      Enter (1000=1)(1075=?) Press the Ratio button.\n 4) Enter a single number. Press a Conversion button.\n      5 Miles equals ? KM. Enter 5, Press the Mile> button.\n - Input is processed left to right, use brackets to change this order if you wish.\n - A maximum of 9 decimal places are diplayed in results with trailing zeros automatically removed (0.100=> 0.1).\n - Notes: '-1' is treated differently from '- 1', in all other cases spaces are ignored. Watch out for rounding errors which may start to creep in for very large numbers."
keys Return
expect "Help" focus 1000
click 63
expect "About" alert "QORCALC|QORCALC Version 1.0 \n\nWritten by the QORCALC developers.\nFree software for Linux desktops."
keys Return
expect "About" focus 1000

# Quit.
click 61
expect "Quit" gone yes
status=0
wait "$calculator_pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL Quit: exit status $status, expected 0" >&2
  failures=$((failures + 1))
else
  echo "ok   Quit: exit status 0"
fi

if [ "$failures" -ne 0 ]; then
  echo "window_test: $failures checks failed" >&2
  exit 1
fi
echo "window_test: all checks passed"
