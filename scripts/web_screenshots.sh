#!/usr/bin/env bash
# Takes the pictures of the calculator's web page at one and two device
# pixels a CSS pixel and at 200 % page zoom (scale-1.png, scale-2.png and
# zoom-200.png) and of its About box (about.png), through the page's test of
# the three scales, the main window and an alert in each theme
# (themes-NAME.png and themes-NAME-alert.png), through the page's test of
# the themes, and the window, an alert, Help and About in German and
# Japanese where they ship (language-LL-window.png, -alert.png, -help.png,
# -about.png), through the page's test of its languages, into FOLDER.
# The page is built/updated in build-web/ (configured by scripts/test_web.sh).
#
#   scripts/web_screenshots.sh [FOLDER, default build-web/tests/web/screenshots]
set -euo pipefail
cd "$(dirname "$0")/.."

folder=${1:-build-web/tests/web/screenshots}
[ -f build-web/CMakeCache.txt ] || { echo "build-web/ is not configured: run scripts/test_web.sh first" >&2; exit 2; }
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build build-web -j "${JOBS:-4}" --target qorcalc_page >/dev/null
mkdir -p "$folder"
/usr/bin/python3 tests/web/scales_test.py build-web/page/qorcalc.html "$folder"
/usr/bin/python3 tests/web/themes_test.py build-web/page/qorcalc.html "$folder"
/usr/bin/python3 tests/web/languages_test.py build-web/page/qorcalc.html "$folder"
ls -l "$folder"/scale-1.png "$folder"/scale-2.png "$folder"/zoom-200.png "$folder"/about.png \
  "$folder"/themes-*.png "$folder"/language-*.png
