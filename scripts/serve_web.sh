#!/usr/bin/env bash
# The calculator's web page, built and served on this machine's loopback:
#
#   scripts/serve_web.sh [PORT]     (PORT: default 8000, also from $PORT)
#
# Installs what building the page needs and is missing (scripts/setup.sh
# web), builds GMP and MPFR for WebAssembly once (scripts/build_web_numbers.sh,
# kept in a cache outside the source tree) and the page into build-web/,
# and serves the page's folder, build-web/page (its files only), on
# 127.0.0.1 until Ctrl+C. Once opened, the
# page also starts without the server: its service worker keeps its files.
# JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

port=${1:-${PORT:-8000}}
if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "serve_web.sh: \"$port\" is not a port from 1 to 65535" >&2
  exit 2
fi

scripts/setup.sh web

jobs=${JOBS:-$(nproc)}
# emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
numbers=$(JOBS=$jobs scripts/build_web_numbers.sh)

# Only the page is built. A build-web/ that scripts/test_web.sh configured
# keeps its tests; a new one is made without them.
testing=()
[ -f build-web/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF -DQORCALC_BENCHMARKS=OFF)
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release "${testing[@]}" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
  -DMPFR_INCLUDE_DIR="$numbers/include" -DMPFR_LIBRARY="$numbers/lib/libmpfr.a" -DGMP_LIBRARY="$numbers/lib/libgmp.a"
cmake --build build-web -j "$jobs" --target qorcalc_page

# Python's server, with the types the page needs (scripts/serve_page.py).
# Ctrl+C (or a TERM signal) stops it.
exec python3 -B scripts/serve_page.py "$port" build-web/page qorcalc.html
