#!/usr/bin/env bash
# Measures the calculator's start-up as a user meets it: the whole process,
# from its start to the first painted window, and the memory it holds at that
# moment. It runs under a virtual X server with Qt's X11 backend, as many times
# as RUNS says (21 unless set), and reports the fastest and the median time.
#
#   scripts/measure_startup.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
runs=${RUNS:-21}

if [ -z "${QORCALC_MEASURING:-}" ]; then
  scripts/setup.sh
  cmake --build "$build" --target qorcalc_startup_probe >/dev/null
  export QORCALC_MEASURING=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

probe="$build/bench/qorcalc_startup_probe"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

"$probe" >/dev/null  # a first run fills the caches, as on a desktop in use

results=$(mktemp)
for _ in $(seq "$runs"); do
  start=$EPOCHREALTIME
  report=$("$probe")
  echo "$start $report" >>"$results"
done

# One line per run: milliseconds to the first paint, then resident,
# proportional and private written memory in kB.
awk '{ split($2, p, "="); split($3, r, "="); split($4, s, "="); split($5, d, "=");
       printf "%.1f %d %d %d\n", (p[2] - $1) * 1000, r[2], s[2], d[2] }' "$results" | sort -n >"$results.sorted"
n=$(wc -l <"$results.sorted")
middle=$(( (n + 1) / 2 ))
fastest=$(sed -n 1p "$results.sorted" | cut -d' ' -f1)
median=$(sed -n "${middle}p" "$results.sorted" | cut -d' ' -f1)
slowest=$(sed -n "${n}p" "$results.sorted" | cut -d' ' -f1)
rss=$(cut -d' ' -f2 "$results.sorted" | sort -n | sed -n "${middle}p")
pss=$(cut -d' ' -f3 "$results.sorted" | sort -n | sed -n "${middle}p")
dirty=$(cut -d' ' -f4 "$results.sorted" | sort -n | sed -n "${middle}p")
echo "runs: $n"
echo "start to first paint: fastest $fastest ms, median $median ms, slowest $slowest ms"
awk -v rss="$rss" -v pss="$pss" -v dirty="$dirty" 'BEGIN {
  printf "memory at first paint (medians): resident %.1f MiB, proportional %.1f MiB, of which written by the process %.1f MiB\n",
         rss / 1024, pss / 1024, dirty / 1024 }'
rm -f "$results" "$results.sorted"
