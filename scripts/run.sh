#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the calculator and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target qorcalc

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'MSG'
There is no display to open the calculator on (neither DISPLAY nor
WAYLAND_DISPLAY is set). On a machine without a desktop, run it under a
virtual X server:

  xvfb-run -a build/window/qorcalc

MSG
  exit 1
fi
exec build/window/qorcalc "$@"
