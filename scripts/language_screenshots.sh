#!/usr/bin/env bash
# Pictures of the Qt window in other languages, to be looked at: for each
# language the real program on a virtual X server with a window manager,
# started with LANG naming its locale, and its window, an alert, Help and
# About, each captured with its frame.
#
#   scripts/language_screenshots.sh [build directory, default build] [folder, default BUILD/language-shots] [LANGUAGE...]
#
# LANGUAGE is one of po/LINGUAS as its locale names it (default de_DE ja_JP);
# the pictures are FOLDER/LANGUAGE-window.png, -alert.png, -help.png,
# -about.png.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
folder=${2:-$build/language-shots}
shift $(($# < 2 ? $# : 2))
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(de_DE ja_JP)

scripts/setup.sh openbox xdotool x11-utils imagemagick xvfb fonts-vlgothic
cmake --build "$build" --target qorcalc >/dev/null
mkdir -p "$folder"

. tests/qt/x11/x_display.sh
calculator=
cleanup() {
  [ -n "$calculator" ] && kill "$calculator" 2>/dev/null || true
  stop_x_display
}
trap cleanup EXIT
start_x_display language_screenshots.sh

# The one window of the program that is active, once it is: the dialog, or
# the box it has opened.
active_window() {
  local window
  for _ in $(seq 100); do
    window=$(xdotool getactivewindow 2>/dev/null) && [ "$window" != "${1:-}" ] && echo "$window" && return
    sleep 0.05
  done
  echo "language_screenshots.sh: no new window became active" >&2
  exit 1
}

for language in "${languages[@]}"; do
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$language.UTF-8" "$build/window/qorcalc" &
  calculator=$!
  dialog=$(active_window)
  sleep 0.3
  xdotool type --delay 5 '5+4*(6-2)/4'
  xdotool key Return
  sleep 0.3
  import -frame -window "$dialog" "$folder/$language-window.png"

  # Each box over the dialog, then closed with Enter.
  for box in alert help about; do
    case $box in
      alert) xdotool key ctrl+a && xdotool type --delay 5 '8/0' && xdotool key Return ;;
      help) xdotool key F1 ;;
      about) xdotool key alt+b ;;
    esac
    shown=$(active_window "$dialog")
    sleep 0.3
    import -frame -window "$shown" "$folder/$language-$box.png"
    xdotool key Return
    active_window "$shown" >/dev/null
  done
  kill "$calculator"
  wait "$calculator" 2>/dev/null || true
  calculator=
  echo "wrote $folder/$language-{window,alert,help,about}.png"
done
