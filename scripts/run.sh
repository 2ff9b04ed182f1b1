#!/usr/bin/env bash
# Sets up a Debian 12 machine with what building and running the calculator
# needs, builds it in build-release/ (the programs, their icons and manual
# pages, without tests and benchmarks) and opens it. Arguments go to the
# calculator (scripts/run.sh --version). JOBS sets the parallel jobs
# (default: every core).
#
# The build folder is this script's own: the test command's build/ keeps its
# tests, and `cmake --install build-release` installs what was built here.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQORCALC_BENCHMARKS=OFF
cmake --build build-release -j "${JOBS:-$(nproc)}"

# Without arguments and without a display, say how to get one; with
# arguments the calculator decides itself (--help and --version need no
# display, Qt's -platform and -display name one).
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
   [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
There is no display to open the calculator on (neither DISPLAY nor
WAYLAND_DISPLAY is set). On a machine without a desktop, run it under a
virtual X server (Debian's package xvfb):

  xvfb-run -a build-release/window/qorcalc

MSG
  exit 1
fi
exec build-release/window/qorcalc "$@"
