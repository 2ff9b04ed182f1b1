#!/usr/bin/env bash
# Measures the calculator's web page in headless Chromium
# (bench/web/measure_page.py): what a browser transfers (as is, gzip -9,
# brotli), navigation to the dialog painted and to the first result on
# screen, cold and warm, beside a floor page from the same server, and "="
# on 149-character lines through the page, qorcalc-cli under node and the
# native qorcalc-cli. RUNS (11 unless set) start-ups of each kind, BATCHES
# (15) batches of COUNT (500) Enter keys. BEFORE, the qorcalc.html of another
# build, is started in the same runs, for a before and after.
#
#   scripts/measure_web_page.sh [web build directory, default build-web] [native build directory, default build]
# The web build is configured by scripts/test_web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

web=${1:-build-web}
native=${2:-build}
[ -f "$web/CMakeCache.txt" ] || { echo "$web is not configured: run scripts/test_web.sh first" >&2; exit 2; }

scripts/setup.sh
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake --build "$web" -j "${JOBS:-4}" --target qorcalc_page qorcalc-cli >/dev/null
cmake --build "$native" -j "${JOBS:-4}" --target qorcalc-cli >/dev/null

# Selenium belongs to the system's Python.
/usr/bin/python3 bench/web/measure_page.py "$web/page/qorcalc.html" \
  ${BEFORE:+--before "$BEFORE"} --runs "${RUNS:-11}" --batches "${BATCHES:-15}" --count "${COUNT:-500}" \
  --cli "$web/cli/qorcalc-cli.js" --native "$native/cli/qorcalc-cli"
