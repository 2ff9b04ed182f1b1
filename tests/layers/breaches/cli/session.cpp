// The command line runs the engine, never the window, and meets Windows
// only in its streams.
#include "cli/session.h"
#include "engine/operations.h"
#include "window/calculator.h"
#include "platform/qt/qt_window.h"
#include "resources/dialog_template.h"
#include <windows.h>
