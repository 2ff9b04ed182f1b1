#!/usr/bin/env bash
# The calculator on WebAssembly: the engine, its tests, qorcalc-cli and the
# calculator's web page (build-web/page/qorcalc.html, .js and .wasm) built
# with emscripten into build-web/, computing with GMP and MPFR built for
# WebAssembly from Debian's sources (scripts/build_web_numbers.sh, kept in a
# cache outside the source tree). The tests run under node, qorcalc-cli's
# program tests by the program test of build/; the same generated lines run
# through this qorcalc-cli and the one of build/ (long double), which must
# agree on every line; the page is driven in headless Chromium. Brings
# build/'s qorcalc-cli and program test up to date first.
# JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=${JOBS:-$(nproc)}
root=$PWD
# emscripten's JavaScript optimiser finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The program that computes with long double, and the program test that
# runs the WebAssembly qorcalc-cli, both brought up to date.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs" --target qorcalc-cli cli_program_test
grep -q '^QORCALC_PORTABLE_NUMBERS:BOOL=OFF$' build/CMakeCache.txt ||
  { echo "build/ does not compute with long double: it cannot be the reference" >&2; exit 1; }

numbers=$(JOBS=$jobs scripts/build_web_numbers.sh)

# The tests run under node, named here: emcmake would add an option for
# threads that node 20 no longer takes. The tests are built also where
# scripts/serve_web.sh made build-web/ without them.
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DQORCALC_BENCHMARKS=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
  -DMPFR_INCLUDE_DIR="$numbers/include" -DMPFR_LIBRARY="$numbers/lib/libmpfr.a" -DGMP_LIBRARY="$numbers/lib/libgmp.a" \
  -DQORCALC_NATIVE_CLI="$root/build/cli/qorcalc-cli" \
  -DQORCALC_NATIVE_PROGRAM_TEST="$root/build/tests/cli/cli_program_test"
cmake --build build-web -j "$jobs"

grep -q '^QORCALC_LONG_DOUBLE_IS_EXTENDED:INTERNAL=$' build-web/CMakeCache.txt ||
  { echo "build-web/ does not compute with MPFR" >&2; exit 1; }
ctest --test-dir build-web -N -R '^numbers\.implementations_agree$' | grep -q '^Total Tests: 1$' ||
  { echo "build-web has no comparison of the two implementations" >&2; exit 1; }
ctest --test-dir build-web -N -R '^web\.' | grep -q '^Total Tests: [1-9]' ||
  { echo "build-web has no test of the page in the browser" >&2; exit 1; }
# The page's test drives a real browser with real input events: a failure is
# run once more, as in scripts/test.sh.
ctest --test-dir build-web --output-on-failure --no-tests=error -j "$jobs" --repeat until-pass:2
