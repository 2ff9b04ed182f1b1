#!/usr/bin/env bash
# The README's qorcalc-cli examples print what the README says they print.
#
#   readme_examples_test.sh README QORCALC_CLI WORK_DIR
#
# An example is a line "    $ COMMAND" of an indented block, and the lines
# below it, up to the next "$ " or the block's end, are what it prints, its
# standard output and standard error together in the order they appear (as
# in a terminal). Each command runs in bash, in an empty folder, with
# QORCALC_CLI found as qorcalc-cli.
set -euo pipefail

readme=$(realpath "$1")
cli=$(realpath "$2")
work=$(realpath -m "$3")

rm -rf "$work"
mkdir -p "$work/bin" "$work/here"
ln -s "$cli" "$work/bin/qorcalc-cli"

status=0
count=0
command=
output=()
# Runs the example read so far and compares what it prints with its lines,
# less the blank lines that end its block.
check() {
  [ -n "$command" ] || return 0
  local expected actual
  while [ ${#output[@]} -gt 0 ] && [ -z "${output[-1]}" ]; do unset 'output[-1]'; done
  expected=$(printf '%s\n' "${output[@]}")
  count=$((count + 1))
  actual=$(cd "$work/here" && PATH="$work/bin:$PATH" bash -c "$command" 2>&1) || true
  if [ "$actual" != "$expected" ]; then
    echo "FAIL: \$ $command" >&2
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2 || true
    status=1
  fi
  command=
  output=()
}

while IFS= read -r line || [ -n "$line" ]; do
  if [[ $line == '    $ '* ]]; then
    check
    command=${line#    \$ }
  elif [ -n "$command" ] && [[ $line == '    '* || -z $line ]]; then
    output+=("${line#    }")
  else
    check
  fi
done <"$readme"
check

[ "$count" -gt 0 ] || { echo "FAIL: no example found in $readme" >&2; exit 1; }
[ "$status" = 0 ] && echo "the $count examples of $readme print what it says"
exit "$status"
