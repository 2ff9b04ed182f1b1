#!/usr/bin/env bash
# What scripts/run.sh does once it has built the calculator: it opens the
# window where there is a display, passes its arguments on, and where there
# is none says what works there instead, with exit status 1. The commands it
# prints are run here as a user would paste them, and must work.
#
#   run_script_test.sh SOURCE_DIR QORCALC_CLI WORK_DIR
#
# run.sh runs in a copy of its folder whose set-up and build are stand-ins:
# the build puts the real qorcalc-cli where run.sh's own build would, and a
# stand-in window that reports its arguments.
set -euo pipefail

source_dir=$(realpath "$1")
cli=$(realpath "$2")
work=$(realpath -m "$3")

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
tree=$work/tree
mkdir -p "$tree/scripts" "$work/bin" "$work/elsewhere"
cp "$source_dir/scripts/run.sh" "$tree/scripts/run.sh"
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/setup.sh"
cat >"$work/bin/cmake" <<EOF
#!/bin/sh
# Only "cmake --build build-release" makes something: the programs.
[ "\$1" = --build ] || exit 0
mkdir -p "\$2/cli" "\$2/window"
ln -sf "$cli" "\$2/cli/qorcalc-cli"
printf '#!/bin/sh\necho "window opened with: \$*"\n' >"\$2/window/qorcalc"
chmod +x "\$2/window/qorcalc"
EOF
chmod +x "$tree/scripts/setup.sh" "$work/bin/cmake"

# Runs run.sh from FOLDER with the environment's display variables and the
# arguments given; sets status, out and err.
run() {
  local folder=$1
  shift
  status=0
  (cd "$folder" && env PATH="$work/bin:$PATH" "$@") >"$work/out" 2>"$work/err" || status=$?
  out=$(<"$work/out")
  err=$(<"$work/err")
}

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

# Without a display, from the source folder and from another one.
for folder in "$tree" "$work/elsewhere"; do
  run "$folder" "${no_display[@]}" "$tree/scripts/run.sh"
  [ "$status" = 1 ] || fail "without a display, from $folder, run.sh exited with $status, not 1"
  [ -z "$out" ] || fail "without a display run.sh wrote to standard output: $out"
  grep -q 'needs a desktop' <<<"$err" || fail "the message does not say that the window needs a desktop: $err"
  grep -qi 'xvfb' <<<"$err" && fail "the message still speaks of a virtual X server: $err"
  grep -qxF "  build-release/cli/qorcalc-cli '5+4*(6-2)/4'" <<<"$err" ||
    fail "the message does not show qorcalc-cli's example: $err"
  grep -qxF '  scripts/serve_web.sh' <<<"$err" || fail "the message does not show scripts/serve_web.sh: $err"
  [ -x "$source_dir/scripts/serve_web.sh" ] || fail "the message shows scripts/serve_web.sh, which is not there"

  # The indented lines are the commands; all but the web server's (which
  # builds and serves until stopped) are run as printed, from the same folder.
  commands=$(grep '^  ' <<<"$err" | grep -v 'serve_web\.sh')
  result=$(cd "$folder" && bash -euc "$commands" 2>&1) ||
    fail "the commands run.sh printed failed, from $folder:"$'\n'"$commands"$'\n'"$result"
  [ "$result" = 9 ] || fail "the commands run.sh printed gave \"$result\", not 9:"$'\n'"$commands"
done

# With a display, or with arguments, the program itself runs with them.
run "$tree" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:99 "$tree/scripts/run.sh"
[ "$status:$out" = "0:window opened with: " ] || fail "with DISPLAY set run.sh gave $status, \"$out\" $err"
run "$tree" "${no_display[@]}" WAYLAND_DISPLAY=wayland-1 "$tree/scripts/run.sh"
[ "$status:$out" = "0:window opened with: " ] || fail "with WAYLAND_DISPLAY set run.sh gave $status, \"$out\" $err"
run "$tree" "${no_display[@]}" "$tree/scripts/run.sh" --version
[ "$status:$out" = "0:window opened with: --version" ] ||
  fail "run.sh --version without a display gave $status, \"$out\" $err"
echo "run.sh opens the window with a display and says what works without one"
