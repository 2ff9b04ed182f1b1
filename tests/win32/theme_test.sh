#!/usr/bin/env bash
# The calculator's window under Wine follows the system's theme: light when
# nothing is set (to the pixel the look with the apps' setting at light),
# dark when the apps' personalisation setting (AppsUseLightTheme 0) asks for
# it, at the start and when the setting changes while it runs (the registry,
# then the settings-change message "ImmersiveColorSet"); high contrast in
# the system's colours, through the test build (Wine always answers that
# high contrast is off): turned on and off while it runs as the system does
# (the settings-change and colour-change messages). The lines keep their
# texts; window_probe.exe measures the contrast on the screen, of the dialog
# and of an alert.
#
#   theme_test.sh QORCALC_EXE TEST_BUILD_EXE WINDOW_PROBE_EXE
#
# With QORCALC_THEME_KEEP set to a folder, the screen at each check, with an
# alert and without, is saved there as win32-N-THEME.png and
# win32-N-THEME-alert.png (N counts the checks), and the window's pictures
# that are compared as win32-window-*.png.
set -euo pipefail

calculator=$1
test_build=$2
probe_exe=$3
keep=${QORCALC_THEME_KEEP:-}
for tool in xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "theme_test: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
. "$(dirname "$0")/wine_session.sh"

failures=0
checks=0
fail() {
  echo "FAIL $*" >&2
  failures=$((failures + 1))
}
probe() { printf '%s\n' "$@" | wine "$probe_exe" 2>/dev/null | tr -d '\r'; }
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
apps_light() { wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
test_high_contrast() {
  wine reg add 'HKCU\Software\QORCALC tests' /v HighContrast /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
# A steady caret, so that two pictures of one look are the same.
wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f >/dev/null 2>&1
wineserver -w

calculator_pid=
start() {
  wine "$1" >/dev/null 2>&1 &
  calculator_pid=$!
  [ "$(probe window)" = ok ] || fail "$1 opens no window"
  # A calculation and a memory line, kept through every change.
  mapfile -t centres < <(probe "center 1000" "center 8" "center 1004")
  # shellcheck disable=SC2086
  xdotool mousemove --sync ${centres[2]} click 1
  xdotool type --delay 20 '8'
  # shellcheck disable=SC2086
  xdotool mousemove --sync ${centres[0]} click 1
  xdotool type --delay 20 '12+3'
  xdotool key Return
  sleep 0.5
}
stop() {
  wineserver -k 2>/dev/null || true
  wait "$calculator_pid" 2>/dev/null || true
}

# check THEME GROUND: the ground as the screen shows it, the lines' texts,
# and in dark and high contrast the contrast of the dialog and an alert.
check() {
  local theme=$1 ground=$2 figures alert
  local ratio_text ratio_edges ratio_focus
  checks=$((checks + 1))
  sleep 0.5
  figures=$(probe contrast)
  echo "$theme: $figures"
  [ "${figures%% text*}" = "ground $ground" ] || fail "$theme: the ground is not $ground: $figures"
  mapfile -t texts < <(probe "text 1000" "text 1001" "text 1004")
  [ "${texts[*]}" = "12+3 15 8" ] || fail "$theme: the lines hold '${texts[*]}'"
  [ -z "$keep" ] || import -window root "$keep/win32-$checks-$theme.png"
  read -r _ _ _ ratio_text _ ratio_edges _ ratio_focus <<<"$figures"
  if [ "$theme" != light ]; then
    awk -v t="$ratio_text" -v e="$ratio_edges" -v f="$ratio_focus" 'BEGIN { exit !(t >= 4.5 && e >= 3 && f >= 3) }' ||
      fail "$theme: the dialog's contrast is short: $figures"
  fi
  # An alert, then the input line's text back and "=" again.
  # shellcheck disable=SC2086
  xdotool mousemove --sync ${centres[0]} click 1
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 '8/0'
  # shellcheck disable=SC2086
  xdotool mousemove --sync ${centres[1]} click 1
  alert=$(probe alert)
  [ "$alert" = "Divide by Zero Error|Input line contains an invalid divide by '0'." ] || fail "$theme: alert '$alert'"
  figures=$(probe alertcontrast)
  echo "$theme alert: $figures"
  [ -z "$keep" ] || import -window root "$keep/win32-$checks-$theme-alert.png"
  read -r _ _ _ ratio_text _ ratio_edges _ ratio_focus <<<"$figures"
  # The system draws its message boxes: in high contrast in its own colours,
  # which the program does not choose; their text is measured in each theme.
  if [ "$theme" != light ]; then
    awk -v t="$ratio_text" 'BEGIN { exit !(t >= 4.5) }' || fail "$theme: the alert's text is short: $figures"
  fi
  xdotool key Return
  sleep 0.3
  # shellcheck disable=SC2086
  xdotool mousemove --sync ${centres[0]} click 1
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 '12+3'
  xdotool key Return
  sleep 0.3
}

# The dialog's picture, for two looks that must be the same: drawn again
# all at once first, as a change of theme draws it (where controls overlap,
# the one drawn last shows, and typing into a line draws it).
picture() {
  local window
  probe redraw >/dev/null
  sleep 0.3
  window=$(xdotool search --onlyvisible --name '^QOR Calculator$' | head -n 1)
  import -window "$window" "$1"
  [ -z "$keep" ] || cp "$1" "$keep/win32-window-${1##*/}"
}

echo "== nothing set, then the apps' setting at light"
start "$calculator"
check light 00FFFF
picture "$wine_scratch/unset.png"
stop
apps_light 1
start "$calculator"
check light 00FFFF
picture "$wine_scratch/light.png"
[ "$(compare -metric AE "$wine_scratch/unset.png" "$wine_scratch/light.png" null: 2>&1)" = 0 ] ||
  fail "light: the window differs from the one with nothing set"

echo "== dark while running, light again, dark again"
apps_light 0
probe "settingchange ImmersiveColorSet" >/dev/null
check dark 004848
apps_light 1
probe "settingchange ImmersiveColorSet" >/dev/null
check light 00FFFF
picture "$wine_scratch/light-again.png"
[ "$(compare -metric AE "$wine_scratch/light.png" "$wine_scratch/light-again.png" null: 2>&1)" = 0 ] ||
  fail "light again: the window differs from the light one"
stop

echo "== dark at the start"
apps_light 0
start "$calculator"
check dark 004848
stop

echo "== high contrast at the start (the test build), off and on again while running"
# The system's colours of a high-contrast scheme, read when Wine starts.
wineserver -k 2>/dev/null || true
while read -r element colour; do
  wine reg add 'HKCU\Control Panel\Colors' /v "$element" /t REG_SZ /d "$colour" /f >/dev/null 2>&1
done <<'COLOURS'
ButtonFace 0 0 0
ButtonText 255 255 255
Window 0 0 0
WindowText 255 255 255
Hilight 255 255 0
HilightText 0 0 0
GrayText 0 255 0
WindowFrame 255 255 255
ButtonHilight 255 255 255
ButtonLight 255 255 255
ButtonShadow 255 255 255
ButtonDkShadow 255 255 255
COLOURS
wineserver -w
apps_light 1
test_high_contrast 1
start "$test_build"
check high-contrast 000000
test_high_contrast 0
probe "settingchange" >/dev/null
check light 00FFFF
test_high_contrast 1
probe "syscolourchange" >/dev/null
check high-contrast 000000
stop

if [ "$failures" -ne 0 ]; then
  echo "theme_test: $failures checks failed" >&2
  exit 1
fi
echo "theme_test: all checks passed"
