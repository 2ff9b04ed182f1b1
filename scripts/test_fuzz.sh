#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs each one for a bounded
# time from its seed corpus with the calculator's dictionary. A finding stops
# the run: the input that caused it is kept in build-fuzz/findings/.
#
#   scripts/test_fuzz.sh                      # 40 s per target, as CI runs it
#   QORCALC_FUZZ_SECONDS=3600 scripts/test_fuzz.sh engine   # one target, an hour
#
# QORCALC_FUZZ_JOBS=N runs N processes per target at once (libFuzzer -fork).
# What a run finds new goes into build-fuzz/corpus/<target>/, so a later run
# goes on from there.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${QORCALC_FUZZ_SECONDS:-40}
jobs=${QORCALC_FUZZ_JOBS:-1}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(engine walk formatter cli_session)

command -v clang++ >/dev/null || { echo "test_fuzz.sh: clang++ is missing (scripts/setup.sh installs it)" >&2; exit 1; }

mkdir -p build-fuzz
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORCALC_FUZZ=ON \
  -DQORCALC_GUI=OFF -DBUILD_TESTING=OFF -DQORCALC_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >build-fuzz/build.log 2>&1 ||
  { tail -n 40 build-fuzz/build.log >&2; echo "test_fuzz.sh: the fuzz targets did not build" >&2; exit 1; }

mkdir -p build-fuzz/findings
status=0
passed=0
failed=0
for target in "${targets[@]}"; do
  seeds=tests/fuzz/corpus/$target
  [ -d "$seeds" ] || { echo "test_fuzz.sh: no seed corpus $seeds" >&2; exit 1; }
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  # Long lines arrive in parts only past the line reader's 4096 bytes.
  max_len=4096
  [ "$target" = cli_session ] && max_len=16384
  options=(-max_total_time="$seconds" -max_len="$max_len" -dict=tests/fuzz/calculator.dict
           -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="build-fuzz/findings/$target-")
  [ "$jobs" -gt 1 ] && options+=(-fork="$jobs" -ignore_crashes=0)
  log=build-fuzz/fuzz_$target.log
  if build-fuzz/tests/fuzz/fuzz_"$target" "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*DONE.*/\1/p' "$log" | tail -n 1)
    echo "fuzz_$target: ${runs:-?} runs in ${seconds} s, no finding"
    passed=$((passed + 1))
  else
    status=1
    failed=$((failed + 1))
    echo "fuzz_$target: FAILED; the end of $log:" >&2
    tail -n 40 "$log" >&2
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
