#!/usr/bin/env bash
# The shared user steps (user_steps.txt) on a real X server with a window
# manager, the steps that need one included: a real click on the calculator
# while an alert is open, then the real Enter key for the alert; minimizing
# and restoring the window.
#
#   user_steps_test.sh RUNNER
#
# RUNNER is window_user_steps_test. The display is the first free one of
# QORCALC_X_DISPLAYS (default 110 to 119).
set -euo pipefail

runner=${1:?usage: user_steps_test.sh RUNNER}

. "$(dirname "$0")/x_display.sh"
trap stop_x_display EXIT
start_x_display user_steps_test.sh

# On X the program reaches the accessibility bus through libdbus, which keeps
# memory past the program's end; a sanitized build is told of that one leak
# (monkey_lsan.supp) and of no other.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../monkey_lsan.supp:print_suppressions=0"
QORCALC_STEPS_WINDOW_MANAGER=openbox "$runner"
