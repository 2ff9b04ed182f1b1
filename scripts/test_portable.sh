#!/usr/bin/env bash
# The calculator's numbers on processors whose long double is not the 80-bit
# extended format: the engine, its tests and qorcalc-cli
#   - built on this machine computing with GNU MPFR, every test run, and the
#     same generated lines run through this qorcalc-cli and the one of build/
#     (long double), which must agree on every line;
#   - cross-built for 64-bit ARM (aarch64) and every test run under
#     qemu-aarch64, CTest starting each program through the emulator.
# Builds build/'s qorcalc-cli first when it is missing. The window is not
# built here. JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=${JOBS:-$(nproc)}
root=$PWD

# The program that computes with long double.
if [ ! -x build/cli/qorcalc-cli ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j "$jobs" --target qorcalc-cli
fi
grep -q '^QORCALC_PORTABLE_NUMBERS:BOOL=OFF$' build/CMakeCache.txt ||
  { echo "build/ does not compute with long double: it cannot be the reference" >&2; exit 1; }

cmake -S . -B build-portable -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORCALC_PORTABLE_NUMBERS=ON \
  -DQORCALC_GUI=OFF -DQORCALC_BENCHMARKS=OFF -DQORCALC_NATIVE_CLI="$root/build/cli/qorcalc-cli"
cmake --build build-portable -j "$jobs"
ctest --test-dir build-portable -N -R '^numbers\.implementations_agree$' | grep -q '^Total Tests: 1$' ||
  { echo "build-portable has no comparison of the two implementations" >&2; exit 1; }
# What ships is tested in build/: this build has no window, so the package
# it would make is not the one that ships.
ctest --test-dir build-portable --output-on-failure --no-tests=error -j "$jobs" -E '^package\.'


cmake -S . -B build-arm64 --toolchain "$root/cmake/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQORCALC_GUI=OFF -DQORCALC_BENCHMARKS=OFF
cmake --build build-arm64 -j "$jobs"
file -L build-arm64/cli/qorcalc-cli | grep -q 'ARM aarch64' ||
  { echo "build-arm64/cli/qorcalc-cli is not a 64-bit ARM program" >&2; exit 1; }
ctest --test-dir build-arm64 --output-on-failure --no-tests=error -j "$jobs"
