#!/usr/bin/env bash
# Makes the picture of the calculator for the README: the real program on a
# virtual X server with a window manager, a calculation typed in, the window
# captured with its frame.
#
#   scripts/screenshot.sh [build directory, default build] [picture, default docs/qorcalc.png]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
picture=${2:-docs/qorcalc.png}

if [ -z "${QORCALC_SCREENSHOT:-}" ]; then
  scripts/setup.sh openbox xdotool x11-utils imagemagick
  cmake --build "$build" --target qorcalc >/dev/null
  export QORCALC_SCREENSHOT=1
  exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

openbox >/dev/null 2>&1 &
wm=$!
calculator=
cleanup() {
  [ -n "$calculator" ] && kill "$calculator" 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
}
trap cleanup EXIT

# The window manager is up once it has announced itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

"$build/window/qorcalc" &
calculator=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^QOR Calculator$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "screenshot.sh: the calculator did not appear" >&2; exit 1; }

# A calculation: the worked example typed in and worked out with Enter.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.2
xdotool type --delay 5 '5+4*(6-2)/4'
xdotool key Return
sleep 0.2

mkdir -p "$(dirname "$picture")"
import -frame -window "$window" "$picture"
echo "wrote $picture"
