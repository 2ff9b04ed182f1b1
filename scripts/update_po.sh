#!/usr/bin/env bash
# Makes the translators' template afresh from the calculator's resources and
# merges it into every catalogue of po/LINGUAS (msgmerge --update): a new
# text comes in untranslated, a changed one fuzzy, a removed one obsolete.
# A catalogue named as an argument that does not exist yet is started from
# the template.
#
#   scripts/update_po.sh [LANGUAGE...]    e.g. scripts/update_po.sh fr
#
# The template is left in build/po/qorcalc.pot.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DBUILD_TESTING=ON >/dev/null
fi
cmake --build build --target qorcalc_pot -j "$(nproc)" >/dev/null
pot=build/po/qorcalc.pot

for language in "$@"; do
  if [ ! -f "po/$language.po" ]; then
    msginit --no-translator --no-wrap --locale="$language.UTF-8" -i "$pot" -o "po/$language.po"
    echo "po/$language.po: started; add \"$language\" to po/LINGUAS once it is complete"
  fi
done

grep -v '^[[:space:]]*#' po/LINGUAS | tr -s ' \t' '\n\n' | grep -v '^$' | while read -r language; do
  msgmerge --quiet --update --backup=none "po/$language.po" "$pot"
  echo "po/$language.po: $(msgfmt --statistics -o /dev/null "po/$language.po" 2>&1)"
done
