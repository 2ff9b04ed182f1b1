# Sourced by the scripts that run the Windows programs under Wine: a scratch
# folder ($wine_scratch), a fresh Wine prefix in it and a virtual X server on a
# free display among :130 to :139, set up as DISPLAY. All of it ends and is
# removed when the script exits (end_wine_session, the EXIT trap).
#
# With wine_language set to a locale's name, "ja_JP" or "de_AT", every
# program of the session runs in that locale, which Wine 8 takes for the
# user's UI language (GetUserPreferredUILanguages, GetUserDefaultUILanguage)
# and for the system locale, code page and dialog font, as on a Windows of
# that language. Wine reads it from the C library's locale only (LC_MESSAGES
# for the UI language), so the locale is made here, in the scratch folder
# (localedef, LOCPATH), and the machine's own locales are left as they are.
# Without it the session is English, whatever the machine's own locale.
# wine_screen sets the X server's screen, 1024x768 unless set.

wine_scratch=$(mktemp -d)
export WINEPREFIX=$wine_scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_xvfb_pid=
end_wine_session() {
  wineserver -k 2>/dev/null || true
  if [ -n "$wine_xvfb_pid" ]; then kill "$wine_xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$wine_scratch"
}
trap end_wine_session EXIT

for tool in wine wineserver wineboot Xvfb; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
wine_display=
for n in $(seq 130 139); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then wine_display=:$n; break; fi
done
[ -n "$wine_display" ] || { echo "no free X display among :130 to :139" >&2; exit 1; }
# wine_locale NAME: makes the locale NAME.UTF-8 ("de_AT.UTF-8") for the
# programs started after it (LANG=NAME.UTF-8 wine ...).
wine_locale() {
  command -v localedef >/dev/null || { echo "localedef is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  mkdir -p "$wine_scratch/locales"
  localedef -i "$1" -f UTF-8 "$wine_scratch/locales/$1.UTF-8" >/dev/null 2>&1 ||
    { echo "no locale $1 (scripts/setup.sh installs the locales' sources)" >&2; exit 1; }
  export LOCPATH=$wine_scratch/locales
}
# Without a language, the session is English whatever the machine's locale.
unset LC_ALL LC_MESSAGES LC_CTYPE LANGUAGE
export LANG=C.UTF-8
if [ -n "${wine_language:-}" ]; then
  wine_locale "$wine_language"
  export LANG=$wine_language.UTF-8
fi
Xvfb "$wine_display" -screen 0 "${wine_screen:-1024x768}x24" -nolisten tcp >/dev/null 2>&1 &
wine_xvfb_pid=$!
export DISPLAY=$wine_display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${wine_display#:}" ] && break; sleep 0.1; done
wineboot -i >/dev/null 2>&1
# A Japanese Windows draws its dialogs in MS UI Gothic, a proportional font,
# which Wine names for "MS Shell Dlg" in a Japanese locale; it is VL PGothic
# here (fonts-vlgothic), and not VL Gothic, whose Latin letters and spaces
# are all of one width and would make the dialog half as large again.
case "${wine_language:-}" in
  ja_*)
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d 'VL PGothic' /f >/dev/null 2>&1
    wineserver -w
    ;;
esac
