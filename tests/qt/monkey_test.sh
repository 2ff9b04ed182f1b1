#!/usr/bin/env bash
# Runs tests/qt/monkey.py on the sanitized calculator: starts a virtual X
# server on the first free display of :140 to :149, the openbox window
# manager on it and a private D-Bus session for the accessibility bus, and
# ends each of them when the monkey is done.
#
#   tests/qt/monkey_test.sh PROGRAM [EVENTS [SEED]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
events=${2:-2500}
seed=${3:-16}

for tool in Xvfb openbox xdotool xclip xprop dbus-run-session /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "monkey_test.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "monkey_test.sh: python3-pyatspi is missing (scripts/setup.sh installs it)" >&2; exit 1; }

logs=$(mktemp -d)
xvfb=
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  true
}
trap cleanup EXIT

for n in $(seq 140 149); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$logs/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    if xdpyinfo -display ":$n" >/dev/null 2>&1; then break; fi
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  if xdpyinfo -display ":$n" >/dev/null 2>&1; then
    export DISPLAY=":$n"
    break
  fi
  wait "$xvfb" 2>/dev/null || true
  xvfb=
done
[ -n "$xvfb" ] || { echo "monkey_test.sh: no virtual X server could start on :140 to :149" >&2; exit 1; }

openbox >"$logs/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

# The one leak known inside libdbus is suppressed (monkey_lsan.supp); every
# other report of the sanitizers fails the run.
export LSAN_OPTIONS="suppressions=$here/monkey_lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export XDG_RUNTIME_DIR="$logs"
status=0
dbus-run-session -- /usr/bin/python3 -B "$here/monkey.py" --program "$program" --events "$events" --seed "$seed" \
  --logs "$logs" 2> >(grep -v -e '^dbus-daemon' -e '^SpiRegistry daemon is running' >&2) || status=$?
[ $status -eq 0 ] && rm -rf "$logs" || echo "monkey_test.sh: logs kept in $logs" >&2
exit $status
