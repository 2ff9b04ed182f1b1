# A private X display with a window manager, for the tests that give the
# calculator real input with xdotool. Sourced by them:
#
#   . x_display.sh
#   trap stop_x_display EXIT   # or a cleanup of the test's own that calls it
#   start_x_display NAME
#
# The display is the first free one of QORCALC_X_DISPLAYS (default 110 to
# 119). $work is a folder of the test's own, removed at the end; NAME begins
# each message.

displays=${QORCALC_X_DISPLAYS:-110 111 112 113 114 115 116 117 118 119}
work=$(mktemp -d)
server=
wm=

# Ends the window manager and the X server, and removes $work.
stop_x_display() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}

start_x_display() {
  local name=$1 number tool
  for tool in Xvfb openbox xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
      echo "$name: $tool is not installed (scripts/setup.sh installs it)" >&2
      exit 1
    fi
  done
  server=
  for number in $displays; do
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    server=$!
    export DISPLAY=":$number"
    for _ in $(seq 100); do
      xprop -root >/dev/null 2>&1 && break
      kill -0 "$server" 2>/dev/null || break
      sleep 0.05
    done
    # The display is ours once the lock names our server.
    if kill -0 "$server" 2>/dev/null && [ "$(tr -d ' \n' <"/tmp/.X$number-lock" 2>/dev/null)" = "$server" ] &&
      xprop -root >/dev/null 2>&1; then
      break
    fi
    kill "$server" 2>/dev/null || true
    server=
  done
  if [ -z "$server" ]; then
    echo "$name: no X server could be started on the displays $displays" >&2
    cat "$work/xvfb.log" >&2 || true
    exit 1
  fi

  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  export XDG_RUNTIME_DIR=$work

  openbox >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
}
