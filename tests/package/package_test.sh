#!/usr/bin/env bash
# Checks of the installed calculator: what `cmake --install` puts into a
# prefix, the Debian package that CPack builds, and the programs as they run
# from that package.
#
#   package_test.sh manuals MANPAGE...
#   package_test.sh install BUILD_DIR PREFIX WINDOW CLI
#   package_test.sh deb BUILD_DIR WORK_DIR WINDOW CLI
#   package_test.sh run-cli ROOT CLI
#   package_test.sh run-window ROOT WINDOW
#
# WINDOW and CLI are 1 when the program `qorcalc` or `qorcalc-cli` is part of
# the build and 0 while it is not; a check of a missing program is skipped
# (exit status 77). The build names the desktop entry and the icon's sizes in
# QORCALC_APP_ID and QORCALC_ICON_SIZES.
set -euo pipefail

readonly app_id=${QORCALC_APP_ID:?the build names the desktop entry}
read -r -a icon_sizes <<<"${QORCALC_ICON_SIZES:?the build names the icon sizes}"

readonly skipped=77

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The files an installation holds, relative to its prefix, sorted.
expected_files() {
  local window=$1 cli=$2
  {
    if [ "$window" = 1 ]; then
      echo bin/qorcalc
      echo share/applications/$app_id.desktop
      for size in "${icon_sizes[@]}"; do
        echo "share/icons/hicolor/${size}x${size}/apps/qorcalc.png"
      done
      echo share/man/man1/qorcalc.1
      echo share/metainfo/$app_id.metainfo.xml
    fi
    if [ "$cli" = 1 ]; then
      echo bin/qorcalc-cli
      echo share/man/man1/qorcalc-cli.1
    fi
  } | LC_ALL=C sort
}

# Compares the files under a directory with the expected list.
check_files() {
  local dir=$1 window=$2 cli=$3 actual
  actual=$(cd "$dir" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
  if [ "$actual" != "$(expected_files "$window" "$cli")" ]; then
    diff <(expected_files "$window" "$cli") <(echo "$actual") >&2 || true
    fail "the files under $dir are not the expected ones (< expected, > found)"
  fi
}

# Checks that each hicolor icon is a PNG of its directory's size.
check_icons() {
  local prefix=$1 size info
  for size in "${icon_sizes[@]}"; do
    info=$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/qorcalc.png")
    case "$info" in
      "PNG image data, $size x $size,"*) ;;
      *) fail "icon ${size}x${size} is \"$info\"" ;;
    esac
  done
}

manuals() {
  local page warnings
  for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
  done
}

install_tree() {
  local build=$1 prefix=$2 window=$3 cli=$4
  rm -rf "$prefix"
  mkdir -p "$prefix"
  cmake --install "$build" --prefix "$prefix" >/dev/null
  check_files "$prefix" "$window" "$cli"
  if [ "$window" = 1 ]; then
    check_icons "$prefix"
    # The metainfo, the desktop entry it launches and the icons, together.
    appstreamcli validate-tree --no-net "$prefix" >&2 || fail "appstreamcli validate-tree $prefix"
  fi
}

deb() {
  local build=$1 work=$2 window=$3 cli=$4 package field
  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >cpack.log 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
  package=$(find "$work/cpack" -maxdepth 1 -name 'qorcalc_*.deb')
  [ -n "$package" ] || fail "cpack made no qorcalc_*.deb in $work/cpack"

  [ "$(dpkg-deb -f "$package" Package)" = qorcalc ] || fail "the package is not named qorcalc"
  [ "$(dpkg-deb -f "$package" Section)" = math ] || fail "the package's section is not math"
  case "$(dpkg-deb -f "$package" Maintainer)" in
    "QORCALC developers <"*">") ;;
    *) fail "maintainer \"$(dpkg-deb -f "$package" Maintainer)\"" ;;
  esac
  # dpkg-shlibdeps names the packages of the linked libraries.
  field=$(dpkg-deb -f "$package" Depends)
  echo "Depends: $field"
  local needed=()
  if [ "$cli" = 1 ] || [ "$window" = 1 ]; then needed+=(libc6); fi
  if [ "$window" = 1 ]; then needed+=(libqt6core6 libqt6widgets6); fi
  for package_name in "${needed[@]}"; do
    [[ ", $field," == *", $package_name "* || ", $field," == *", $package_name,"* ]] ||
      fail "Depends lacks $package_name: $field"
  done

  dpkg -x "$package" "$work/root"
  check_files "$work/root/usr" "$window" "$cli"
  # A packaged program finds its libraries on the system's search path.
  local program
  for program in "$work"/root/usr/bin/*; do
    [ -e "$program" ] || continue
    if readelf -d "$program" | grep -qE '\((RPATH|RUNPATH)\)'; then
      fail "$program carries a run path: $(readelf -d "$program" | grep -E 'RPATH|RUNPATH')"
    fi
  done
}

run_cli() {
  local root=$1 cli=$2 output
  [ "$cli" = 1 ] || { echo "SKIP: qorcalc-cli is not part of this build"; exit $skipped; }
  [ -x "$root/usr/bin/qorcalc-cli" ] || fail "no $root/usr/bin/qorcalc-cli"
  output=$("$root/usr/bin/qorcalc-cli" "5+4*(6-2)/4") || fail "qorcalc-cli exited with status $?"
  [ "$output" = 9 ] || fail "qorcalc-cli 5+4*(6-2)/4 printed \"$output\", not \"9\""
}

run_window() {
  local root=$1 window=$2 pid status
  [ "$window" = 1 ] || { echo "SKIP: qorcalc is not part of this build"; exit $skipped; }
  [ -x "$root/usr/bin/qorcalc" ] || fail "no $root/usr/bin/qorcalc"
  QT_QPA_PLATFORM=offscreen "$root/usr/bin/qorcalc" &
  pid=$!
  sleep 2
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    fail "qorcalc ended by itself within 2 s, with status $status"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

command=$1
shift
case "$command" in
  manuals) manuals "$@" ;;
  install) install_tree "$@" ;;
  deb) deb "$@" ;;
  run-cli) run_cli "$@" ;;
  run-window) run_window "$@" ;;
  *) fail "unknown check $command" ;;
esac
