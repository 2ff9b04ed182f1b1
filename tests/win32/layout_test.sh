#!/usr/bin/env bash
# The calculator's window under Wine at 96, 144 and 192 dpi: every push
# button's caption is drawn clear of its button's edges, and a message box
# opens over the middle of the window. window_probe.exe looks at the screen;
# xdotool clicks "About" and closes its box with Enter. Then, on the
# smallest screen the tests use (a Wine desktop of 800 x 500) at 96 dpi, the
# window and every box it opens lie whole on the screen: each alert that
# a line can bring, Help and About, opened from the keyboard.
#
#   layout_test.sh QORCALC_EXE WINDOW_PROBE_EXE [SCREENSHOT_FOLDER]
#
# With wine_language set to a locale ("ja_JP"), all of it on a Windows whose
# UI language that is (wine_session.sh).
#
# With a SCREENSHOT_FOLDER, the screen at each dpi is saved there as
# qorcalc-windows-DPI.png, and with the About box open as
# qorcalc-windows-DPI-about.png (ImageMagick's import); on the small screen
# the window as qorcalc-windows-small.png, with an alert, Help and About as
# qorcalc-windows-small-alert.png, -help.png and -about.png.
set -euo pipefail

calculator=$1
probe_exe=$2
shots=${3:-}
command -v xdotool >/dev/null || { echo "layout_test: xdotool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
. "$(dirname "$0")/wine_session.sh"

failures=0
# check WHAT ANSWER EXPECTED
check() {
  if [ "$2" = "$3" ]; then
    echo "ok   $dpi dpi: $1"
  else
    echo "FAIL $dpi dpi: $1: got '$2'" >&2
    failures=$((failures + 1))
  fi
}
# The probe's answers to the requests, one a line.
probe() { printf '%s\n' "$@" | wine "$probe_exe" 2>/dev/null | tr -d '\r'; }

for dpi in 96 144 192; do
  # The screen's dpi is read when Wine starts.
  wineserver -w
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine "$calculator" >/dev/null 2>&1 &
  calculator_pid=$!
  # The first paint of every button, then the captions as drawn.
  mapfile -t answers < <(probe window "center 63")
  check "the window opens" "${answers[0]}" ok
  sleep 1
  if [ -n "$shots" ]; then import -window root "$shots/qorcalc-windows-$dpi.png"; fi
  check "every caption clear of its edges" "$(probe captions)" clear
  # shellcheck disable=SC2086
  xdotool mousemove --sync ${answers[1]} click 1
  check "the About box over the middle of the window" "$(probe alertplace)" centred
  if [ -n "$shots" ]; then import -window root "$shots/qorcalc-windows-$dpi-about.png"; fi
  xdotool key Return
  # The calculator ends with Wine.
  wineserver -k 2>/dev/null || true
  wait "$calculator_pid" 2>/dev/null || true
done

# Each line that brings alerts: how many boxes it brings, the line, and the
# key of its command (Return for "=", alt+r for "Ratio"). The overflow
# alert needs a value beyond 10^4932, which no line of 149 characters makes.
alert_lines=(
  "1 12345678901234567890 Return"
  "1 ((((((1)))))) Return"
  "1 x Return"
  "1 5%% Return"
  "1 5++3 Return"
  "1 5 3 Return"
  "1 (5 Return"
  "1 ?+1 Return"
  "2 1=2 Return"
  "1 8/0 Return"
  "1 5 alt+r"
  "1 (0=1)(2=?) alt+r"
  "1 (1=0)(?=2) alt+r"
  "1 (1=?)(0=2) alt+r"
  "1 (?=1)(2=0) alt+r"
)
dpi=96
wineserver -w
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x500 /f >/dev/null 2>&1
# The desktop is made when Wine starts again.
wineserver -w
coproc PROBE { wine "$probe_exe" 2>/dev/null; }
probe_pid=$PROBE_PID
trap '[ -z "$probe_pid" ] || kill "$probe_pid" 2>/dev/null; end_wine_session' EXIT
ask() {
  echo "$1" >&"${PROBE[1]}"
  IFS= read -r answer <&"${PROBE[0]}"
  answer=${answer%$'\r'}
}
wine "$calculator" >/dev/null 2>&1 &
calculator_pid=$!
ask window
check "the window opens on the small screen" "$answer" ok
ask onscreen
check "the window on the small screen" "$answer" inside
# (The picture once every control is drawn.)
if [ -n "$shots" ]; then sleep 1; import -window root "$shots/qorcalc-windows-small.png"; fi
# A click in the input line gives the Wine desktop, and in it the line, the
# keys.
ask "center 1000"
# shellcheck disable=SC2086
xdotool mousemove --sync $answer click 1
shot=alert
for entry in "${alert_lines[@]}"; do
  count=${entry%% *}
  line=${entry#* }
  line=${line% *}
  xdotool key --delay 20 ctrl+a BackSpace
  xdotool type --delay 15 "$line"
  xdotool key "${entry##* }"
  # Each box looked at once it is open and has the keys, then closed; the
  # next one opens after it.
  for _ in $(seq "$count"); do
    ask boxes
    shown=${answer%% *}
    ask alert
    [ "$answer" != none ] || check "a box for '$line'" "$answer" open
    ask onscreen
    check "the box of '$line' on the small screen" "$answer" inside
    if [ -n "$shots" ] && [ "$shot" = alert ]; then import -window root "$shots/qorcalc-windows-small-alert.png"; shot=; fi
    xdotool key Return
    for _ in $(seq 40); do
      ask boxes
      [ "${answer#* }" = open ] && [ "${answer%% *}" = "$shown" ] || break
      sleep 0.05
    done
  done
done
for box in "F1 help" "alt+b about"; do
  xdotool key "${box% *}"
  ask alert
  ask onscreen
  check "${box#* } on the small screen" "$answer" inside
  if [ -n "$shots" ]; then import -window root "$shots/qorcalc-windows-small-${box#* }.png"; fi
  xdotool key Return
done
ask focus
check "the window takes the keys again" "$answer" 1000
kill "$probe_pid" 2>/dev/null || true
probe_pid=
wineserver -k 2>/dev/null || true
wait "$calculator_pid" 2>/dev/null || true

if [ "$failures" -ne 0 ]; then
  echo "layout_test: $failures checks failed" >&2
  exit 1
fi
echo "layout_test: all checks passed"
