#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the calculator and runs every test: in a
# normal build, under AddressSanitizer and UndefinedBehaviorSanitizer, and in
# the further stages below.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# Some tests drive the real program on a virtual X server, a Wayland
# compositor or with a screen reader, and so depend on those programs'
# timing: a test that fails is run once more, and fails the run only when it
# fails again. Its first failure stays in the output.
retry=(--repeat until-pass:2)

# Every part is named, so that a build folder configured by hand without
# some of them still runs every test.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DQORCALC_GUI=ON -DQORCALC_BENCHMARKS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" "${retry[@]}"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQORCALC_SANITIZE=ON -DBUILD_TESTING=ON -DQORCALC_GUI=ON \
  -DQORCALC_BENCHMARKS=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" "${retry[@]}"

# Further stages, each a script of its own.
scripts/test_portable.sh
scripts/test_windows.sh
scripts/test_web.sh
scripts/test_release.sh
scripts/test_fuzz.sh
