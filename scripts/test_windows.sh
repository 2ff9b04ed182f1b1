#!/usr/bin/env bash
# The calculator for Windows: qorcalc.exe (the window, on the system's own
# dialog manager) and qorcalc-cli.exe cross-built with mingw-w64 into
# build-windows/, statically linked; every test of the build run under Wine
# (a fresh prefix of its own, on a virtual X server of its own), CTest
# starting each Windows program through Wine; then the ZIP that users unpack,
# build-windows/qorcalc-<version>-windows-x86_64.zip, and the installer
# beside it, qorcalc-<version>-windows-x86_64.exe, installed, run and
# uninstalled under Wine. JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=${JOBS:-$(nproc)}
root=$PWD

cmake -S . -B build-windows --toolchain "$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQORCALC_BENCHMARKS=OFF
cmake --build build-windows -j "$jobs"

# Two 64-bit Windows programs, one for the desktop and one for the console,
# that load nothing but Windows' own DLLs (the window's accessibility among
# them).
file build-windows/window/qorcalc.exe | grep -q 'PE32+ executable (GUI) x86-64' ||
  { echo "build-windows/window/qorcalc.exe is not a 64-bit Windows GUI program" >&2; exit 1; }
file build-windows/cli/qorcalc-cli.exe | grep -q 'PE32+ executable (console) x86-64' ||
  { echo "build-windows/cli/qorcalc-cli.exe is not a 64-bit Windows console program" >&2; exit 1; }
for program in build-windows/window/qorcalc.exe build-windows/cli/qorcalc-cli.exe; do
  others=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\tDLL Name: //p' |
           grep -viE '^(kernel32|user32|gdi32|shell32|comctl32|msvcrt|oleacc|ole32|oleaut32)\.dll$' || true)
  [ -z "$others" ] || { echo "$program needs DLLs that Windows does not have: $others" >&2; exit 1; }
done

# A fresh Wine prefix and a display of its own for the programs that make
# windows.
. tests/win32/wine_session.sh

ctest --test-dir build-windows -N -R '^window\.under_wine$' | grep -q '^Total Tests: 1$' ||
  { echo "build-windows has no test of the window under Wine" >&2; exit 1; }
# The window test drives the real program under Wine with real input events:
# a failure is run once more, as in scripts/test.sh.
ctest --test-dir build-windows --output-on-failure --no-tests=error -j "$jobs" --repeat until-pass:2

(cd build-windows && cpack -G "ZIP;NSIS" >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
package=build-windows/qorcalc-$version-windows-x86_64
listing=$(cmake -E tar tf "$package.zip")
for file in qorcalc.exe qorcalc-cli.exe README.txt LICENSE.txt; do
  grep -q "/$file\$" <<<"$listing" || { echo "$package.zip has no $file" >&2; exit 1; }
done
# The text files read as Windows reads them: every line ends in CR LF.
(cd "$wine_scratch" && cmake -E tar xf "$root/$package.zip")
for file in "$wine_scratch/${package##*/}"/*.txt; do
  ! grep -q $'[^\r]$\|^$' "$file" || { echo "${file##*/} in $package.zip has a line without CR LF" >&2; exit 1; }
done

# The installer, run under Wine: install, use and uninstall.
QORCALC_VERSION=$version QORCALC_INSTALLER_SCREENSHOT=build-windows/installer-welcome.png \
  QORCALC_INSTALLER_CATALOGUES=build-windows/packaging/installer_texts \
  bash tests/win32/installer_test.sh "$package.exe" build-windows/tests/win32/window_probe.exe \
  build-windows/_CPack_Packages/windows-x86_64/NSIS/project.nsi
echo "The Windows programs: $package.zip and the installer $package.exe"
