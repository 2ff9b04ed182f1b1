#!/usr/bin/env bash
# The shared user steps in one shipped language, as its user meets the
# window: the locale asks for the language (LANG, with no LANGUAGE, LC_ALL
# or LC_MESSAGES before it), and the caption and text of every alert, Help
# and About are the ones the language's catalogue gives, read from its PO
# file by tests/shared/catalogue_text.py, not from the program.
#
#   language_steps.sh LOCALE PO STEPS COMMAND...
#
# COMMAND runs the steps (window_user_steps_test, or x11/user_steps_test.sh
# with it), told of the translated steps by QORCALC_USER_STEPS.
set -euo pipefail

locale=${1:?usage: language_steps.sh LOCALE PO STEPS COMMAND...}
po=${2:?} steps=${3:?}
shift 3

translated=$(mktemp --tmpdir qorcalc-steps-XXXXXX.txt)
trap 'rm -f "$translated"' EXIT
python3 "$(dirname "$0")/../shared/catalogue_text.py" "$po" steps <"$steps" >"$translated"
# Steps the catalogue left as they were would pass with the window in
# English as well.
if cmp -s "$steps" "$translated"; then
  echo "$po translates none of the alerts of $steps" >&2
  exit 1
fi

unset LANGUAGE LC_ALL LC_MESSAGES
LANG=$locale QORCALC_USER_STEPS=$translated "$@"
