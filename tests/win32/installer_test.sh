#!/usr/bin/env bash
# Installs the calculator with its installer, silently, into a fresh Wine
# prefix, checks what the installation wrote and that the installed programs
# run, then uninstalls it silently and checks that nothing of it is left.
#
#   installer_test.sh INSTALLER WINDOW_PROBE_EXE
#
# The installation is for one user: every file it writes lies in that
# user's folders and every registry key in that user's hive. Wine runs
# programs as an administrator, so an installer that asked for more rights
# would get them here; what shows that it needs none is that nothing lands
# in Program Files or the machine-wide registry (HKLM, system.reg).
# The installed window is driven by window_test.sh with installed_steps.txt.
# QORCALC_VERSION is the version that the entry must name.
set -euo pipefail

installer=$(realpath "$1")
probe_exe=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_session.sh"
# Wine's menu builder would copy the Start-menu shortcut into this
# machine's own desktop menus.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

failures=0
fail() {
  echo "FAIL $1" >&2
  failures=$((failures + 1))
}
ok() { echo "ok   $1"; }
# Every file and folder of the prefix's drive C:, after Wine has written
# out its registry.
files() {
  wineserver -w
  (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort)
}

user_dir=users/$(id -un)
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\QORCALC'
installed=$WINEPREFIX/drive_c/$user_dir/AppData/Local/Programs/QORCALC
shortcut="$WINEPREFIX/drive_c/$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/QORCALC.lnk"

before=$(files)
wine "$installer" /S || fail "the installer exited with status $?"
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

entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' || true)
value() { sed -n "s/^ *$1 *REG_[A-Z]* *//p" <<<"$entry"; }
size=$(($(value EstimatedSize)))
[ "$(value DisplayName)" = QORCALC ] && [ "$(value DisplayVersion)" = "$QORCALC_VERSION" ] &&
  [ "$(value Publisher)" = "QORCALC developers" ] && [ "$size" -gt 100 ] &&
  [ "$(value UninstallString)" = "\"C:\\${user_dir//\//\\}\\AppData\\Local\\Programs\\QORCALC\\Uninstall.exe\"" ] &&
  ok "the entry in the user's installed programs: version $(value DisplayVersion), $size KiB" ||
  fail "the entry in the user's installed programs: $entry"

answer=$(wine "$installed/qorcalc-cli.exe" '5+4*(6-2)/4' | tr -d '\r')
[ "$answer" = 9 ] && ok "the installed qorcalc-cli.exe answers" ||
  fail "the installed qorcalc-cli.exe answered '$answer'"
bash "$here/window_test.sh" "$installed/qorcalc.exe" "$probe_exe" "$here/installed_steps.txt" &&
  ok "the installed qorcalc.exe opens and computes" || fail "the installed qorcalc.exe"

wine "$installed/Uninstall.exe" /S || fail "the uninstaller exited with status $?"
# The uninstaller runs from a copy of itself in the temporary folder, which
# goes at the next start of Windows. The user's programs folder is one of
# Windows' own folders, made by the installer where the user had none.
wineserver -w
wineboot -r >/dev/null 2>&1
left=$(comm -13 <(echo "$before") <(files) | grep -vx "\./$user_dir/AppData/Local/Programs" || true)
[ -z "$left" ] && ok "the uninstaller left no file" || fail "the uninstaller left: $left"
if wine reg query "$uninstall_key" >/dev/null 2>&1 || grep -qi qorcalc "$WINEPREFIX/user.reg"; then
  fail "the uninstaller left a registry key: $(grep -i qorcalc "$WINEPREFIX/user.reg")"
else
  ok "the uninstaller left no registry key"
fi

if [ "$failures" -ne 0 ]; then
  echo "installer_test: $failures checks failed" >&2
  exit 1
fi
echo "installer_test: all checks passed"
