#!/usr/bin/env bash
# Checks of the installed calculator: what `cmake --install` puts into a
# prefix, the Debian package that CPack builds, and the programs as they run
# from that package.
#
#   package_test.sh manuals MANPAGE...
#   package_test.sh install BUILD_DIR PREFIX WINDOW CLI
#   package_test.sh deb SOURCE_DIR WORK_DIR WINDOW CLI [CMAKE_OPTION...]
#   package_test.sh lintian WORK_DIR
#   package_test.sh completion COMPLETION_FILE PROGRAM
#   package_test.sh translations DESKTOP_ENTRY METAINFO LINGUAS
#   package_test.sh run-cli ROOT CLI
#   package_test.sh run-window ROOT WINDOW
#
# WINDOW and CLI are 1 when the program `qorcalc` or `qorcalc-cli` is part of
# the build and 0 while it is not; a check of a missing program is skipped
# (exit status 77). The build names the desktop entry and the icon's sizes in
# QORCALC_APP_ID and QORCALC_ICON_SIZES, the sizes the icon is drawn at in
# QORCALC_ICON_DRAWN_SIZES and the folder of those drawings (XPM) in
# QORCALC_ICON_DRAWINGS.
set -euo pipefail

readonly app_id=${QORCALC_APP_ID:?the build names the desktop entry}
read -r -a icon_sizes <<<"${QORCALC_ICON_SIZES:?the build names the icon sizes}"
readonly icon_drawn_sizes=${QORCALC_ICON_DRAWN_SIZES:?the build names the sizes the icon is drawn at}
readonly icon_drawings=${QORCALC_ICON_DRAWINGS:?the build names the folder of the drawings of the icon}

readonly skipped=77

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The files an installation holds, relative to its prefix, sorted; PACKAGE
# is 1 for the Debian package, which also holds its notes to lintian.
expected_files() {
  local window=$1 cli=$2 package=${3:-0}
  {
    echo share/doc/qorcalc/changelog.gz
    echo share/doc/qorcalc/copyright
    if [ "$window" = 1 ]; then
      echo bin/qorcalc
      echo share/applications/$app_id.desktop
      for size in "${icon_sizes[@]}"; do
        echo "share/icons/hicolor/${size}x${size}/apps/qorcalc.png"
      done
      echo share/man/man1/qorcalc.1.gz
      echo share/metainfo/$app_id.metainfo.xml
    fi
    if [ "$cli" = 1 ]; then
      echo bin/qorcalc-cli
      echo share/bash-completion/completions/qorcalc-cli
      echo share/man/man1/qorcalc-cli.1.gz
    fi
    if [ "$package" = 1 ]; then
      echo share/lintian/overrides/qorcalc
    fi
  } | LC_ALL=C sort
}

# Compares the files under a directory with the expected list.
check_files() {
  local dir=$1 window=$2 cli=$3 package=${4:-0} actual
  actual=$(cd "$dir" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
  if [ "$actual" != "$(expected_files "$window" "$cli" "$package")" ]; then
    diff <(expected_files "$window" "$cli" "$package") <(echo "$actual") >&2 || true
    fail "the files under $dir are not the expected ones (< expected, > found)"
  fi
}

# Checks that each hicolor icon is a PNG of its directory's size, and that
# the sizes the icon is drawn at are the drawings pixel for pixel.
check_icons() {
  local prefix=$1 size info png differ
  for size in "${icon_sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/qorcalc.png
    info=$(file -b "$png")
    case "$info" in
      "PNG image data, $size x $size,"*) ;;
      *) fail "icon ${size}x${size} is \"$info\"" ;;
    esac
    if [[ " $icon_drawn_sizes " == *" $size "* ]]; then
      differ=$(compare -metric AE "$icon_drawings/qorcalc-$size-color.xpm" "$png" null: 2>&1) || true
      [ "$differ" = 0 ] || fail "icon ${size}x${size} is not the drawing of that size ($differ pixels differ)"
    fi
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
    appstreamcli validate-tree "$prefix" >&2 || fail "appstreamcli validate-tree $prefix"
  fi
}

# Builds the package as the README says, in a build directory of its own
# with Debian's flags, and checks what it holds.
deb() {
  local source=$1 work=$2 window=$3 cli=$4 package field
  shift 4
  rm -rf "$work/root" "$work"/build/qorcalc_*.deb
  mkdir -p "$work"
  "$source/scripts/build_package.sh" "$work/build" "$@" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "scripts/build_package.sh could not build the package"; }
  package=$(find "$work/build" -maxdepth 1 -name 'qorcalc_*.deb')
  [ -n "$package" ] || fail "scripts/build_package.sh made no qorcalc_*.deb in $work/build"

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
  check_files "$work/root/usr" "$window" "$cli" 1
  # A manual page that man reads, compressed.
  local page
  for page in "$work"/root/usr/share/man/man1/*.gz; do
    gzip -dc "$page" | LC_ALL=C.UTF-8 groff -man -ww -z || fail "$page does not read back"
  done
  # A packaged program finds its libraries on the system's search path.
  local program
  for program in "$work"/root/usr/bin/*; do
    [ -e "$program" ] || continue
    if readelf -d "$program" | grep -qE '\((RPATH|RUNPATH)\)'; then
      fail "$program carries a run path: $(readelf -d "$program" | grep -E 'RPATH|RUNPATH')"
    fi
  done
}

# Debian's own check of the package, at its strictest: every tag it reports
# (error, warning, information, pedantic, experimental) fails the test, apart
# from the ones the package overrides with its reasons.
lintian_check() {
  local work=$1 package report
  package=$(find "$work/build" -maxdepth 1 -name 'qorcalc_*.deb')
  [ -n "$package" ] || fail "no qorcalc_*.deb in $work/build"
  command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh installs it)"
  # lintian's note on running as root goes to standard error and is no tag.
  report=$(lintian -EvIL +pedantic --show-overrides "$package" 2>"$work/lintian.err") ||
    { cat "$work/lintian.err" >&2; echo "$report" >&2; fail "lintian could not check $package"; }
  echo "$report"
  if grep -E '^[EWIPX]: ' <<<"$report" >&2; then
    fail "lintian reports the tags above on $package"
  fi
  # Each override is used: none is left over from a fault since mended.
  local override
  while read -r override; do
    grep -qxF "O: $override" <<<"$report" || fail "the override \"$override\" is not used any more: remove it"
  done < <(grep -v -e '^#' -e '^$' "$work/root/usr/share/lintian/overrides/qorcalc")
  # The override of the fortified functions stands only while qorcalc-cli is
  # compiled with them.
  grep -q -- '-D_FORTIFY_SOURCE=2' "$work/build/cli/CMakeFiles/qorcalc-cli.dir/flags.make" ||
    fail "qorcalc-cli is not compiled with -D_FORTIFY_SOURCE=2"
}

# The completion of qorcalc-cli's options and command names, as bash does it
# on Tab with bash-completion loaded, for a user whose language is German
# (the command names are read from --help, which speaks it).
completion() {
  local file=$1 program=$2 loader=/usr/share/bash-completion/bash_completion
  [ -r "$loader" ] || fail "bash-completion is not installed (scripts/setup.sh installs it)"
  LANGUAGE=de LANG=de_DE.UTF-8 bash --norc --noprofile -c '
    set -u
    source "$1"
    source "$2"
    program=$3
    status=0
    # Completes the last word of the line and compares the choices.
    expect() {
      local line=$1 expected=$2 actual
      read -r -a COMP_WORDS <<<"$line"
      [[ $line == *" " ]] && COMP_WORDS+=("")
      COMP_WORDS[0]=$program
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      COMP_LINE=$line COMP_POINT=${#line}
      COMPREPLY=()
      _qorcalc_cli "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      actual=$(printf "%s
" "${COMPREPLY[@]}" | LC_ALL=C sort | tr "
" " ")
      if [ "$actual" != "$expected" ]; then
        echo "FAIL: completing "$line" gives "$actual", not "$expected"" >&2
        status=1
      fi
    }
    expect "qorcalc-cli --" "-- --command --help --json --version "
    expect "qorcalc-cli --js" "--json "
    expect "qorcalc-cli -c f" "f-to-c "
    expect "qorcalc-cli --command m" "max mean metre-to-yard mile-to-km min multiply "
    expect "qorcalc-cli --command=k" "kilo-to-pound km-to-mile "
    expect "qorcalc-cli --json -c " "add c-to-f cm-to-inch divide equals f-to-c inch-to-cm kilo-to-pound km-to-mile max mean metre-to-yard mile-to-km min multiply pound-to-kilo ratio subtract yard-to-metre "
    # LINE words are not completed, nor anything after "--".
    expect "qorcalc-cli 5 " " "
    expect "qorcalc-cli -- --j" " "
    exit $status
  ' completion "$loader" "$file" "$program" || fail "the completion of $file"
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

# The desktop entry and the metainfo as the build merges them with the
# catalogues: every language of LINGUAS has its Name, GenericName, Comment
# and Keywords, its name and summary and one paragraph or list item for
# each English one of the description.
translations() {
  local desktop=$1 metainfo=$2 linguas=$3 language key english translated
  english=$(grep -cE '^ *<(p|li)>' "$metainfo")
  for language in $(grep -v '^#' "$linguas"); do
    for key in Name GenericName Comment Keywords; do
      grep -q "^$key\[$language\]=." "$desktop" || fail "$desktop has no $key[$language]"
    done
    for key in name summary; do
      grep -q "^ *<$key xml:lang=\"$language\">." "$metainfo" || fail "$metainfo has no $key in $language"
    done
    translated=$(grep -cE "^ *<(p|li) xml:lang=\"$language\">" "$metainfo" || true)
    [ "$translated" = "$english" ] ||
      fail "$metainfo has $translated of the description's $english paragraphs and items in $language"
    echo "ok   $language"
  done
}

command=$1
shift
case "$command" in
  manuals) manuals "$@" ;;
  install) install_tree "$@" ;;
  deb) deb "$@" ;;
  lintian) lintian_check "$@" ;;
  completion) completion "$@" ;;
  translations) translations "$@" ;;
  run-cli) run_cli "$@" ;;
  run-window) run_window "$@" ;;
  *) fail "unknown check $command" ;;
esac
