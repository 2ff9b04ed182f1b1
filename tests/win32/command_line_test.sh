#!/usr/bin/env bash
# qorcalc.exe's command line under Wine: --help and --version show their
# texts in a message box of their own and end the program with 0 once it is
# closed, without opening the calculator; any other argument is passed over
# and the calculator opens. With the catalogues, --help again on a German
# Windows: the box shows the German catalogue's usage.
#
#   command_line_test.sh QORCALC_EXE WINDOW_PROBE_EXE VERSION [PO_DIR]
#
# Needs wine, Xvfb and xdotool; makes its own Wine prefix and X display
# (probe_session.sh).
set -euo pipefail

calculator=$1
probe_exe=$2
version=$3
po=${4:-}
. "$(dirname "$0")/probe_session.sh"

failures=0
fail() {
  echo "FAIL $1" >&2
  failures=$((failures + 1))
}

# shows_box ARGUMENT EXPECTED: the box's text, line feeds as \n, must be
# EXPECTED. The calculator starts in the locale $box_locale.
box_locale=$LANG
shows_box() {
  LANG=$box_locale wine "$calculator" "$1" >/dev/null 2>&1 &
  local program=$!
  ask "box QORCALC"
  local where=
  [ "$box_locale" = "$LANG" ] || where=" in $box_locale"
  if [ "$answer" = "$2" ]; then echo "ok   $1 shows its text$where"; else fail "$1$where: the box shows '$answer'"; fi
  ask "window"
  [ "$answer" = none ] || fail "$1: the calculator opened"
  xdotool key Return
  local status=0
  wait "$program" || status=$?
  [ "$status" -eq 0 ] || fail "$1: exit status $status"
}

shows_box --version "qorcalc $version\\n\\nThe About box calls this release \"Version 1.0\"."
# The terminal's lines of a paragraph are joined for the box to wrap; the
# table of options keeps its lines.
shows_box --help "Usage: qorcalc [-h | --help | --version]\\n\\nOpens the calculator window: lists of numbers,\
 expressions worked out from left to right, proportions and unit conversions on one input line, with five\
 memory lines.\\n\\n  -h, --help     show this help and exit\\n      --version  show the version and exit\\n\\n\
On Linux, Qt's own options, such as -platform NAME, -display DISPLAY and -session ID, go to Qt. To\
 calculate from a terminal or a script, use qorcalc-cli."

# On a German Windows the usage is the catalogue's, its paragraphs' lines
# joined in the same way.
if [ -n "$po" ] && grep -qx de "$po/LINGUAS"; then
  german=$(python3 - "$(dirname "$0")/../shared" "$po/de.po" <<'PYTHON'
import sys
sys.path.insert(0, sys.argv[1])
from catalogue_text import read_catalogue
for (context, english), (text, _) in read_catalogue(sys.argv[2]).items():
    if context == "command line" and english.startswith("Usage: qorcalc ["):
        lines = text.removesuffix("\n").split("\n")
        box = lines[0]
        for before, line in zip(lines, lines[1:]):
            joined = before and not before.startswith(" ") and line and not line.startswith(" ")
            box += (" " if joined else "\\n") + line
        print(box)
PYTHON
)
  wine_locale de_DE
  box_locale=de_DE.UTF-8
  case "$german" in
    "Usage:"* | "") fail "de: the catalogue has no German usage: '$german'" ;;
    *) shows_box --help "$german" ;;
  esac
  box_locale=$LANG
fi

# Another argument: the calculator opens, as without one, and "Quit" ends it.
wine "$calculator" 1+1 >/dev/null 2>&1 &
program=$!
ask "window"
if [ "$answer" = ok ]; then
  echo "ok   1+1 opens the calculator"
  ask "center 61"  # "Quit"
  # shellcheck disable=SC2086
  xdotool mousemove --sync $answer click 1
  ask "gone"
  [ "$answer" = yes ] || fail "1+1: the calculator did not quit"
else
  fail "1+1: no calculator ($answer)"
fi
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "1+1: exit status $status"

if [ "$failures" -ne 0 ]; then
  echo "command_line_test: $failures checks failed" >&2
  exit 1
fi
echo "command_line_test: all checks passed"
