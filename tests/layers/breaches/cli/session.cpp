// The command line runs the engine's entry point, never the window or a
// dialog, knows no control identifier, and meets Windows only in its streams.
#include "cli/session.h"
#include "engine/calculation.h"
#include "window/calculator.h"
#include "platform/qt/qt_window.h"
#include "platform/memory/memory_dialog.h"
#include "resources/dialog_template.h"
#include "resources/control_ids.h"
#include "window/command_buttons.h"
#include <windows.h>
