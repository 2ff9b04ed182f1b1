#!/usr/bin/env bash
# The calculator's window under Wine at 96, 144 and 192 dpi: every push
# button's caption is drawn clear of its button's edges, and a message box
# opens over the middle of the window. window_probe.exe looks at the screen;
# xdotool clicks "About" and closes its box with Enter.
#
#   layout_test.sh QORCALC_EXE WINDOW_PROBE_EXE [SCREENSHOT_FOLDER]
#
# With a SCREENSHOT_FOLDER, the screen at each dpi is saved there as
# qorcalc-windows-DPI.png, and with the About box open as
# qorcalc-windows-DPI-about.png (ImageMagick's import).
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

if [ "$failures" -ne 0 ]; then
  echo "layout_test: $failures checks failed" >&2
  exit 1
fi
echo "layout_test: all checks passed"
