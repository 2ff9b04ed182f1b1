#!/usr/bin/env bash
# Which language the calculator speaks under Wine: the UI language of the
# Windows user (Wine takes it from the locale each program starts in). For
# each case a locale, and the catalogue whose texts the window must then
# show, or "-" for English: a shipped language as it is, a region of it we
# do not ship (de_AT takes de), a language we do not ship (English). The
# window's caption, a few captions and an accessible name are read back
# through window_probe.exe.
#
#   language_test.sh QORCALC_EXE WINDOW_PROBE_EXE PO_DIR
#
# A case whose catalogue PO_DIR does not ship is left out, and said so.
set -euo pipefail

calculator=$1
probe_exe=$2
po=$3
texts="$(dirname "$0")/../shared/catalogue_text.py"
. "$(dirname "$0")/wine_session.sh"

cases=(
  "de_DE de"
  "de_AT de"
  "ja_JP ja"
  "pt_PT pt_BR"
  "fr_CA fr"
  "sv_SE -"
  "ko_KR -"
  "en_GB -"
)

failures=0
probe() { printf '%s\n' "$@" | LANG=C.UTF-8 wine "$probe_exe" 2>/dev/null | tr -d '\r'; }
for entry in "${cases[@]}"; do
  locale=${entry% *}
  language=${entry#* }
  catalogue=-
  if [ "$language" != - ]; then
    catalogue=$po/$language.po
    if ! grep -qx "$language" "$po/LINGUAS"; then
      echo "skip $locale: $language is not shipped"
      continue
    fi
  fi
  say() { python3 "$texts" "$catalogue" text "$@"; }
  expected=("$(say window "QOR Calculator")" "$(say button Clear)" "$(say button Help)" "$(say button Mean)"
            "$(say "accessible name" "Input line")")
  wine_locale "$locale"
  LANG=$locale.UTF-8 wine "$calculator" >/dev/null 2>&1 &
  calculator_pid=$!
  mapfile -t answers < <(probe window title "text 62" "text 64" "text 10" "accessible 1000")
  answers[5]=$(cut -d'|' -f2 <<<"${answers[5]:-}")
  got="${answers[*]:1}"
  if [ "${answers[0]:-}" = ok ] && [ "$got" = "${expected[*]}" ]; then
    echo "ok   $locale: ${language/#-/English}"
  else
    echo "FAIL $locale: expected ${language/#-/English} '${expected[*]}', got '${answers[*]}'" >&2
    failures=$((failures + 1))
  fi
  wineserver -k 2>/dev/null || true
  wait "$calculator_pid" 2>/dev/null || true
done

if [ "$failures" -ne 0 ]; then
  echo "language_test: $failures cases failed" >&2
  exit 1
fi
echo "language_test: all cases passed"
