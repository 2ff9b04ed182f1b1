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
started_in=$PWD
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQORCALC_BENCHMARKS=OFF
cmake --build build-release -j "${JOBS:-$(nproc)}"

# Without arguments and without a display the window cannot open: say what
# works here instead (both need no display). With arguments the calculator
# decides itself (--help and --version need no display, Qt's -platform and
# -display name one).
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
   [ -z "${QT_QPA_PLATFORM:-}" ]; then
  {
    cat <<'MSG'
The calculator's window needs a desktop (an X11 or Wayland session), and
there is none here: neither DISPLAY nor WAYLAND_DISPLAY is set.

What works here now:

MSG
    # The commands are the source folder's; from another folder, go there.
    [ "$started_in" = "$PWD" ] || printf '  cd %q\n' "$PWD"
    cat <<'MSG'
  build-release/cli/qorcalc-cli '5+4*(6-2)/4'

runs the calculator from the command line (it prints 9;
build-release/cli/qorcalc-cli --help tells the rest), and

  scripts/serve_web.sh

builds the calculator as a web page and serves it on
http://127.0.0.1:8000/qorcalc.html to a browser on this machine, until Ctrl+C.
MSG
  } >&2
  exit 1
fi
exec build-release/window/qorcalc "$@"
