#!/usr/bin/env bash
# Drives qorcalc.exe under Wine as a user does, with real input events on a
# virtual X server (xdotool), through the steps of tests/shared/user_steps.txt,
# which the Qt window's tests run too, and checks what its lines show, where
# the focus is and which message boxes open, through window_probe.exe, which
# looks at the window with the system's own calls. With CONTROLS_FILE, before
# the steps, it reads every control as a screen reader does and follows what
# the window announces, and the whole text of a memory line too narrow for it.
#
#   window_test.sh QORCALC_EXE WINDOW_PROBE_EXE STEPS_FILE [CONTROLS_FILE]
#
# The windows have the openbox window manager, so the steps that need one
# run too.
#
# In another language: with wine_language set to a locale ("de_DE") the
# calculator runs on a Windows whose UI language that is (wine_session.sh),
# and with QORCALC_CATALOGUE set to that language's catalogue every text the
# steps and the controls expect, in English, is expected as the catalogue
# says it (tests/shared/catalogue_text.py).
#
# Needs wine, Xvfb, openbox and xdotool; makes its own Wine prefix and X
# display (probe_session.sh).
set -euo pipefail

calculator=$1
probe_exe=$2
steps=$3
controls=${4:-}
catalogue=${QORCALC_CATALOGUE:--}
texts="$(dirname "$0")/../shared/catalogue_text.py"
# say CONTEXT ENGLISH [VALUE...]: the text the calculator shows for it.
say() { python3 "$texts" "$catalogue" text "$@"; }
command -v openbox >/dev/null ||
  { echo "window_test: openbox is missing (scripts/setup.sh installs it)" >&2; exit 1; }
# The windows are the X server's own, managed by openbox: no Wine desktop,
# whose windows a window manager does not see.
wine_desktop=no
. "$(dirname "$0")/probe_session.sh"
openbox >/dev/null 2>&1 &
openbox_pid=$!
trap '[ -z "$probe_pid" ] || kill "$probe_pid" 2>/dev/null; kill "$openbox_pid" 2>/dev/null; end_wine_session' EXIT
window_title=$(say window "QOR Calculator")
if [ "$catalogue" != - ]; then
  python3 "$texts" "$catalogue" steps <"$steps" >"$wine_scratch/steps.txt"
  steps=$wine_scratch/steps.txt
  if [ -n "$controls" ]; then
    python3 "$texts" "$catalogue" controls <"$controls" >"$wine_scratch/controls.txt"
    controls=$wine_scratch/controls.txt
  fi
fi

wine "$calculator" >"$wine_scratch/calculator.log" 2>&1 &
calculator_pid=$!

failures=0
# check STEP REQUEST EXPECTED: the window handles input a little after
# xdotool has sent it, so a look is repeated for up to 2 s until it gives
# what is expected.
check() {
  ask "$2"
  for _ in $(seq 40); do
    [ "$answer" != "$3" ] || break
    sleep 0.05
    ask "$2"
  done
  report "$1" "$3"
}
report() {
  if [ "$answer" != "$2" ]; then
    echo "FAIL line $line_number: $1: got '$answer'" >&2
    failures=$((failures + 1))
  else
    echo "ok   line $line_number: $1"
  fi
}
# announced STEP TEXT: the next announcement, asked once, since each answer
# takes one from the probe (which waits for it).
announced() {
  ask announced
  report "$1" "$2"
}

line_number=0
next_sign=
check "the window opens" window ok

if [ -n "$controls" ]; then
  # Each control's role, name, description and shortcut.
  while IFS= read -r control; do
    case "$control" in '' | '#'*) continue ;; esac
    check "accessible ${control%% *}" "accessible ${control%% *}" "${control#* }"
  done <"$controls"

  # A line written by a command is announced with its name, unless it has the
  # focus; so is a copy. Clear then leaves the window as it started.
  result=$(say "accessible name" Result)
  line() { say announcement "%s %s" "$1" "$2"; }
  xdotool type --delay 15 4+5
  xdotool key --delay 20 Return
  announced "Return announces the result" "$(line "$result" 9)"
  xdotool key alt+c
  announced "Alt+C announces the copy" "$(say announcement "Copied %s %s" "$result" 9)"
  xdotool key alt+shift+2
  announced "Alt+Shift+2 announces the memory line" "$(line "$(say "accessible name" "Memory line 2")" 9)"
  xdotool key alt+Delete
  announced "Clear announces the result line only" "$(line "$result" 0)"
  xdotool key alt+p Return
  announced "Pi in the focused input line is not announced" "$(line "$result" 3.141592654)"
  xdotool key alt+Delete
  announced "Clear again" "$(line "$result" 0)"

  # A memory line too narrow for its text gives the whole text after its
  # description and as its tooltip, and neither once the text fits; the
  # input line has no tooltip, however long its text.
  memory_name=$(say "accessible name" "Memory line 1")
  memory_description=$(say "accessible description" "An editable line that keeps a result or any text for later use")
  memory_line="text|$memory_name|$memory_description"
  xdotool type --delay 15 "0*1234567890*1234567890*1234567890*1234567890*1234567890+1/3"
  xdotool key Return
  announced "Return announces the result" "$(line "$result" 0.333333333)"
  xdotool key alt+shift+1
  announced "Alt+Shift+1 announces the memory line" "$(line "$memory_name" 0.333333333)"
  check "the hidden text after the description" "accessible 1004" \
    "text|$memory_name|$(say "accessible description" "%s. Whole text: %s" "$memory_description" 0.333333333)|"
  check "the hidden text as the tooltip" "tooltip 1004" "0.333333333"
  check "no tooltip on the input line" "tooltip 1000" none
  ask "center 1004"
  xdotool mousemove --sync $answer click 1
  xdotool key --delay 20 ctrl+a 7
  check "the text that fits is in the line" "text 1004" 7
  check "the description alone once the text fits" "accessible 1004" "$memory_line|"
  check "no tooltip once the text fits" "tooltip 1004" none
  xdotool key --delay 20 ctrl+a BackSpace alt+Delete
  announced "Clear once more" "$(line "$result" 0)"
  check "Clear gives the input line the focus" focus 1000
fi
while IFS= read -r step || [ -n "$step" ]; do
  line_number=$((line_number + 1))
  case "$step" in '' | '#'*) continue ;; esac
  verb=${step%% *}
  rest=${step#"$verb"}
  rest=${rest# }
  id=${rest%% *}
  text=${rest#"$id"}
  text=${text# }
  case "$verb" in
    click)
      ask "center $id"
      xdotool mousemove --sync $answer click 1
      ;;
    type) xdotool type --delay 15 "$rest" ;;
    key)
      for key in $rest; do
        [[ "$key" =~ ^((ctrl|alt|shift)\+)*[A-Za-z0-9]+$ ]] || { echo "line $line_number: unknown key $key" >&2; exit 1; }
      done
      # shellcheck disable=SC2086
      xdotool key --delay 20 $rest
      ;;
    text) check "$step" "text $id" "$text" ;;
    caret) check "$step" "selection $id" "$text" ;;
    focus) check "$step" focus "$id" ;;
    clipboard) check "$step" clipboard "$rest" ;;
    alert)
      check "$step" alert "$rest"
      if [ -n "$next_sign" ]; then
        check "$step: its sign" sign "$next_sign"
        next_sign=
      fi
      xdotool key Return
      ;;
    alert-sign) next_sign=$rest ;;
    alert-click)
      # Once the alert is open (the next "alert" step reads it), a click on
      # the calculator beneath it.
      ask alert
      ask "center $id"
      xdotool mousemove --sync $answer click 1
      ;;
    burst)
      # Real keys as fast as xdotool gives them; the boxes they meet are
      # theirs to close.
      ask boxes
      burst_from=${answer%% *}
      keys=()
      for _ in $(seq "$id"); do keys+=("$text"); done
      xdotool key --delay 0 "${keys[@]}"
      ;;
    boxes)
      # Once no box has opened for a second and none is open; a box still
      # open after two seconds is closed, and counted as left open.
      left_open=0
      ask boxes
      last=$answer
      quiet=0
      while :; do
        sleep 0.1
        ask boxes
        if [ "$answer" != "$last" ]; then last=$answer; quiet=0; continue; fi
        quiet=$((quiet + 1))
        if [ "${answer#* }" = none ] && [ "$quiet" -ge 10 ]; then break; fi
        if [ "${answer#* }" = open ] && [ "$quiet" -ge 20 ]; then
          left_open=$((left_open + 1))
          [ "$left_open" -le 100 ] || break
          xdotool key Return
          quiet=0
        fi
      done
      answer="$((${answer%% *} - burst_from)) boxes opened, $left_open left open"
      report "$step" "$id boxes opened, 0 left open"
      ;;
    # The window runs every block.
    begin | end)
      [ "$rest" = window-manager ] ||
        { echo "line $line_number: unknown step: $step" >&2; exit 1; }
      ;;
    # The window manager's own requests, as its title bar button and its
    # task list make them: iconify the window, and activate it again.
    minimize) xdotool search --name "$window_title" windowminimize --sync ;;
    restore) xdotool search --name "$window_title" windowactivate --sync ;;
    quit)
      check "$step" gone yes
      status=0
      wait "$calculator_pid" || status=$?
      if [ "$status" -ne 0 ]; then
        echo "FAIL line $line_number: quit: exit status $status" >&2
        failures=$((failures + 1))
      fi
      ;;
    *) echo "line $line_number: unknown step: $step" >&2; exit 1 ;;
  esac
done <"$steps"

if [ "$failures" -ne 0 ]; then
  echo "window_test: $failures checks failed" >&2
  exit 1
fi
echo "window_test: all checks passed"
