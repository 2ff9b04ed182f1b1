#!/usr/bin/env bash
# Installs the calculator with its installer, silently, into a fresh Wine
# prefix, checks what the installation wrote and that the installed programs
# run, by name too from a new command prompt, then uninstalls it silently and
# checks that nothing of it is left and that the user's PATH and files are
# as they were. Then the cases where the installer must not touch what is
# not its own: a PATH too long for it and none at all, a folder of the
# user's own files, a program of the installation that runs, a second
# folder, and an upgrade from an older release with a file this one does
# not have.
#
#   installer_test.sh INSTALLER WINDOW_PROBE_EXE [INSTALLER_SCRIPT]
#
# INSTALLER_SCRIPT is the script the installer was made from (CPack's
# project.nsi): the upgrade case makes the older release from it, with
# makensis, and is left out without it.
#
# The installation is for one user: every file it writes lies in that
# user's folders and every registry key in that user's hive. Wine runs
# programs as an administrator, so an installer that asked for more rights
# would get them here; what shows that it needs none is that nothing lands
# in Program Files or the machine-wide registry (HKLM, system.reg).
# The installed window is driven by window_test.sh with installed_steps.txt.
# QORCALC_VERSION is the version that the entry must name.
#
# The installer speaks the user's UI language, which Wine takes from the
# locale of the environment: the refusal of a folder of the user's files
# is checked in each language of the catalogues compiled into
# QORCALC_INSTALLER_CATALOGUES (<language>.mo, as the build made them), in
# a region of a shipped language that is not shipped itself, and in a
# language that is not shipped at all, which gets English.
set -euo pipefail

# English unless a check asks for another language.
export LC_ALL=C.UTF-8
installer=$(realpath "$1")
probe_exe=$(realpath "$2")
script=${3:+$(realpath "$3")}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_session.sh"
# Wine's menu builder would copy the Start-menu shortcut into this
# machine's own desktop menus.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
# The writer that keeps qorcalc-cli's input open, if the test stops early.
writer=
trap '[ -z "$writer" ] || kill "$writer" 2>/dev/null; end_wine_session' EXIT

failures=0
fail() {
  echo "FAIL $1" >&2
  failures=$((failures + 1))
}
ok() { echo "ok   $1"; }
# check CONDITION TEXT: ok or FAIL with TEXT, as the shell command
# CONDITION succeeds or fails.
check() {
  if eval "$1"; then ok "$2"; else fail "$2"; fi
}
# Every file and folder of the prefix's drive C:, after Wine has written
# out its registry.
files() {
  wineserver -w
  (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort)
}
# The contents of every file under a folder, as checksums.
sums() { (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum); }

user=$(id -un)
user_dir=users/$user
profile=$WINEPREFIX/drive_c/$user_dir
win_profile="C:\\users\\$user"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\QORCALC'
installed=$profile/AppData/Local/Programs/QORCALC
win_installed="$win_profile\\AppData\\Local\\Programs\\QORCALC"
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/QORCALC.lnk"

# install ARGUMENT...: the installer run silently; its exit status in
# $status and what it wrote to its standard error in $said. Wine starts in
# the locale $wine_locale if that is set (which this shell need not have).
wine_locale=
install() {
  status=0
  env ${wine_locale:+"LC_ALL=$wine_locale"} wine "$installer" /S "$@" 2>"$wine_scratch/said" || status=$?
  said=$(tr -d '\r' <"$wine_scratch/said")
}
# uninstall FOLDER: the uninstaller of the installation in FOLDER, silently,
# as the list of installed programs runs it; it hands over to a copy of
# itself, which wineserver -w waits for.
uninstall() {
  status=0
  wine "$1/Uninstall.exe" /S 2>"$wine_scratch/said" || status=$?
  wineserver -w
  said=$(tr -d '\r' <"$wine_scratch/said")
}
entry() { wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | grep -v '^reg: ' || true; }
value() { sed -n "s/^ *$1 *REG_[A-Z]* *//p" <<<"$(entry)"; }
# The user's Path as the registry holds it, type and bytes: the line of
# "reg export", or "none".
user_path() {
  wine reg export 'HKCU\Environment' "$wine_scratch/environment.reg" /y >/dev/null 2>&1 || true
  iconv -f UTF-16 -t UTF-8 "$wine_scratch/environment.reg" | tr -d '\r' | sed -e ':a' -e '/\\$/{N;s/\\\n *//;ba}' |
    grep -i '^"Path"=' || echo none
}
path_type() { wine reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' | sed -n 's/^ *Path *\(REG_[A-Z_]*\) .*/\1/p'; }
path_text() { wine reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' | sed -n 's/^ *Path *REG_[A-Z_]* *//p'; }
set_path() {
  wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$1" /f >/dev/null 2>&1
}
# What a new command prompt answers to qorcalc-cli "4+5", by name.
by_name() { wine cmd /c qorcalc-cli "4+5" 2>/dev/null | tr -d '\r' || true; }

# The user's own things: a command in %USERPROFILE%\bin, which the PATH
# names through %USERPROFILE%, and a Documents folder of the prefix's own
# (Wine links it to this machine's home folder).
# The welcome page shows the picture drawn from the icon, on the icon's
# yellow, which the tool's own picture does not have: screenshots are taken
# until 3 % of the screen is that yellow (the other pages have less than
# 1 %), and the last is kept in QORCALC_INSTALLER_SCREENSHOT if that is set.
# The installer is ended on that page, before it has written anything.
wine "$installer" >/dev/null 2>&1 &
installer_pid=$!
yellow=0
for _ in $(seq 60); do
  sleep 0.5
  import -window root "$wine_scratch/welcome.png" 2>/dev/null || continue
  yellow=$(convert "$wine_scratch/welcome.png" -fill black +opaque '#FFFF00' -fill white -opaque '#FFFF00' \
           -colorspace gray -format '%[fx:round(mean*1000)]' info:)
  [ "$yellow" -lt 30 ] || break
done
kill "$installer_pid"
wait "$installer_pid" || true
check '[ "$yellow" -ge 30 ]' "the welcome page shows the picture drawn from the icon ($yellow per mille of the screen in its yellow)"
if [ -n "${QORCALC_INSTALLER_SCREENSHOT:-}" ]; then cp "$wine_scratch/welcome.png" "$QORCALC_INSTALLER_SCREENSHOT"; fi

mkdir -p "$profile/bin"
printf '@echo mine\r\n' >"$profile/bin/mine.cmd"
rm "$profile/Documents"
mkdir "$profile/Documents"
seeded_path='%USERPROFILE%\bin;%SystemRoot%\system32\wbem'
set_path "$seeded_path"
path_before=$(user_path)
before=$(files)

# --- Installed, run, uninstalled, with an expandable PATH ----------------------

install
[ "$status" = 0 ] || fail "the installer exited with status $status: $said"
after=$(files)

added=$(comm -13 <(echo "$before") <(echo "$after"))
for file in qorcalc.exe qorcalc-cli.exe README.txt LICENSE.txt Uninstall.exe; do
  [ -f "$installed/$file" ] || fail "no $file in the user's programs folder"
done
ok "the programs in the user's programs folder"
if [ -f "$shortcut" ] && strings -a "$shortcut" | grep -qi 'Programs\\QORCALC\\qorcalc\.exe'; then
  ok "the Start-menu shortcut to qorcalc.exe"
else
  fail "no Start-menu shortcut to the installed qorcalc.exe"
fi
elsewhere=$(grep -v "^\./$user_dir/" <<<"$added" || true)
[ -z "$elsewhere" ] && ok "nothing outside the user's folders" ||
  fail "the installer wrote outside the user's folders: $elsewhere"
grep -qi qorcalc "$WINEPREFIX/system.reg" && fail "the installer wrote to the machine-wide registry" ||
  ok "nothing in the machine-wide registry"

size=$(($(value EstimatedSize)))
[ "$(value DisplayName)" = QORCALC ] && [ "$(value DisplayVersion)" = "$QORCALC_VERSION" ] &&
  [ "$(value Publisher)" = "QORCALC developers" ] && [ "$size" -gt 100 ] &&
  [ "$(value UninstallString)" = "\"$win_installed\\Uninstall.exe\"" ] &&
  [ "$(value InstallLocation)" = "$win_installed" ] &&
  ok "the entry in the user's installed programs: version $(value DisplayVersion), $size KiB" ||
  fail "the entry in the user's installed programs: $(entry)"

answer=$(wine "$installed/qorcalc-cli.exe" '5+4*(6-2)/4' | tr -d '\r')
[ "$answer" = 9 ] && ok "the installed qorcalc-cli.exe answers" ||
  fail "the installed qorcalc-cli.exe answered '$answer'"
bash "$here/window_test.sh" "$installed/qorcalc.exe" "$probe_exe" "$here/installed_steps.txt" &&
  ok "the installed qorcalc.exe opens and computes" || fail "the installed qorcalc.exe"

# The folder at the end of the user's own PATH, which stays expandable.
check '[ "$(path_type)" = REG_EXPAND_SZ ]' \
  "the user's PATH is still an expandable value"
check '[ "$(path_text)" = "$seeded_path;$win_installed" ]' \
  "the programs' folder at the end of the user's PATH"
answer=$(by_name)
check '[ "$answer" = 9 ]' \
  "a new command prompt runs qorcalc-cli \"4+5\" by name: '$answer'"
answer=$(wine cmd /c mine 2>/dev/null | tr -d '\r' || true)
check '[ "$answer" = mine ]' \
  "the PATH's %USERPROFILE%\\bin still works: '$answer'"

# --- While a program of the installation runs ---------------------------------
#
# Reinstalling or uninstalling stops before changing anything, with a
# message and a failing status. The uninstaller is run in place (_?=) to
# give its status: run as the list of installed programs runs it, it hands
# over to a copy of itself and its own status is always 0.
mkfifo "$wine_scratch/input"
for program in qorcalc.exe qorcalc-cli.exe; do
  if [ $program = qorcalc.exe ]; then
    wine "$installed/$program" >/dev/null 2>&1 &
    running=$!
    for _ in $(seq 300); do xdotool search --name '^QOR Calculator$' >/dev/null 2>&1 && break; sleep 0.1; done
  else
    # qorcalc-cli reading lines from a pipe, which a sleep holds open:
    # running once it has answered.
    sleep 600 >"$wine_scratch/input" &
    writer=$!
    wine "$installed/$program" <"$wine_scratch/input" >"$wine_scratch/answers" 2>/dev/null &
    running=$!
    echo '2+2' >"$wine_scratch/input"
    for _ in $(seq 300); do grep -q 4 "$wine_scratch/answers" && break; sleep 0.1; done
  fi
  files_before=$(sums "$installed")
  install
  check '[ "$status" != 0 ]' \
    "reinstalling while $program runs stops: status $status, \"$said\""
  check '[ "$(sums "$installed")" = "$files_before" ]' \
    "reinstalling while $program runs changes no file"
  status=0
  wine "$installed/Uninstall.exe" /S "_?=$win_installed" 2>"$wine_scratch/said" || status=$?
  said=$(tr -d '\r' <"$wine_scratch/said")
  check '[ "$status" != 0 ]' \
    "uninstalling while $program runs stops: status $status, \"$said\""
  check '[ "$(sums "$installed")" = "$files_before" ] && [ -n "$(entry)" ] && [ "$(by_name)" = 9 ]' \
    "uninstalling while $program runs removes nothing"
  if [ $program = qorcalc.exe ]; then
    kill "$running"
  else
    kill "$writer"
    writer=
  fi
  wait "$running" || true
done

# --- Uninstalled -------------------------------------------------------------------

uninstall "$installed"
[ "$status" = 0 ] || fail "the uninstaller exited with status $status: $said"
# The uninstaller runs from a copy of itself in the temporary folder, which
# goes at the next start of Windows. The user's programs folder is one of
# Windows' own folders, made by the installer where the user had none.
wineboot -r >/dev/null 2>&1
left=$(comm -13 <(echo "$before") <(files) | grep -vx "\./$user_dir/AppData/Local/Programs" || true)
[ -z "$left" ] && ok "the uninstaller left no file" || fail "the uninstaller left: $left"
if wine reg query "$uninstall_key" >/dev/null 2>&1 || grep -qi qorcalc "$WINEPREFIX/user.reg"; then
  fail "the uninstaller left a registry key: $(grep -i qorcalc "$WINEPREFIX/user.reg")"
else
  ok "the uninstaller left no registry key"
fi
check '[ "$(user_path)" = "$path_before" ]' \
  "the user's PATH as it was, type and bytes"
check '[ -z "$(by_name)" ]' \
  "qorcalc-cli no longer runs by name"

# --- PATHs as long as the installer can write, a character longer, and
# longer than its strings; then none ------------------------------------------
#
# path_of_length N: the seeded PATH with more entries, N characters long.
path_of_length() {
  local path=$seeded_path
  while [ $((${#path} + 30)) -lt "$1" ]; do path+=";C:\\tools\\release-${#path}\\bin"; done
  path+=";C:\\"
  while [ ${#path} -lt "$1" ]; do path+=x; done
  echo "$path"
}
# The longest Path the installer writes is 1 022 characters.
longest=$((1022 - 1 - ${#win_installed}))
for length in $longest $((longest + 1)) 1120; do
  long_path=$(path_of_length $length)
  set_path "$long_path"
  path_before=$(user_path)
  install
  if [ $length = $longest ]; then
    # Checked in the registry: Wine hands the programs only the first
    # 1 023 characters of the user's expanded Path.
    check '[ "$status" = 0 ] && [ "$(path_text)" = "$long_path;$win_installed" ]' \
      "a PATH of $length characters: the programs' folder added, 1022 characters"
  else
    check '[ "$status" = 0 ] && grep -q "PATH is $length characters long" <<<"$said"' \
      "a PATH of $length characters: installed (status $status), saying \"$said\""
    check '[ "$(user_path)" = "$path_before" ]' \
      "the PATH of $length characters left as it was, not cut"
  fi
  uninstall "$installed"
  check '[ "$status" = 0 ] && [ "$(user_path)" = "$path_before" ] && [ ! -e "$installed" ]' \
    "uninstalled, the PATH of $length characters as it was"
done

wine reg delete 'HKCU\Environment' /v Path /f >/dev/null 2>&1
install
check '[ "$status" = 0 ] && [ "$(path_type)" = REG_EXPAND_SZ ] && [ "$(path_text)" = "$win_installed" ]' \
  "no PATH: the installer makes one, expandable, of the programs' folder"
answer=$(by_name)
check '[ "$answer" = 9 ]' \
  "a new command prompt runs qorcalc-cli \"4+5\" by name: '$answer'"
uninstall "$installed"
check '[ "$status" = 0 ] && [ "$(user_path)" = none ]' \
  "uninstalled, the PATH the installer made is gone"

# --- A folder of the user's own files ------------------------------------------

set_path "$seeded_path"
path_before=$(user_path)
mine=$profile/Documents/mine
mkdir -p "$mine"
printf 'My own notes\r\n' >"$mine/README.txt"
printf 'My own licence\r\n' >"$mine/LICENSE.txt"
printf '5+4\r\n' >"$mine/sums.txt"
mine_before=$(sums "$mine")
install "/D=$win_profile\\Documents\\mine"
check '[ "$status" != 0 ] && grep -q "already holds files" <<<"$said"' \
  "installing into a folder of the user's files is refused: status $status, \"$said\""
check '[ "$(sums "$mine")" = "$mine_before" ] && [ -z "$(entry)" ] && [ "$(user_path)" = "$path_before" ]' \
  "the user's files as they were, byte for byte, and nothing installed"

# --- In the user's language ----------------------------------------------------
#
# refused_in LOCALE CATALOGUE: the refusal of that folder, with LC_ALL set
# to LOCALE, says what CATALOGUE (a .mo, or - for English) says.
texts=$here/../../packaging/windows/installer_texts.py
refused_in() {
  local expected
  expected=$(python3 "$texts" text "$2" FOLDER_NOT_EMPTY "$win_profile\\Documents\\mine")
  expected=$(python3 "$texts" text "$2" NOTHING_CHANGED "$expected")
  wine_locale=$1
  install "/D=$win_profile\\Documents\\mine"
  wine_locale=
  check '[ "$status" != 0 ] && [ "$said" = "$expected" ]' \
    "in $1 the refusal says \"$said\""
}
catalogues=${QORCALC_INSTALLER_CATALOGUES:-}
if [ -n "$catalogues" ]; then
  for catalogue in "$catalogues"/*.mo; do
    language=$(basename "$catalogue" .mo)
    refused_in "$language.UTF-8" "$catalogue"
  done
  [ ! -f "$catalogues/de.mo" ] || refused_in de_AT.UTF-8 "$catalogues/de.mo"
  [ ! -f "$catalogues/pt_BR.mo" ] || refused_in pt_PT.UTF-8 "$catalogues/pt_BR.mo"
  refused_in ru_RU.UTF-8 -
  check '[ "$(sums "$mine")" = "$mine_before" ] && [ -z "$(entry)" ]' \
    "refused in every language, the user's files as they were and nothing installed"
else
  echo "skip the installer's languages: no QORCALC_INSTALLER_CATALOGUES"
fi

# --- Another folder, remembered, with a file of the user's in it ----------------

mkdir "$profile/calc"
win_calc="$win_profile\\calc"
install /NOPATH "/D=$win_calc"
check '[ "$status" = 0 ] && [ -f "$profile/calc/qorcalc.exe" ] && [ "$(value InstallLocation)" = "$win_calc" ] &&
  [ "$(user_path)" = "$path_before" ]' \
  "installed into an empty folder of the user's choice, with /NOPATH: the PATH as it was"
tape=$'1+1=2\r'
printf '%s\n' "$tape" >"$profile/calc/tape.txt"
install "/D=$win_profile\\other"
check '[ "$status" != 0 ] && [ ! -e "$profile/other" ] && [ "$(value InstallLocation)" = "$win_calc" ]' \
  "a second folder is refused while QORCALC is installed: status $status, \"$said\""
install
check '[ "$status" = 0 ] && [ ! -e "$installed" ] && [ "$(value InstallLocation)" = "$win_calc" ] &&
  [ "$(path_text)" = "$seeded_path;$win_calc" ]' \
  "a reinstall goes into the installed folder"
# An entry the user puts on the PATH after the installer's.
set_path "$(path_text);C:\\later"
uninstall "$profile/calc"
check '[ "$status" = 0 ] && [ "$(cd "$profile/calc" && ls)" = tape.txt ] &&
  [ "$(cat "$profile/calc/tape.txt")" = "$tape" ] && [ -z "$(entry)" ]' \
  "the uninstaller leaves the user's file in its folder"
check '[ "$(path_type)" = REG_EXPAND_SZ ] && [ "$(path_text)" = "$seeded_path;C:\\later" ]' \
  "uninstalled, the folder taken out of the PATH, the user's later entry kept"
set_path "$seeded_path"

# --- An installation deleted by hand ----------------------------------------------
#
# Its folder gone, its entry and PATH entry left: the next installation
# goes into the same folder and takes over that PATH entry, which its
# uninstaller then takes out.
install
rm -r "$installed"
install
check '[ "$status" = 0 ] && [ -f "$installed/Uninstall.exe" ] && [ "$(path_text)" = "$seeded_path;$win_installed" ]' \
  "installed again after its folder was deleted by hand, on the PATH once"
uninstall "$installed"
check '[ "$status" = 0 ] && [ ! -e "$installed" ] && [ "$(user_path)" = "$path_before" ] && [ -z "$(entry)" ]' \
  "that installation uninstalled, the PATH as it was"

# --- An upgrade from an older release ---------------------------------------------

if [ -n "$script" ]; then
  # The older release: this installer's script with version 0.9.0 and a
  # file of its own, CHANGES.txt, which its uninstaller removes.
  staged=$(sed -n 's/^!define STAGED "\(.*\)"$/\1/p' "$script")
  cp -r "$staged" "$wine_scratch/older"
  printf 'What changed in 0.9.0\r\n' >"$wine_scratch/older/CHANGES.txt"
  sed -e 's/^!define VERSION ".*"/!define VERSION "0.9.0"/' \
      -e "s|^!define STAGED \".*\"|!define STAGED \"$wine_scratch/older\"|" \
      -e "s|^OutFile .*|OutFile \"$wine_scratch/older.exe\"|" \
      -e 's|^\( *\)Delete "\$INSTDIR\\LICENSE\.txt"|&\n\1Delete "$INSTDIR\\CHANGES.txt"|' "$script" >"$wine_scratch/older.nsi"
  makensis -V1 "$wine_scratch/older.nsi" >/dev/null
  newer=$installer
  installer=$wine_scratch/older.exe
  install
  installer=$newer
  check '[ "$status" = 0 ] && [ -f "$installed/CHANGES.txt" ] && [ "$(value DisplayVersion)" = 0.9.0 ]' \
    "the older release 0.9.0 installed"
  install
  check '[ "$status" = 0 ] && [ ! -e "$installed/CHANGES.txt" ] && [ "$(value DisplayVersion)" = "$QORCALC_VERSION" ] &&
    [ -f "$installed/qorcalc.exe" ]' \
    "the upgrade to $QORCALC_VERSION removes the older release's CHANGES.txt"
  check '[ "$(path_text)" = "$seeded_path;$win_installed" ] && [ "$(by_name)" = 9 ]' \
    "after the upgrade the programs' folder is on the PATH once"
  uninstall "$installed"
  check '[ "$status" = 0 ] && [ ! -e "$installed" ] && [ "$(user_path)" = "$path_before" ]' \
    "the upgraded installation uninstalled, the PATH as it was"
else
  echo "skip the upgrade: no installer script given"
fi

if [ "$failures" -ne 0 ]; then
  echo "installer_test: $failures checks failed" >&2
  exit 1
fi
echo "installer_test: all checks passed"
