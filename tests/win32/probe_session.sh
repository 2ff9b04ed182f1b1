# Sourced by the scripts that drive qorcalc.exe under Wine with real input
# events (xdotool) and look at it through window_probe.exe ($probe_exe): a
# Wine session of its own (wine_session.sh) on one Wine desktop, the probe
# running beside it, and `ask REQUEST`, which leaves the probe's answer in
# $answer. The probe ends with the session.

command -v xdotool >/dev/null ||
  { echo "$(basename "$0"): xdotool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
. "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
probe_pid=
trap '[ -z "$probe_pid" ] || kill "$probe_pid" 2>/dev/null; end_wine_session' EXIT
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Every program of the prefix runs on one Wine desktop, which keeps the
# keyboard focus inside it as Windows does; unless the sourcing script has a
# window manager of its own run the windows (wine_desktop=no).
if [ "${wine_desktop:-yes}" = yes ]; then
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x500 /f >/dev/null 2>&1
fi

coproc PROBE { wine "$probe_exe" 2>/dev/null; }
probe_pid=$PROBE_PID
ask() {
  echo "$1" >&"${PROBE[1]}"
  IFS= read -r answer <&"${PROBE[0]}"
  answer=${answer%$'\r'}
}
