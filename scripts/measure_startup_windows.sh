#!/usr/bin/env bash
# Measures the Windows calculator's start-up under Wine, as a user of Wine
# meets it: the whole process, from `wine qorcalc.exe` to its first painted
# window, on a virtual X server, in a Wine prefix that is already set up and
# whose wineserver is already running (as on a desktop in use: the runs
# follow each other closely enough that it stays up). Runs as many
# times as RUNS says (21 unless set) and reports the fastest, median and
# slowest time, then the sizes of the programs as the ZIP holds them.
#
#   scripts/measure_startup_windows.sh [build directory, default build-windows]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-windows}
runs=${RUNS:-21}
[ -f "$build/CMakeCache.txt" ] || { echo "no Windows build in $build: run scripts/test_windows.sh first" >&2; exit 1; }
cmake --build "$build" --target qorcalc_startup_probe >/dev/null

. tests/win32/wine_session.sh
scratch=$wine_scratch

probe=$build/tests/win32/qorcalc_startup_probe.exe
wine "$probe" >/dev/null  # a first run fills the caches

results=$(mktemp -p "$scratch")
for _ in $(seq "$runs"); do
  start=$EPOCHREALTIME
  report=$(wine "$probe" | tr -d '\r')
  echo "$start ${report#painted_at=}" >>"$results"
done
awk '{ printf "%.1f\n", ($2 - $1) * 1000 }' "$results" | sort -n >"$results.sorted"
n=$(wc -l <"$results.sorted")
echo "runs: $n"
echo "start to first paint under Wine: fastest $(sed -n 1p "$results.sorted") ms," \
     "median $(sed -n "$(( (n + 1) / 2 ))p" "$results.sorted") ms, slowest $(sed -n "${n}p" "$results.sorted") ms"

zip=$(ls "$build"/qorcalc-*-windows-x86_64.zip 2>/dev/null | head -1)
if [ -n "$zip" ]; then
  echo "sizes in $zip ($(stat -c %s "$zip") bytes):"
  mkdir "$scratch/zip"
  (cd "$scratch/zip" && cmake -E tar xf "$OLDPWD/$zip")
  find "$scratch/zip" -name '*.exe' -printf '  %f %s bytes\n' | sort
fi
