#!/usr/bin/env bash
# The calculator and the desktop portal's appearance settings: RUNNER
# (window_theme_test) first without a session bus, where it takes the light
# pictures; then on private session buses (dbus-run-session) with the
# stand-in portal (portal_stand_in.py) asking for each theme at the start,
# with and without ReadOne and the contrast setting; then once more while
# the portal changes its settings under the running calculator.
#
#   theme_test.sh RUNNER
set -euo pipefail

runner=${1:?usage: theme_test.sh RUNNER}
here=$(cd "$(dirname "$0")" && pwd)
for tool in dbus-run-session /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "theme_test.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work QORCALC_THEME_PICTURES=$work
# libdbus keeps memory past the program's end; a sanitized build is told of
# that one leak.
export LSAN_OPTIONS="suppressions=$here/../monkey_lsan.supp:print_suppressions=0"
unset DBUS_SESSION_BUS_ADDRESS

echo "== no session bus: the light pictures"
"$runner" writeLightPictures

# on_portal THEME_AT_START FUNCTION PORTAL_ARGUMENTS...: FUNCTION of RUNNER
# on a bus of its own with the stand-in portal.
on_portal() {
  local theme=$1 function=$2
  shift 2
  echo "== portal $*: $function, $theme at the start"
  QORCALC_THEME_AT_START=$theme dbus-run-session -- bash -c '
    set -euo pipefail
    out=$(mktemp -p "$QORCALC_THEME_PICTURES")
    /usr/bin/python3 "$0" "${@:3}" >"$out" &
    portal=$!
    trap "kill $portal 2>/dev/null || true; wait $portal 2>/dev/null || true" EXIT
    for _ in $(seq 100); do grep -q ready "$out" && break; kill -0 $portal || exit 1; sleep 0.05; done
    "$1" "$2"' "$here/portal_stand_in.py" "$runner" "$function" "$@"
}

on_portal light startsInThePortalsTheme --color-scheme 0
on_portal light startsInThePortalsTheme --color-scheme 2 --contrast 0
on_portal light startsInThePortalsTheme --color-scheme 0 --without-read-one
on_portal dark startsInThePortalsTheme --color-scheme 1
on_portal dark startsInThePortalsTheme --color-scheme 1 --without-read-one
on_portal high-contrast startsInThePortalsTheme --color-scheme 0 --contrast 1
on_portal high-contrast startsInThePortalsTheme --color-scheme 1 --contrast 1
on_portal light followsEveryChange --color-scheme 0
echo "theme_test.sh: all steps passed"
